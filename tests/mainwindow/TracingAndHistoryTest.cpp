// View -> "Tracing Picture...": a picture shown faintly under the stitches on
// the screen only, remembered per design file in the settings, never in the
// file. View -> "History": the undo steps by name, the current one marked,
// a click undoing or redoing to a step.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "GridMouseFixture.h"
#include "exchange/export/ExportWizard.h"
#include "grid/GridGeometry.h"
#include "grid/TracingPicture.h"
#include "mainwindow/HistoryPanel.h"
#include "mainwindow/TracingPictureDialog.h"
#include "model/Colour.h"
#include "palette/ModalHooks.h"
#include "print/PreviewWindow.h"
#include "print/PrintOptionsDialog.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;
using testsupport::Sq;
using namespace userinput;

// The picture's two halves: the left one lies under the design's left half
// of squares, the right one under the right half, however the picture's
// size compares with the design's.
const QColor kLeft(220, 0, 220);
const QColor kRight(0, 200, 200);

// A colour over the white canvas at an opacity in percent.
QColor over(QColor c, int opacity) {
    auto mix = [&](int v) { return qRound(255 * (1 - opacity / 100.0) + v * opacity / 100.0); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}
// A pixel tinted like either half of the picture, however faintly.
bool tinted(QColor c) {
    return (c.red() - c.green() > 12 && c.blue() - c.green() > 12) ||
           (c.green() - c.red() > 12 && c.blue() - c.red() > 12);
}

int pixelsOf(const QImage& image, QColor c) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == c;
    return n;
}

class TracingPictureTest : public testsupport::GridMouseTest {
protected:
    void SetUp() override {
        GridMouseTest::SetUp();
        if (HasFatalFailure()) return;
        // A 24 x 24 design with one orange stitch at (3, 3), kept in a file.
        design = dir.file("Trace.GMP");
        {
            gemo::Pattern p;
            p.Initialize(24, 24, 7, 7);
            p.Pal.ClearPalette();
            p.Pal.AddPaletteEntry(gemo::RGB(230, 120, 20), "Orange", 0);
            p.SetStitchByType(gemo::STITCH_TENT, 3, 3, 5, 1);
            ASSERT_EQ(p.Save(design), 0);
        }
        QFile f(QString::fromStdString(design));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        fileBytes = f.readAll();
        // 30 x 7 pixels: neither the design's size nor its shape.
        QImage picture(30, 7, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) picture.setPixelColor(x, y, x < 15 ? kLeft : kRight);
        picturePath = QString::fromStdString(dir.file("sketch.png"));
        ASSERT_TRUE(picture.save(picturePath));
        activate(window.get());
        openByMenu(design);
    }
    void TearDown() override {
        gemo::resetModalHooks();
        gemo::printDialogHooks() = savedPrintHooks;
        GridMouseTest::TearDown();
    }

    void openByMenu(const std::string& path) {
        dialogs->answers.push_back(QString::fromStdString(path));
        clickMenu(*window, {"File", "Open"});
        ASSERT_EQ(app.pattern->FileName, path);
        window->applyZoom(200);
    }
    // Plays the tracing picture dialog, opened by its menu item.
    void tracingDialog(const std::function<void(gemo::TracingPictureDialog&)>& script) {
        int shown = 0;
        gemo::modalHooks().runDialog = [&](QDialog& d) {
            ++shown;
            d.setWindowModality(Qt::ApplicationModal);
            activate(&d);
            script(dynamic_cast<gemo::TracingPictureDialog&>(d));
            EXPECT_FALSE(d.isVisible()) << "the dialog is still open";
            if (d.isVisible()) d.reject();
        };
        clickMenu(*window, {"View", "Tracing Picture..."});
        EXPECT_EQ(shown, 1);
        activate(window.get());
    }
    // Chooses the picture by Browse, raises the opacity from 30 to 40 by a
    // key, and presses OK.
    void chooseSketch() {
        tracingDialog([&](gemo::TracingPictureDialog& d) {
            dialogs->answers.push_back(picturePath);
            click(d.cmdBrowse);
            tabTo(d.sldOpacity);
            QTest::keyClick(focus(), Qt::Key_PageUp);
            EXPECT_EQ(d.lblOpacity->text(), "40%");
            click(d.cmdOk);
        });
    }
    // The grid's pixel in the middle of a square.
    QColor onScreen(int16_t col, int16_t row) {
        const QPoint at = pixelOf({col, row, 5});
        return surface()->image().pixelColor(at);
    }

    std::string design;
    QByteArray fileBytes;
    QString picturePath;
    gemo::PrintDialogHooks savedPrintHooks = gemo::printDialogHooks();
};

TEST_F(TracingPictureTest, ShowsUnderTheStitchesStretchedOverTheSquaresOnTheScreenOnly) {
    EXPECT_EQ(onScreen(2, 10), QColor(Qt::white));
    chooseSketch();
    ASSERT_EQ(window->tracingPicturePath(), picturePath);
    // Left half of the squares over the left half of the picture, right over right.
    for (int16_t row : {1, 12, 24}) {
        for (int16_t col : {1, 6, 12}) EXPECT_TRUE(near(onScreen(col, row), over(kLeft, 40))) << col << "," << row;
        for (int16_t col : {13, 18, 24}) EXPECT_TRUE(near(onScreen(col, row), over(kRight, 40))) << col << "," << row;
    }
    // The stitch is drawn over the picture.
    EXPECT_GT(pixelsOf(surface()->image(), QColor(230, 120, 20)), 100);
    // Nothing outside the design's squares: the area around the grid keeps its colour.
    const QImage& shown = surface()->image();
    EXPECT_FALSE(tinted(shown.pixelColor(shown.width() - 1, shown.height() - 1)));
    // Setting a picture changes nothing in the design.
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->action(Cmd::EditUndo)->text(), "Undo");

    // Scrolling and zooming show it as a full repaint does.
    window->applyZoom(400);
    window->ScrollGridTo(5, 5, false);
    EXPECT_TRUE(imageIsUpToDate());
    EXPECT_TRUE(near(onScreen(13, 13), over(kRight, 40)));
    window->applyZoom(50);
    EXPECT_TRUE(imageIsUpToDate());
    EXPECT_TRUE(near(onScreen(12, 24), over(kLeft, 40)));

    // Remove Picture takes it away.
    tracingDialog([&](gemo::TracingPictureDialog& d) {
        EXPECT_EQ(d.txtPicture->text(), picturePath);
        click(d.cmdRemove);
    });
    EXPECT_TRUE(window->tracingPicturePath().isEmpty());
    EXPECT_EQ(onScreen(2, 10), QColor(Qt::white));
    EXPECT_TRUE(messages.calls.empty()) << messages.calls.front().text;
}

// Erasing or drawing stitches over the picture leaves it whole around them,
// also while the button is still held.
TEST_F(TracingPictureTest, StitchesDrawnAndErasedOverThePictureLeaveItWhole) {
    chooseSketch();
    press(Qt::LeftButton, {6, 6, 5});
    moveTo({7, 6, 5});
    EXPECT_TRUE(imageIsUpToDate());
    release(Qt::LeftButton, {7, 6, 5});
    clickMenu(*window, {"Tools", "Erase Mode"});
    ASSERT_EQ(window->drawMode(), gemo::DRAWMODE_ERASE);
    press(Qt::LeftButton, {6, 6, 5});
    EXPECT_TRUE(imageIsUpToDate()) << "the erased stitch left a hole in the picture";
    release(Qt::LeftButton, {6, 6, 5});
    EXPECT_TRUE(near(surface()->image().pixelColor(pixelOf({6, 6, 5})), over(kLeft, 40)));
}

TEST_F(TracingPictureTest, IsNeitherPrintedNorExported) {
    chooseSketch();
    ASSERT_TRUE(near(onScreen(2, 10), over(kLeft, 40)));

    // The print preview's page.
    QImage page;
    gemo::printDialogHooks().showModal = [&](QDialog& d) {
        if (auto* options = dynamic_cast<gemo::PrintOptionsDialog*>(&d)) {
            activate(options);
            click(options->cmdPreview);
        } else if (auto* preview = dynamic_cast<gemo::PreviewWindow*>(&d)) {
            page = preview->page().copy();
        }
        d.reject();
    };
    for (double* m : {&gemo::options().LeftMargin, &gemo::options().RightMargin, &gemo::options().TopMargin,
                      &gemo::options().BottomMargin})
        *m = 0.5;
    clickMenu(*window, {"File", "Print/Preview"});
    activate(window.get());

    // The exported picture.
    const std::string png = dir.file("exported.png");
    gemo::modalHooks().runDialog = [&](QDialog& d) {
        auto& w = dynamic_cast<gemo::ExportWizard&>(d);
        w.hooks().askPath = [png](gemo::ExportWizard::SaveKind, const QString&, QWidget*) {
            return QString::fromStdString(png);
        };
        activate(&w);
        click(w.cmdExport);
        click(w.cmdSaveImage);
        click(w.cmdClose);
    };
    clickMenu(*window, {"File", "Export", "Picture and Legend ..."});
    const QImage exported(QString::fromStdString(png));

    const std::pair<const char*, const QImage*> drawn[] = {{"printed page", &page}, {"exported picture", &exported}};
    for (const auto& [what, image] : drawn) {
        ASSERT_FALSE(image->isNull()) << what << " was not drawn";
        int orange = 0, picture = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) {
                const QColor c = image->pixelColor(x, y);
                if (tinted(c)) ++picture;
                if (c.red() > 150 && c.green() > 60 && c.green() < 180 && c.blue() < 100) ++orange;
            }
        EXPECT_GT(orange, 0) << what << " shows no stitch";
        EXPECT_EQ(picture, 0) << what << " shows the tracing picture";
    }
}

TEST_F(TracingPictureTest, IsRememberedForTheDesignFileAndNotWrittenIntoIt) {
    chooseSketch();
    // Saved: the file's bytes are what they were.
    QTest::keyClick(focus() ? focus() : window.get(), Qt::Key_S, Qt::ControlModifier);
    {
        QFile f(QString::fromStdString(design));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), fileBytes);
    }
    // A new design has no picture; the design opened again has its own.
    clickMenu(*window, {"File", "New"});
    EXPECT_TRUE(window->tracingPicturePath().isEmpty());
    EXPECT_EQ(onScreen(2, 10), QColor(Qt::white));
    openByMenu(design);
    EXPECT_EQ(window->tracingPicturePath(), picturePath);
    EXPECT_EQ(window->tracingPictureOpacity(), 40);
    EXPECT_TRUE(near(onScreen(2, 10), over(kLeft, 40)));

    // Another design file has none; saved under a new name, the design keeps its picture there.
    const std::string other = writePattern("Other.GMP", 24);
    openByMenu(other);
    EXPECT_TRUE(window->tracingPicturePath().isEmpty());
    openByMenu(design);
    const std::string copy = dir.file("Copy.GMP");
    dialogs->answers.push_back(QString::fromStdString(copy));
    clickMenu(*window, {"File", "Save As..."});
    openByMenu(other);
    openByMenu(copy);
    EXPECT_EQ(window->tracingPicturePath(), picturePath);
    EXPECT_TRUE(near(onScreen(2, 10), over(kLeft, 40)));
    EXPECT_TRUE(messages.calls.empty()) << messages.calls.front().text;

    // A picture that went missing is reported when its design opens, and stays named.
    ASSERT_TRUE(QFile::remove(picturePath));
    openByMenu(design);
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_NE(messages.calls.front().text.find("sketch.png"), std::string::npos) << messages.calls.front().text;
    EXPECT_EQ(window->tracingPicturePath(), picturePath);
    EXPECT_EQ(onScreen(2, 10), QColor(Qt::white));
}

// ---------------------------------------------------------------- history

class HistoryPanelTest : public testsupport::GridMouseTest {
protected:
    void SetUp() override {
        GridMouseTest::SetUp();
        if (HasFatalFailure()) return;
        activate(window.get());
    }
    QListWidget* list() { return window->historyPanel()->lstSteps; }
    QStringList rows() {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) out << list()->item(i)->text();
        return out;
    }
    // The marked row: the only bold one, which is also the current one.
    int marked() {
        int bold = -1;
        for (int i = 0; i < list()->count(); ++i)
            if (list()->item(i)->font().bold()) {
                EXPECT_EQ(bold, -1) << "two rows are marked";
                bold = i;
            }
        EXPECT_EQ(list()->currentRow(), bold);
        return bold;
    }
    void clickRow(int row) {
        QListWidgetItem* item = list()->item(row);
        ASSERT_NE(item, nullptr);
        list()->scrollToItem(item);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
    }
    void stitchAt(int16_t col) {
        press(Qt::LeftButton, {col, 2, 5});
        release(Qt::LeftButton, {col, 2, 5});
    }
    size_t liveCount() { return liveStitches().size(); }
};

TEST_F(HistoryPanelTest, ListsTheStepsMarksTheCurrentOneAndClickingAStepGoesThere) {
    ASSERT_TRUE(window->historyPanel()->isHidden());
    clickMenu(*window, {"View", "History"});
    ASSERT_TRUE(window->historyPanel()->isVisible());
    EXPECT_TRUE(window->action(Cmd::ViewHistory)->isChecked());
    EXPECT_TRUE(window->toolButton("HISTORY")->isChecked());
    EXPECT_EQ(rows(), QStringList{"(Start)"});
    EXPECT_EQ(marked(), 0);

    stitchAt(2);
    stitchAt(4);
    stitchAt(6);
    clickMenu(*window, {"Tools", "Center", "Both"});
    const QStringList all{"(Start)", "Stitches", "Stitches", "Stitches", "Center"};
    EXPECT_EQ(rows(), all);
    EXPECT_EQ(marked(), 4);

    struct Case {
        int row;
        size_t live;
        const char* undo;
        const char* redo;
    };
    const Case cases[] = {
        {1, 1, "Undo Stitches", "Redo Stitches"},  // three steps back
        {3, 3, "Undo Stitches", "Redo Center"},    // two forward
        {0, 0, "Undo", "Redo Stitches"},           // to the start
        {4, 3, "Undo Center", "Redo"},             // to the end
        {2, 2, "Undo Stitches", "Redo Stitches"},
    };
    for (const Case& c : cases) {
        clickRow(c.row);
        EXPECT_EQ(rows(), all) << c.row;
        EXPECT_EQ(marked(), c.row);
        EXPECT_EQ(liveCount(), c.live) << c.row;
        EXPECT_EQ(window->action(Cmd::EditUndo)->text(), c.undo) << c.row;
        EXPECT_EQ(window->action(Cmd::EditRedo)->text(), c.redo) << c.row;
        // The grid has the keys again.
        EXPECT_EQ(focus(), window->gridView()->picGrid) << c.row;
    }
    // Edit -> Undo and Redo move the mark too.
    QTest::keyClick(focus(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(marked(), 1);
    QTest::keyClick(focus(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(marked(), 2);
    // A new step ends the steps that could be redone.
    stitchAt(10);
    EXPECT_EQ(rows(), (QStringList{"(Start)", "Stitches", "Stitches", "Stitches"}));
    EXPECT_EQ(marked(), 3);

    // New and Open start the history afresh (without saving the stitches).
    messages.answers.push_back(gemo::MsgAnswer::No);
    clickMenu(*window, {"File", "New"});
    EXPECT_EQ(rows(), QStringList{"(Start)"});
    stitchAt(2);
    EXPECT_EQ(rows(), (QStringList{"(Start)", "Stitches"}));
    messages.answers.push_back(gemo::MsgAnswer::No);
    dialogs->answers.push_back(QString::fromStdString(writePattern("Open.GMP", 24)));
    clickMenu(*window, {"File", "Open"});
    EXPECT_EQ(rows(), QStringList{"(Start)"});
    EXPECT_EQ(marked(), 0);

    // The toolbar button hides it again.
    QWidget* button = window->mainToolbar()->widgetForAction(window->toolButton("HISTORY"));
    click(button);
    EXPECT_TRUE(window->historyPanel()->isHidden());
    EXPECT_FALSE(window->action(Cmd::ViewHistory)->isChecked());
    EXPECT_FALSE(window->toolButton("HISTORY")->isChecked());
}

// ---------------------------------------------------------------- hints

TEST_F(HistoryPanelTest, TheViewPanelsCommandsShowTheirHintsInTheStatusBar) {
    struct Case {
        QString item;
        QString button;
        QString hint;
    };
    const Case cases[] = {
        {"Tracing Picture...", "TRACING", "Show a picture faintly under the stitches to trace over"},
        {"History", "HISTORY", "Show or hide the list of undo steps; click a step to go back or forward to it"},
    };
    for (const Case& c : cases) {
        // Pointing at the menu item.
        QMenuBar* bar = window->menuBar();
        QAction* view = actionNamed(bar, "View");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view).center());
        QMenu* menu = view->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* item = actionNamed(menu, c.item);
        ASSERT_NE(item, nullptr) << c.item.toStdString();
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        EXPECT_EQ(window->statusBar()->currentMessage(), c.hint) << c.item.toStdString();
        menu->close();
        window->statusBar()->clearMessage();
        // Pointing at the toolbar button.
        QWidget* button = window->mainToolbar()->widgetForAction(window->toolButton(c.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseMove(button, button->rect().center());
        EXPECT_EQ(window->statusBar()->currentMessage(), c.hint) << c.button.toStdString();
        EXPECT_FALSE(window->toolButton(c.button)->icon().isNull());
    }
}

}  // namespace
