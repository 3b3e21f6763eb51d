// Scanning through SANE's own "test" backend: the devices it lists, the
// pictures it sends in each mode, failures and stopping, and a scan taken
// through the import wizard as a user does it.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <atomic>

#include "MainWindowFixture.h"
#include "SaneTestConfig.h"
#include "catalogue/AvailColors.h"
#include "exchange/import/ImportPicture.h"
#include "exchange/import/ImportWizard.h"
#include "exchange/import/ScannerSource.h"

namespace {

using gemo::Cmd;
using gemo::ImportWizard;
namespace Scanner = gemo::ScannerSource;

// Writes a configuration with the "test" backend and the given test.conf lines, then takes one
// image from `device` with a cancel flag that stays false and no progress callback. The error text
// is copied out only when `error` is given. Because `config` dies at return and restores
// SANE_CONFIG_DIR, each call is separate from the next.
QImage scan(const std::string& testConf, const Scanner::ScanSettings& settings, QString* error = nullptr,
            const QString& device = "test:0") {
    // The configuration must outlive acquire, since SANE_CONFIG_DIR points at the folder only
    // while `config` exists.
    testsupport::SaneConfig config("test", testConf);
    QString why;
    std::atomic<bool> cancel{false};
    const QImage image = Scanner::acquire(device, settings, cancel, {}, &why);
    if (error) *error = why;
    return image;
}

// Every pixel of `image` is `colour`.
bool allPixels(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour) return false;
    return true;
}

// True as soon as one pixel's red differs from its green. A gray or black-and-white image has them
// equal everywhere, so false means no colour; blue is not looked at.
bool hasColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) != qGreen(image.pixel(x, y))) return true;
    return false;
}

TEST(ScannerSourceTest, ListsTheTestBackendsDevicesWithLabelsTellingThemApart) {
    testsupport::SaneConfig config("test", "");
    ASSERT_TRUE(Scanner::available());
    const std::vector<Scanner::Device> found = Scanner::devices();
    // test.conf always asks for number_of_devices 2, so exactly test:0 and test:1 are expected.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "test:0");
    EXPECT_EQ(found[1].name, "test:1");
    EXPECT_EQ(found[0].label, "Noname frontend-tester");
    EXPECT_EQ(Scanner::sourceLabels(found),
              (std::vector<QString>{"Noname frontend-tester (test:0)", "Noname frontend-tester (test:1)"}));
    // When two labels are the same, the device name is added in parentheses, as in the case above.
    // Distinct labels stand alone, and an empty label falls back to the bare name, as "c:1" shows.
    EXPECT_EQ(Scanner::sourceLabels({{"a:1", "Acme One"}, {"b:1", "Bcme Two"}, {"c:1", ""}}),
              (std::vector<QString>{"Acme One", "Bcme Two", "c:1"}));
}

TEST(ScannerSourceTest, PicturesInEachModeHaveTheAskedSizeAndColours) {
    using Mode = Scanner::ScanMode;
    // test.conf sets the device to Gray, yet default settings still give a colour image, so the
    // asked settings win over the device's own mode. The picture is 1 x 2 inches, so 150 dpi gives
    // 150 x 300. This image is reused below as the expected result of the three-pass case.
    const QImage colour = scan("mode Gray\ntest-picture \"Color pattern\"", {});
    ASSERT_FALSE(colour.isNull());
    EXPECT_EQ(colour.size(), QSize(150, 300));  // 150 dpi asked, whatever the device had
    EXPECT_TRUE(hasColour(colour));

    struct Case {
        const char* what;
        std::string conf;
        Scanner::ScanSettings settings;
        QSize size;
        std::optional<QRgb> every;  // else: the same as the one-frame colour scan
    } cases[] = {
        {"gray", "test-picture \"Solid white\"", {Mode::Gray, 150, 8}, {150, 300}, qRgb(255, 255, 255)},
        {"gray, 75 dpi", "test-picture \"Solid black\"", {Mode::Gray, 75, 8}, {75, 150}, qRgb(0, 0, 0)},
        {"lineart black", "mode Gray\ndepth 1\ntest-picture \"Solid black\"", {Mode::Lineart, 150, 0}, {150, 300},
         qRgb(0, 0, 0)},
        {"lineart white", "mode Gray\ndepth 1\ntest-picture \"Solid white\"", {Mode::Lineart, 150, 0}, {150, 300},
         qRgb(255, 255, 255)},
        {"red, green and blue frames", "three-pass true\ntest-picture \"Color pattern\"", {}, {150, 300}, {}},
    };
    // Each case writes its own configuration. A case with `every` must be one colour throughout.
    // The three-pass case must equal the one-frame colour scan pixel for pixel, so separate red,
    // green and blue frames are put together the same way. Lineart passes depth 0 while test.conf
    // sets depth 1 on the device.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        const QImage image = scan(c.conf, c.settings, &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_EQ(image.size(), c.size);
        if (c.every) EXPECT_TRUE(allPixels(image, *c.every));
        else EXPECT_EQ(image, colour);
    }

    // At 16 bits the test picture is a ramp of red: read in the wrong byte
    // order it would jump up and down.
    const QImage deep = scan("test-picture \"Color pattern\"", {Mode::Colour, 150, 16});
    ASSERT_EQ(deep.size(), QSize(150, 300));
    // Row 150 is the middle of the 300 rows.
    const int y = 150;
    EXPECT_LT(qRed(deep.pixel(10, y)), 40);
    EXPECT_GT(qRed(deep.pixel(140, y)), 100);
    // Starting at 11 compares each red with its left neighbour from pixel 10 on. A byte-swapped
    // 16-bit sample would make some step fall.
    for (int x = 11; x < 150; ++x) {
        EXPECT_GE(qRed(deep.pixel(x, y)), qRed(deep.pixel(x - 1, y))) << x;
        EXPECT_EQ(qGreen(deep.pixel(x, y)), 0);
    }
}

TEST(ScannerSourceTest, FailuresSaySoAndAStoppedScanSaysNothing) {
    QString error;
    // The backend returns the configured status on read, and the message joins the device name
    // with that status's text.
    EXPECT_TRUE(scan("read-status-code \"SANE_STATUS_JAMMED\"", {}, &error).isNull());
    EXPECT_EQ(error, "Scanning from test:0 failed: Document feeder jammed.");
    // Only two devices exist, so opening test:7 fails.
    EXPECT_TRUE(scan("", {}, &error, "test:7").isNull());
    EXPECT_EQ(error, "The scanner test:7 could not be opened: Invalid argument.");

    // Slow reads, stopped after the first percent.
    testsupport::SaneConfig config("test", "read-limit true\nread-limit-size 64\nread-delay true\nread-delay-duration 1000");
    std::atomic<bool> cancel{false};
    int calls = 0;
    error = "not cleared";
    // The progress callback sets `cancel` on its first call. One call shows acquire stopped before
    // reporting again. `error` was preset to "not cleared", so an empty result proves a stopped
    // scan clears it rather than leaving it untouched.
    const QImage image = Scanner::acquire("test:0", {}, cancel, [&](int) { ++calls, cancel = true; }, &error);
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(error.isEmpty());
}

TEST(ScannerSourceTest, WithoutTheSaneLibraryNothingIsOffered) {
    testsupport::SaneConfig config("test", "");
    // A library name that cannot be found; the empty name at the end brings back the normal one,
    // so later tests see a working scanner again.
    Scanner::setLibraryForTests("libgemo2-no-such-sane.so.1");
    EXPECT_FALSE(Scanner::available());
    EXPECT_TRUE(Scanner::devices().empty());
    QString error;
    std::atomic<bool> cancel{false};
    EXPECT_TRUE(Scanner::acquire("test:0", {}, cancel, {}, &error).isNull());
    EXPECT_EQ(error, "Scanning is not available: the SANE library could not be loaded.");
    Scanner::setLibraryForTests({});
    EXPECT_TRUE(Scanner::available());
}

// The wizard, shown, fed clicks on whatever widget lies under the pointer.
class ScannerWizardTest : public testsupport::MainWindowTest {
protected:
    // Gives the wizard a catalogue family of two colours, black and red, and makes it the floss
    // family in the options.
    void prepare() override {
        gemo::AvailColors& c = *app.catalogue;
        const int16_t line = c.AddManufacturer("Test Wool");
        c.SetActiveManufacturer(line);
        c.AddEntry("Wool Black", 0, 0, 0);
        c.AddEntry("Wool Red", 200, 0, 0);
        gemo::options().FlossFamily = line;
    }
    // Opens File > Import and runs `script` on the shown wizard.
    void runWizard(const std::function<void(ImportWizard&)>& script) {
        bool ran = false;
        // The window calls this hook with its wizard. It is shown and waited on until exposed, so
        // childAt finds real widgets, and until the scanner list is filled (up to 10 s). An ASSERT
        // failing here returns only from the lambda and leaves `ran` false, which the EXPECT below
        // reports.
        window->setImportWizardHook([&](ImportWizard& w) {
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.scannersListed(); }, 10000));
            script(w);
            ran = true;
        });
        window->run(Cmd::FileImport);
        EXPECT_TRUE(ran);
    }
    template <typename W>
    static W* find(ImportWizard& w, const QString& text) {
        for (W* b : w.findChildren<W*>())
            if (b->text() == text && b->isVisible()) return b;
        ADD_FAILURE() << "no " << text.toStdString();
        return nullptr;
    }
    // A click where `target` is on the screen, delivered to whatever lies there.
    static void clickOn(ImportWizard& w, QWidget* target) {
        ASSERT_NE(target, nullptr);
        // The target's centre is mapped into wizard coordinates and the click goes to whatever
        // childAt finds there. A covered widget therefore gets no click, just as a user's would
        // not.
        const QPoint at = target->mapTo(&w, target->rect().center());
        QWidget* under = w.childAt(at);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&w, at));
    }
    void clickButton(ImportWizard& w, const QString& text) { clickOn(w, find<QPushButton>(w, text)); }
    void chooseScanner(ImportWizard& w) { clickOn(w, find<QRadioButton>(w, "From a Scanner or Digital Camera")); }
};

TEST_F(ScannerWizardTest, AScannedPictureReachesTheCropScreen) {
    testsupport::SaneConfig config("test", "mode Gray\ntest-picture \"Color pattern\"");
    runWizard([&](ImportWizard& w) {
        QComboBox* sources = nullptr;
        // The source list is told apart by its first item starting with the test backend's
        // "Noname" label; if several match, the last one wins.
        for (QComboBox* box : w.findChildren<QComboBox*>())
            if (box->count() > 0 && box->itemText(0).startsWith("Noname")) sources = box;
        ASSERT_NE(sources, nullptr);
        EXPECT_EQ(sources->count(), 2);
        EXPECT_EQ(sources->currentIndex(), 0);  // the first one is chosen
        EXPECT_EQ(sources->itemText(1), "Noname frontend-tester (test:1)");
        ASSERT_TRUE(w.scannerAvailable());

        chooseScanner(w);
        clickButton(w, "&Acquire");
        // Acquiring runs in the background, so the test waits until scanning ends before looking
        // at the result.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.scanning(); }, 10000));
        EXPECT_TRUE(messages.calls.empty());
        const QImage shown = w.shownImage();
        EXPECT_EQ(shown.size(), QSize(150, 300));

        clickButton(w, "&Next >");
        // Next carries the same colour picture unchanged onto the crop screen.
        EXPECT_EQ(w.screen(), ImportWizard::Crop);
        EXPECT_EQ(w.shownImage(), shown);
        EXPECT_TRUE(hasColour(w.shownImage()));
        w.reject();
    });
}

TEST_F(ScannerWizardTest, AFailedScanShowsWhyAndAStoppedOneNothing) {
    {
        testsupport::SaneConfig config("test", "read-status-code \"SANE_STATUS_COVER_OPEN\"");
        runWizard([&](ImportWizard& w) {
            chooseScanner(w);
            clickButton(w, "&Acquire");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !w.scanning(); }, 10000));
            ASSERT_EQ(messages.calls.size(), 1u);
            EXPECT_EQ(messages.calls[0].title, "Vaduded Erazer");
            EXPECT_EQ(messages.calls[0].text, "Scanning from test:0 failed: Scanner cover is open.");
            EXPECT_TRUE(w.shownImage().isNull());
            clickButton(w, "&Next >");
            EXPECT_EQ(w.screen(), ImportWizard::Source);
            // With no image, Next stays on the source screen and warns; the warning is the last
            // message.
            EXPECT_EQ(messages.calls.back().text, "You must select an image to import");
            w.reject();
        });
    }
    messages.calls.clear();
    // Tiny reads with long delays keep the scan running long enough for the clicks below.
    testsupport::SaneConfig config("test", "read-limit true\nread-limit-size 16\nread-delay true\nread-delay-duration 20000");
    runWizard([&](ImportWizard& w) {
        chooseScanner(w);
        clickButton(w, "&Acquire");
        // Checked right after the click, before any waiting, so scanning has started at once.
        ASSERT_TRUE(w.scanning());
        clickButton(w, "&Next >");  // refused while scanning
        EXPECT_EQ(w.screen(), ImportWizard::Source);
        clickButton(w, "Stop");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.scanning(); }, 10000));
        EXPECT_TRUE(messages.calls.empty());
        EXPECT_TRUE(w.shownImage().isNull());
        // After a stop, Acquire can be used again.
        EXPECT_TRUE(find<QPushButton>(w, "&Acquire")->isEnabled());
        w.reject();
    });
}

// An empty dll.conf loads no backend. "v4l" loads a backend that is expected to list nothing here.
// The missing library case is like the non-wizard test above.
TEST_F(ScannerWizardTest, WithoutADeviceOrSaneTheScannerChoiceIsDisabled) {
    struct Case {
        const char* what;
        std::string backends, testConf;
        QString library;
    } cases[] = {
        {"no backend", "", "", {}},
        {"a backend that finds no device", "v4l", "", {}},
        {"no SANE library", "test", "", "libgemo2-no-such-sane.so.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::SaneConfig config(c.backends, c.testConf);
        // An empty name keeps the normal library.
        Scanner::setLibraryForTests(c.library);
        runWizard([&](ImportWizard& w) {
            EXPECT_FALSE(w.scannerAvailable());
            EXPECT_FALSE(find<QRadioButton>(w, "From a Scanner or Digital Camera")->isEnabled());
            w.reject();
        });
        // Reset on every pass so the next case and later tests load the real library.
        Scanner::setLibraryForTests({});
    }
}

}  // namespace
