// The import wizard used by mouse and keys the way a first-time user goes
// through it: the matching it starts with and remembers, an oval kept with
// "Clear Outside Area", and the map screen's list of the yarns its preview
// uses.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <set>

#include "MainWindowFixture.h"
#include "SaneTestConfig.h"
#include "catalogue/AvailColors.h"
#include "exchange/import/ImportWizard.h"
#include "exchange/import/PictureView.h"
#include "model/Colour.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;
using gemo::ImportWizard;

constexpr const char* kAsTheEyeSees = "Match colours as the eye sees them (CIEDE2000)";

class ImportWizardMapTest : public testsupport::MainWindowTest {
protected:
    // No scanner backends: the wizard probes no device of this machine.
    testsupport::SaneConfig sane_{"", ""};
    void prepare() override {
        gemo::AvailColors& c = *app.catalogue;
        const int16_t line = c.AddManufacturer("Test Wool");
        c.SetActiveManufacturer(line);
        c.AddEntry("Wool Black", 0, 0, 0);
        c.AddEntry("Wool Red", 200, 0, 0);
        c.AddEntry("Wool Blue", 0, 0, 200);
        c.AddEntry("Wool White", 255, 255, 255);
        const int16_t other = c.AddManufacturer("Garden Wool");
        c.SetActiveManufacturer(other);
        c.AddEntry("Garden Green", 0, 160, 0);
        c.AddEntry("Garden Yellow", 240, 220, 0);
        gemo::options().FlossFamily = line;
    }
    std::string save(const QImage& image, const std::string& name) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    // Red and blue in a checker, a white first column.
    std::string checker(int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, x == 0 ? qRgb(255, 255, 255) : (x + y) % 2 ? qRgb(210, 10, 10) : qRgb(10, 10, 210));
        return save(image, "checker.png");
    }
    template <typename W>
    static W* control(QWidget& in, const QString& text) {
        for (W* w : in.findChildren<W*>())
            if (userinput::plain(w->text()) == text && w->isVisible()) return w;
        return nullptr;
    }
    // File -> Import by the menu; `script` drives the wizard shown modally.
    void openWizard(const std::function<void(ImportWizard&)>& script) {
        int shown = 0;
        window->setImportWizardHook([&](ImportWizard& w) {
            ++shown;
            w.setWindowModality(Qt::ApplicationModal);
            w.show();
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return QApplication::focusWidget() && QApplication::focusWidget()->window() == &w;
            }, 10000));
            script(w);
        });
        if (!window->isVisible()) userinput::activate(window.get());
        userinput::clickMenuAction(*window, window->action(Cmd::FileImport));
        EXPECT_EQ(shown, 1);
        window->setImportWizardHook({});
    }
    // The picture's name typed into the file box, then Next up to the map
    // screen; `onScreen` acts on each screen before its Next.
    void walkToMap(ImportWizard& w, const std::string& path, const std::function<void(int)>& onScreen = {}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(path));
        for (int screen = ImportWizard::Source; screen < ImportWizard::Map; ++screen) {
            ASSERT_EQ(w.screen(), screen);
            if (onScreen) onScreen(screen);
            userinput::clickOn(control<QPushButton>(w, "Next >"));
        }
        ASSERT_EQ(w.screen(), ImportWizard::Map);
    }
    // The live stitches' palette entries by square.
    std::map<std::pair<int, int>, int> stitchedSquares() const {
        std::map<std::pair<int, int>, int> at;
        for (const gemo::StitchRecord& s : app.pattern->stitches())
            if (!s.IsDeleted) at[{s.EndX, s.StartY}] = s.PalIndex;
        return at;
    }
};

TEST_F(ImportWizardMapTest, MatchingAsTheEyeSeesStartsTickedAndTheChoiceIsRemembered) {
    const std::string path = checker(7, 4);
    openWizard([&](ImportWizard& w) {
        walkToMap(w, path);
        QCheckBox* eye = control<QCheckBox>(w, kAsTheEyeSees);
        ASSERT_NE(eye, nullptr);
        EXPECT_TRUE(eye->isChecked());
        userinput::click(eye);
        EXPECT_FALSE(eye->isChecked());
        userinput::clickOn(control<QPushButton>(w, "Finish"));
        EXPECT_TRUE(w.finishedWithPattern());
    });
    ASSERT_GT(app.pattern->StitchCount(), 0);
    openWizard([&](ImportWizard& w) {
        walkToMap(w, path);
        QCheckBox* eye = control<QCheckBox>(w, kAsTheEyeSees);
        ASSERT_NE(eye, nullptr);
        EXPECT_FALSE(eye->isChecked());
        userinput::clickOn(control<QPushButton>(w, "Cancel"));
    });
}

// Tab goes down the map screen's side as it is laid out: Maximum Colors, the
// three choices under it, then Preview Pattern.
TEST_F(ImportWizardMapTest, TabMeetsTheChoicesInTheOrderShown) {
    const std::string path = checker(7, 4);
    openWizard([&](ImportWizard& w) {
        walkToMap(w, path);
        QCheckBox* eye = control<QCheckBox>(w, kAsTheEyeSees);
        ASSERT_NE(eye, nullptr);
        QLineEdit* maximum = nullptr;
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            if (e->isVisible()) maximum = e;  // the map screen's only box
        ASSERT_NE(maximum, nullptr);
        userinput::click(maximum);
        std::vector<QString> met;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            met.push_back(button ? userinput::plain(button->text()) : QString());
        }
        EXPECT_EQ(met[0], kAsTheEyeSees);
        EXPECT_EQ(met[1], "Remove lone stitches");
        EXPECT_EQ(met[3], "Preview Pattern");
        userinput::clickOn(control<QPushButton>(w, "Cancel"));
    });
}

// An oval kept with "Clear Outside Area" and sized down with Smooth Colors:
// the erased white lends no colour to the squares on the oval's edge, so no
// yarn is there only as a fringe.
TEST_F(ImportWizardMapTest, AnOvalKeptWithClearOutsideAreaHasNoFringeYarns) {
    // Red with a blue disc in the middle, well inside the oval.
    QImage image(60, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            image.setPixel(x, y, (x - 30) * (x - 30) + (y - 30) * (y - 30) < 100 ? qRgb(0, 0, 200) : qRgb(200, 0, 0));
    const std::string path = save(image, "disc.png");
    openWizard([&](ImportWizard& w) {
        walkToMap(w, path, [&](int screen) {
            if (screen == ImportWizard::Size) {
                QCheckBox* smooth = control<QCheckBox>(w, "Smooth Colors");
                ASSERT_NE(smooth, nullptr);
                EXPECT_TRUE(smooth->isChecked());
            }
            if (screen != ImportWizard::Erase) return;
            userinput::click(control<QRadioButton>(w, "Erase Area"));
            QComboBox* kinds = nullptr;
            for (QComboBox* box : w.findChildren<QComboBox*>())
                if (box->isVisible() && box->findText("Oval") >= 0) kinds = box;
            userinput::pickItem(kinds, "Oval");
            gemo::PictureView* view = nullptr;
            for (gemo::PictureView* v : w.findChildren<gemo::PictureView*>())
                if (v->isVisible()) view = v;
            ASSERT_NE(view, nullptr);
            QWidget* canvas = view->scrollArea()->widget();
            const double s = view->scale();
            auto at = [&](double x, double y) { return QPoint(qRound(x * s), qRound(y * s)); };
            QTest::mousePress(canvas, Qt::LeftButton, {}, at(2, 2));
            QTest::mouseMove(canvas, at(30, 30));
            QTest::mouseMove(canvas, at(58, 58));
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(58, 58));
            userinput::clickOn(control<QPushButton>(w, "Clear Outside Area"));
            EXPECT_EQ(w.shownImage().pixel(0, 0) | 0xFF000000u, qRgb(255, 255, 255));
            EXPECT_NE(w.shownImage().pixel(30, 2) | 0xFF000000u, qRgb(255, 255, 255));
        });
        userinput::clickOn(control<QPushButton>(w, "Finish"));
        EXPECT_TRUE(w.finishedWithPattern());
    });
    const gemo::Pattern& p = *app.pattern;
    const auto at = stitchedSquares();
    ASSERT_GT(at.size(), 100u);
    EXPECT_EQ(at.count({1, 1}), 0u);  // the corners were erased
    std::set<int> everywhere, inside;
    for (const auto& [square, entry] : at) {
        everywhere.insert(entry);
        bool surrounded = true;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) surrounded = surrounded && at.count({square.first + dx, square.second + dy});
        if (surrounded) {
            inside.insert(entry);
            continue;
        }
        // The oval's edge lies in the red.
        EXPECT_EQ(p.Pal.GetFlossRGB(entry), gemo::RGB(200, 0, 0))
            << "square " << square.first << "," << square.second << ": " << p.Pal.GetFlossShortDesc(entry);
    }
    EXPECT_EQ(everywhere, inside);
}

TEST_F(ImportWizardMapTest, ThePreviewListsItsYarnsAndFollowsMaximumColorsAndTheYarnLine) {
    const std::string path = checker(7, 4);
    openWizard([&](ImportWizard& w) {
        walkToMap(w, path);
        auto* yarns = w.findChild<QTreeWidget*>();
        ASSERT_NE(yarns, nullptr);
        ASSERT_TRUE(yarns->isVisible());
        QLineEdit* maxColors = nullptr;
        for (QLineEdit* box : w.findChildren<QLineEdit*>())
            if (box->isVisible() && !qobject_cast<QComboBox*>(box->parentWidget())) maxColors = box;
        ASSERT_NE(maxColors, nullptr);
        // Each row: the swatch, the palette number, the yarn and its stitches,
        // which together are the preview's.
        auto rows = [&] {
            std::vector<std::string> out;
            int stitches = 0;
            for (int i = 0; i < yarns->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* row = yarns->topLevelItem(i);
                EXPECT_FALSE(row->icon(0).isNull());
                out.push_back(row->text(0).toStdString() + " " + row->text(1).toStdString());
                stitches += row->text(2).toInt();
            }
            EXPECT_EQ(stitches, w.preview().width * w.preview().height);
            EXPECT_GT(stitches, 0);
            return out;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return yarns->topLevelItemCount() >= 3; }, 10000));

        userinput::click(maxColors);
        userinput::typeOver("2");
        ASSERT_TRUE(QTest::qWaitFor([&] { return yarns->topLevelItemCount() == 2; }, 10000));
        EXPECT_EQ(rows().size(), 2u);
        userinput::typeOver("3");
        ASSERT_TRUE(QTest::qWaitFor([&] { return yarns->topLevelItemCount() == 3; }, 10000));
        EXPECT_EQ(rows(), (std::vector<std::string>{"1 Wool Red", "2 Wool Blue", "3 Wool White"}));
        // The counts are the stitches each yarn gets.
        for (int i = 0; i < yarns->topLevelItemCount(); ++i) {
            const int k = yarns->topLevelItem(i)->data(0, Qt::UserRole).toInt();
            const int32_t colour = w.candidates().colour[size_t(k)];
            const int32_t shown = colour == gemo::kEraseWhite ? gemo::kNearWhite : colour;
            EXPECT_EQ(yarns->topLevelItem(i)->text(2).toInt(),
                      std::count(w.preview().pixels.begin(), w.preview().pixels.end(), shown));
        }

        // Another yarn line: its own yarns.
        QComboBox* lines = nullptr;
        for (QComboBox* box : w.findChildren<QComboBox*>())
            if (box->isVisible() && box->findText("Garden Wool") >= 0) lines = box;
        userinput::pickItem(lines, "Garden Wool");
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return yarns->topLevelItemCount() > 0 && yarns->topLevelItem(0)->text(1).startsWith("Garden");
        }, 10000));
        for (const std::string& row : rows()) EXPECT_NE(row.find("Garden"), std::string::npos) << row;
        userinput::clickOn(control<QPushButton>(w, "Cancel"));
    });
}

}  // namespace
