// The import wizard through the File menu's Import: its screens in order,
// their checks, erasing, the edit box, and the undo step it leaves.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

#include "MainWindowFixture.h"
#include "SaneTestConfig.h"
#include "catalogue/AvailColors.h"
#include "editing/EditBox.h"
#include "exchange/import/ImportWizard.h"
#include "model/Colour.h"
#include "model/Undo.h"
#include "support/UserInput.h"
#include <fstream>

namespace {

using userinput::clickOn;

using gemo::Cmd;
using gemo::ImportWizard;
using testsupport::MainWindowTest;

// Drives the import wizard through the hook that the main window calls with each wizard it opens.
// Before each test, prepare builds a four-colour yarn line, and picture writes a small striped
// image for the wizard to read.
class ImportWizardTest : public MainWindowTest {
protected:
    // No scanner backends: the wizard probes no device of this machine.
    testsupport::SaneConfig sane_{"", ""};
    // The yarn line is made active before its four entries are added, and FlossFamily points the
    // options at it, so imports map to these colours and the palette takes its name.
    void prepare() override {
        // A yarn line of four colours, white included.
        gemo::AvailColors& c = *app.catalogue;
        const int16_t line = c.AddManufacturer("Test Wool");
        c.SetActiveManufacturer(line);
        c.AddEntry("Wool Black", 0, 0, 0);
        c.AddEntry("Wool Red", 200, 0, 0);
        c.AddEntry("Wool Blue", 0, 0, 200);
        c.AddEntry("Wool White", 255, 255, 255);
        gemo::options().FlossFamily = line;
    }
    // Column 0 is pure white. Every other pixel is near red when x+y is odd and near blue when it
    // is even. For example, pixel (1,0) is red and (1,1) is blue, and these map to Wool Red and
    // Wool Blue.
    std::string picture(int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, x == 0 ? qRgb(255, 255, 255) : (x + y) % 2 ? qRgb(210, 10, 10) : qRgb(10, 10, 210));
        // EXPECT rather than ASSERT, so a failed save is reported but the path is still returned.
        const std::string path = dir.file("picture.png");
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    // A click on the menu bar's title of the command's menu, then on its item.
    void clickMenuItem(Cmd id) {
        // A menu click needs an active window, so the window is shown and activated only when it
        // is still hidden. ASSERT_TRUE ends this void helper early if activation times out.
        if (!window->isVisible()) {
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        userinput::clickMenuAction(*window, window->action(id));
    }
    // Returns the first child of type W whose text matches exactly, mnemonic ampersand included
    // (for example "&Next >"), or nullptr when there is none.
    template <typename W>
    static W* control(QWidget& in, const QString& text) {
        for (W* w : in.findChildren<W*>())
            if (w->text() == text) return w;
        return nullptr;
    }
    // File -> Import, the picture's name typed into the file box, then Next
    // on every screen as it first shows and Finish.
    void importThroughTheWizard(const std::string& path) {
        // Counts how many times the hook runs; exactly one run is expected per File Import.
        int shown = 0;
        window->setImportWizardHook([&](ImportWizard& w) {
            ++shown;
            // Modal, as the main window runs it.
            w.setWindowModality(Qt::ApplicationModal);
            w.show();
            QApplication::setActiveWindow(&w);
            // The file box has the keys once the wizard is the active window.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return QApplication::focusWidget() && QApplication::focusWidget()->window() == &w;
            }, 10000));
            QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(path));
            // Steps from Source up to, but not including, Map, asserting the current screen before
            // each Next. This relies on the screen values being consecutive integers.
            for (int screen = ImportWizard::Source; screen < ImportWizard::Map; ++screen) {
                ASSERT_EQ(w.screen(), screen);
                clickOn(control<QPushButton>(w, "&Next >"));
            }
            ASSERT_EQ(w.screen(), ImportWizard::Map);
            clickOn(control<QPushButton>(w, "&Finish"));
            EXPECT_TRUE(w.finishedWithPattern());
        });
        clickMenuItem(Cmd::FileImport);
        EXPECT_EQ(shown, 1);
        // The hook captures the locals shown and path by reference, so it is cleared before they
        // go out of scope.
        window->setImportWizardHook({});
    }
    std::string lastImport() const { return dir.file("LastImport.jpg"); }
    // The palette entry of the tent stitch of square (x, y), 0 without one.
    int entryAt(int x, int y) const {
        for (const gemo::StitchRecord& s : app.pattern->stitches())
            if (!s.IsDeleted && s.EndX == x && s.StartY == y && s.StitchType == gemo::STITCH_TENT) return s.PalIndex;
        return 0;
    }
};

// Choosing the Gobelin stitch first makes File Import refuse before the wizard opens, so the hook
// never runs and exactly one message box is recorded.
TEST_F(ImportWizardTest, GobelinAndCustomStitchesRefuseToImport) {
    window->run(Cmd::StitchGobelin);
    bool opened = false;
    window->setImportWizardHook([&](ImportWizard&) { opened = true; });
    window->run(Cmd::FileImport);
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].title, "Importing");
    EXPECT_EQ(messages.calls[0].text,
              "You can not import with Gobelin or Custom stitches.  Select a different stitch then retry importing.");
}

// A 7 by 4 picture goes through every screen, each screen's refusals are checked, and the result
// is a 6 by 4 design of 23 stitches: 24 squares less the one erased.
TEST_F(ImportWizardTest, SixScreensFromAPictureToADesignWithOneUndoStep) {
    const std::string path = picture(7, 4);
    window->setImportWizardHook([&](ImportWizard& w) {
        EXPECT_EQ(w.screen(), ImportWizard::Source);
        EXPECT_EQ(w.hint(), "Select from where you wish to get the image to import");
        // The fixture's scanner configuration has no backends, so no scanner is offered.
        EXPECT_FALSE(w.scannerAvailable());
        EXPECT_FALSE(w.next());  // no picture yet
        EXPECT_EQ(messages.calls.back().text, "You must select an image to import");
        EXPECT_EQ(messages.calls.back().title, "Vaduded Erazer");
        w.setFileName(QString::fromStdString(dir.file("missing.png")));
        EXPECT_FALSE(w.next());
        EXPECT_NE(messages.calls.back().text.find("does not exist on your computer"), std::string::npos);
        w.setFileName(QString::fromStdString(path));
        ASSERT_TRUE(w.next());

        // Crop away the last column; white becomes near white on leaving.
        EXPECT_EQ(w.screen(), ImportWizard::Crop);
        // Keeps columns 0 to 5 and drops column 6. After Next, the white pixel (0,0) reads 247,
        // which keeps it apart from the pure white used for erased pixels.
        w.cropTo(QRect(0, 0, 6, 4));
        ASSERT_TRUE(w.next());
        EXPECT_EQ(w.workingImage().size(), QSize(6, 4));
        EXPECT_EQ(w.workingImage().pixel(0, 0), qRgb(247, 247, 247));

        // Erase the top-right pixel.
        EXPECT_EQ(w.screen(), ImportWizard::Erase);
        // The rectangle runs from (5,0) to (6,1), which covers only pixel (5,0). Once cleared,
        // that pixel reads pure white, unlike the 247 of the picture's own white.
        w.setEraseShape(ImportWizard::EraseShape::Rectangle);
        w.erasePress({5, 0});
        w.eraseRelease({6, 1});
        w.clearSelected();
        ASSERT_TRUE(w.next());
        EXPECT_EQ(w.workingImage().pixel(5, 0), qRgb(255, 255, 255));

        // Size: in squares, the picture's own size, without smoothing.
        EXPECT_EQ(w.screen(), ImportWizard::Size);
        w.setStitchesMode(true);
        w.setSmoothColors(false);
        // A width of 0 is refused with a message. A width of 6 fills the height box with 4,
        // keeping the 6 by 4 crop's proportions.
        w.setWidthText("0");
        EXPECT_FALSE(w.next());
        EXPECT_EQ(messages.calls.back().text, "Pattern width must be greater than zero");
        w.setWidthText("6");
        EXPECT_EQ(w.heightText(), "4");
        ASSERT_TRUE(w.next());

        EXPECT_EQ(w.screen(), ImportWizard::Colour);
        ASSERT_TRUE(w.next());

        EXPECT_EQ(w.screen(), ImportWizard::Map);
        // 101 colours is over the limit of 100 and previewPattern fails. With 3 colours, the
        // preview tells the erased square (5,0) apart from the near-white square (0,0).
        w.setMaximumColors(101);
        EXPECT_FALSE(w.previewPattern());
        EXPECT_EQ(messages.calls.back().text, "Pattern can contain no more than 100 colors");
        w.setMaximumColors(3);
        ASSERT_TRUE(w.previewPattern());
        EXPECT_EQ(w.preview().at(5, 0), gemo::kEraseWhite);
        EXPECT_EQ(w.preview().at(0, 0), gemo::kNearWhite);
        EXPECT_TRUE(w.next());  // Finish
    });
    window->run(Cmd::FileImport);
    gemo::Pattern& p = *app.pattern;
    EXPECT_EQ(p.GetPatternWidth(), 6);
    EXPECT_EQ(p.GetPatternHeight(), 4);
    // Three palette entries remain: white, red and blue. The erased square (6,1) has no stitch.
    EXPECT_EQ(p.Pal.GetEntriesCount(), 3);
    EXPECT_EQ(p.StitchCount(), 23);
    EXPECT_EQ(entryAt(6, 1), 0);  // erased
    ASSERT_NE(entryAt(1, 1), 0);  // white, first row and column included
    EXPECT_EQ(p.Pal.GetFlossRGB(entryAt(1, 1)), gemo::RGB(255, 255, 255));
    EXPECT_EQ(p.Pal.GetFlossRGB(entryAt(2, 1)), gemo::RGB(200, 0, 0));
    EXPECT_EQ(p.Pal.GetFlossRGB(entryAt(2, 2)), gemo::RGB(0, 0, 200));
    // The palette names the yarn line it was filled from.
    EXPECT_EQ(p.Pal.GetManuDesc(1), "Test Wool ");
    EXPECT_EQ(undoCaption(), "Undo Import");
    // A single Undo removes all 23 stitches and restores the palette's earlier manufacturer
    // description, so the whole import is one step.
    app.undo->Undo();
    EXPECT_EQ(app.pattern->StitchCount(), 0);
    EXPECT_EQ(app.pattern->Pal.GetManuDesc(1), "Needloft  ");
}

// Selecting from (21,11) to (40,30) makes a 20 by 20 edit box. The 10 by 10 picture is scaled to
// fill it, giving 400 stitches, all inside the box.
TEST_F(ImportWizardTest, UseEditBoxFillsTheBoxFromItsTopLeftSquare) {
    app.pattern->Initialize(60, 50, 10, 10);
    window->editBox().StartSelection(21, 11);
    window->editBox().UpdateSelection(40, 30);
    ASSERT_TRUE(window->editBox().exists());
    const std::string path = picture(10, 10);
    const int16_t before = app.pattern->Pal.GetEntriesCount();
    window->setImportWizardHook([&](ImportWizard& w) {
        w.setFileName(QString::fromStdString(path));
        // Three Nexts go from Source through Crop and Erase to Size, where the edit-box option is
        // set; two more reach Map.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.next());
        w.setUseEditBox(true);
        EXPECT_EQ(w.targetSquares(), QSize(20, 20));
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(w.next());
        // Asking for fewer colours than the current palette holds is refused, and the maximum is
        // raised back to the palette's count.
        w.setMaximumColors(before - 1);
        EXPECT_FALSE(w.previewPattern());
        EXPECT_EQ(messages.calls.back().text,
                  "You must import to at least the " + std::to_string(before) + " colors in your current palette");
        EXPECT_EQ(w.maximumColors(), before);
        w.setMaximumColors(before + 3);
        EXPECT_TRUE(w.next());
    });
    window->run(Cmd::FileImport);
    gemo::Pattern& p = *app.pattern;
    EXPECT_EQ(p.GetPatternWidth(), 60);
    EXPECT_EQ(p.StitchCount(), 400);
    EXPECT_NE(entryAt(21, 11), 0);
    EXPECT_NE(entryAt(40, 30), 0);
    for (const gemo::StitchRecord& s : p.stitches()) {
        EXPECT_TRUE(s.EndX >= 21 && s.EndX <= 40 && s.StartY >= 11 && s.StartY <= 30);
    }
    // The edit box is gone once the import has filled it.
    EXPECT_FALSE(window->editBox().exists());
}

TEST_F(ImportWizardTest, AnImportedDesignIsNewAndUnnamedUntilSaved) {
    // The design is opened through File Open with a prepared file, so the title starts with that
    // file's name and the window starts unmodified.
    const std::string old = writePattern("Old.GMP");
    dialogs->answers = {QString::fromStdString(old)};
    clickMenuItem(Cmd::FileOpen);
    ASSERT_EQ(dialogs->asked, std::vector<std::string>{"open"});
    ASSERT_EQ(title().toStdString(), gemo::MainWindow::titleFor(old).toStdString());
    ASSERT_FALSE(window->isWindowModified());

    importThroughTheWizard(picture(7, 4));
    EXPECT_GT(app.pattern->StitchCount(), 1);
    // After the import, the title is the one for a design with no file name, and the window is
    // marked modified.
    EXPECT_EQ(title().toStdString(), gemo::MainWindow::titleFor({}).toStdString());
    EXPECT_TRUE(window->isWindowModified());

    // Save asks for a name instead of writing over the file that was open.
    const auto before = testsupport::readBytes(old);
    clickMenuItem(Cmd::FileSave);
    ASSERT_FALSE(dialogs->asked.empty());
    EXPECT_EQ(dialogs->asked.back(), "save as ");
    EXPECT_EQ(testsupport::readBytes(old), before);
}

// The picture is kept for "Resume the Last Imported Image" in the user's own
// data folder, readable by the user only, whatever stood at its name.
TEST_F(ImportWizardTest, TheLastPictureIsKeptInTheDataFolderForItsOwnerOnly) {
    const std::string shared = dir.file("shared-tmp");
    QDir().mkpath(QString::fromStdString(shared));
    // The folder every user shares, for this test only.
    struct SharedTemporaryFolder {
        // The destructor puts back the earlier TMPDIR, or unsets it if there was none, even when
        // an ASSERT leaves the test early.
        QByteArray saved = qgetenv("TMPDIR");
        bool had = qEnvironmentVariableIsSet("TMPDIR");
        ~SharedTemporaryFolder() { had ? qputenv("TMPDIR", saved) : qunsetenv("TMPDIR"); }
    } restore;
    qputenv("TMPDIR", QByteArray::fromStdString(shared));
    const std::string victim = dir.file("victim.txt");
    enum class Before { Nothing, LinkToAnotherFile, PictureReadableByAll };
    // Each round starts from a different state at the picture's name: nothing, a symbolic link to
    // another file, or an older picture readable by everyone.
    for (const Before before : {Before::Nothing, Before::LinkToAnotherFile, Before::PictureReadableByAll}) {
        SCOPED_TRACE(static_cast<int>(before));
        // Removing the name first clears the link or picture left by the previous round, and the
        // victim file is rewritten each round.
        QFile::remove(QString::fromStdString(lastImport()));
        std::ofstream(victim) << "not a picture";
        if (before == Before::LinkToAnotherFile) {
            ASSERT_EQ(::symlink(victim.c_str(), lastImport().c_str()), 0);
        }
        if (before == Before::PictureReadableByAll) {
            ASSERT_TRUE(QImage(3, 3, QImage::Format_RGB32).save(QString::fromStdString(lastImport()), "JPEG"));
            ASSERT_EQ(::chmod(lastImport().c_str(), 0644), 0);
        }

        importThroughTheWizard(picture(7, 4));
        struct stat st {};
        // lstat does not follow links, so S_ISREG shows the name now holds a regular file. The
        // permission bits must be owner read and write only, 0600.
        ASSERT_EQ(::lstat(lastImport().c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(QImage(QString::fromStdString(lastImport())).size(), QSize(7, 4));
        // The file the link pointed to must still hold its text, and neither the shared folder nor
        // the data folder may keep a leftover ".LastImport.jpg" temporary file.
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a picture");
        EXPECT_TRUE(QDir(QString::fromStdString(shared)).isEmpty());
        EXPECT_TRUE(QDir(QString::fromStdString(dir.path().string()))
                        .entryList({".LastImport.jpg*"}, QDir::Files | QDir::Hidden)
                        .isEmpty());
    }

    // The next import offers it.
    bool offered = false;
    // The next wizard must offer the kept picture, which shows as an enabled "Resume the Last
    // Imported Image" choice.
    window->setImportWizardHook([&](ImportWizard& w) {
        QRadioButton* last = control<QRadioButton>(w, "Resume the Last Imported Image");
        ASSERT_NE(last, nullptr);
        offered = last->isEnabled();
    });
    clickMenuItem(Cmd::FileImport);
    EXPECT_TRUE(offered);
}

// File -> New describes the design; a picture imported into it before any
// stitch is drawn keeps that description, while the size is the picture's.
TEST_F(ImportWizardTest, ImportingIntoANewDesignKeepsWhatFileNewDescribed) {
    // In one round no stitch is drawn before the import; in the other, one tent stitch is.
    for (const bool stitched : {false, true}) {
        SCOPED_TRACE(stitched);
        patternInfo->script = [&](gemo::PatternInfoDialog& d) {
            QTest::keyClicks(d.txtTitle, "Harbour");
            QTest::keyClicks(d.txtAuthor, "Ann Weaver");
            QTest::keyClicks(d.txtCopyright, "(c) Ann");
            QTest::keyClicks(d.rtxtInstructions, "Start at the top.");
            d.pressOk();
        };
        // Declines saving the previous round's imported design when File New asks.
        messages.answers = {gemo::MsgAnswer::No};  // the last import is not saved
        clickMenuItem(Cmd::FileNew);
        ASSERT_EQ(app.pattern->Title, "Harbour");
        const std::string instructions = app.pattern->Instructions;
        ASSERT_FALSE(instructions.empty());
        if (stitched) app.pattern->SetStitchByType(gemo::STITCH_TENT, 2, 2, 5, 1);

        importThroughTheWizard(picture(7, 4));
        const gemo::Pattern& p = *app.pattern;
        // The design's size comes from the imported 7 by 4 picture.
        EXPECT_EQ(p.GetPatternWidth(), 28);
        EXPECT_EQ(p.GetPatternHeight(), 16);
        EXPECT_EQ(p.GetPatternClothCountX(), 7);
        const gemo::Options& o = gemo::options();
        EXPECT_EQ(p.Title, stitched ? o.Title : "Harbour");
        EXPECT_EQ(p.Author, stitched ? o.Author : "Ann Weaver");
        EXPECT_EQ(p.CopyRight, stitched ? o.Copyright : "(c) Ann");
        EXPECT_EQ(p.Instructions, stitched ? std::string() : instructions);
    }
}

// Catches what the main window hands to the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(ImportWizardTest, HelpOpensTheGuideAtTheTopicOfTheScreenShown) {
    const std::string guide = dir.file("guide.html");
    std::ofstream(guide) << "<html></html>";
    gemo::options().HelpFile = guide;
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    const std::string path = picture(7, 4);
    // Pairs each screen, in the order Next visits them, with the topic number expected in the
    // opened link's fragment.
    const struct {
        ImportWizard::Screen screen;
        int topic;
    } screens[] = {
        {ImportWizard::Source, 370}, {ImportWizard::Crop, 380},   {ImportWizard::Erase, 581},
        {ImportWizard::Size, 390},   {ImportWizard::Colour, 400}, {ImportWizard::Map, 583},
    };
    window->setImportWizardHook([&](ImportWizard& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.setFileName(QString::fromStdString(path));
        QPushButton* help = nullptr;
        // Keeps the last button whose text is "Help"; the ASSERT fails when there is none.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == "Help") help = b;
        ASSERT_NE(help, nullptr);
        for (const auto& s : screens) {
            SCOPED_TRACE(s.topic);
            ASSERT_EQ(w.screen(), s.screen);
            // Clicks the widget under the centre of the Help button, as a mouse would.
            const QPoint at = help->mapTo(&w, help->rect().center());
            QWidget* under = w.childAt(at);
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&w, at));
            ASSERT_FALSE(catcher.opened.empty());
            EXPECT_EQ(catcher.opened.back().adjusted(QUrl::RemoveFragment),
                      QUrl::fromLocalFile(QString::fromStdString(guide)));
            // The link is the guide file's URL with a fragment of the form "topic-N" for the
            // screen shown.
            EXPECT_EQ(catcher.opened.back().fragment(), QString("topic-%1").arg(s.topic));
            // No Next is taken on Map, where Next finishes the wizard; reject closes it once all
            // six links are checked.
            if (s.screen != ImportWizard::Map) {
                ASSERT_TRUE(w.next());
            }
        }
        EXPECT_EQ(catcher.opened.size(), 6u);
        w.reject();
    });
    window->run(Cmd::FileImport);
    // Removes the handler before the local catcher is destroyed.
    QDesktopServices::unsetUrlHandler("file");
}

}  // namespace

#include "ImportWizardTest.moc"
