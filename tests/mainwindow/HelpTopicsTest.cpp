// Every window's Help button and F1 open the user guide at that window's own
// topic ("#topic-N"); F1 in the main window opens the guide's start.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "MainWindowFixture.h"
#include "app/HelpGuide.h"
#include "editing/CustomStitchDialogs.h"
#include "editing/CustomStitchEditor.h"
#include "editing/CustomStitchTool.h"
#include "exchange/export/ExportWizard.h"
#include "mainwindow/TracingPictureDialog.h"
#include "palette/ModalHooks.h"
#include "palette/OptionsDialog.h"
#include "palette/PaletteDialog.h"
#include "print/PrintOptionsDialog.h"

// Takes the place of the desktop's browser for file addresses.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Each address handed to the handler, in arrival order; the tests clear it before every case
    // and expect exactly one entry.
    std::vector<std::string> urls;
public slots:
    // QDesktopServices calls this slot by its name, "open", for every file address once it is
    // registered as the handler for the file scheme, so no browser is started.
    void open(const QUrl& url) { urls.push_back(url.toString().toStdString()); }
};

namespace {

using gemo::Cmd;

// Writes a placeholder guide, points the HelpFile option at it and routes file addresses to
// `opened`; TearDown puts back the URL handler, the modal, print and editor hooks, in that order,
// before the base fixture tears down.
class HelpTopicsTest : public testsupport::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        guide = dir.file("guide/index.html");
        // QFile does not create missing parent directories, so the guide folder must exist before
        // the file is opened for writing.
        std::filesystem::create_directories(dir.file("guide"));
        QFile f(QString::fromStdString(guide));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
        f.close();
        gemo::options().HelpFile = guide;
        // Installed only after the guide exists and HelpFile is set, so any help request already
        // produces a file address.
        QDesktopServices::setUrlHandler("file", &opened, "open");
    }
    void TearDown() override {
        // Unregistered first, so no later file address reaches this fixture's OpenedUrls.
        QDesktopServices::unsetUrlHandler("file");
        gemo::resetModalHooks();
        gemo::printDialogHooks() = savedPrintHooks;
        // The custom stitch editor case replaces the runner with a script, so it is set back to a
        // plain exec here.
        gemo::customStitchEditorRunner() = [](gemo::CustomStitchEditor& e) { e.exec(); };
        MainWindowTest::TearDown();
    }
    // The expected address for a context number comes from the same helpTopicUrl the program uses,
    // so the test checks which topic is chosen, not how the address is spelled.
    std::string topic(int context) const { return gemo::helpTopicUrl(guide, context).toString().toStdString(); }

    std::string guide;
    OpenedUrls opened;
    // Captured when the fixture is built, before any case replaces showModal, and restored in
    // TearDown.
    gemo::PrintDialogHooks savedPrintHooks = gemo::printDialogHooks();
};

// Shows the dialog as the user sees it and presses F1 where the focus is.
void pressF1In(QDialog& d) {
    d.show();
    d.activateWindow();
    // Waiting for activation makes the key event reach the widget that really holds the focus; the
    // dialog itself takes it when nothing is focused.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
    QTest::keyClick(target, Qt::Key_F1);
}

// How each window is opened and how its Help is asked for: by its Help
// button or by F1.
enum class Ask { Button, F1 };

// Each case first installs a hook that drives the dialog when its command opens it, then runs the
// command; help must open the guide once at that topic and no message box may appear.
TEST_F(HelpTopicsTest, EachWindowsHelpOpensTheGuideAtItsTopic) {
    struct Case {
        const char* name;
        Ask ask;
        std::function<void(Ask)> open;
        int context;
    };
    auto clickOrPress = [](QDialog& d, QPushButton* help, Ask ask) {
        if (ask == Ask::Button) help->click();
        else pressF1In(d);
        // Rejecting after the help request ends the dialog's run, so window->run returns and the
        // next case can start.
        d.reject();
    };
    // Turns a getter for a dialog's Help button into an opener that installs the generic runDialog
    // hook; the getter's dynamic_cast to a reference throws std::bad_cast if a different dialog
    // comes through.
    auto modal = [&](auto member) {
        return [=](Ask ask) {
            gemo::modalHooks().runDialog = [=](QDialog& d) { clickOrPress(d, member(d), ask); };
        };
    };
    const auto paletteHelp = [](QDialog& d) { return dynamic_cast<gemo::PaletteDialog&>(d).cmdHelp; };
    const auto exportHelp = [](QDialog& d) { return dynamic_cast<gemo::ExportWizard&>(d).cmdHelp; };
    const auto optionsHelp = [](QDialog& d) { return dynamic_cast<gemo::OptionsDialog&>(d).cmdHelp; };
    const auto tracingHelp = [](QDialog& d) { return dynamic_cast<gemo::TracingPictureDialog&>(d).cmdHelp; };
    auto print = [&](Ask ask) {
        gemo::printDialogHooks().showModal = [=](QDialog& d) {
            clickOrPress(d, dynamic_cast<gemo::PrintOptionsDialog&>(d).cmdHelp, ask);
        };
    };
    // The same pattern information script serves both the edit and the new design cases; only the
    // expected context differs, 280 against 290.
    auto patternInfo = [&](Ask ask) {
        this->patternInfo->script = [=](gemo::PatternInfoDialog& d) { clickOrPress(d, d.cmdHelp, ask); };
    };
    // The main window case drives no dialog: HelpContents must open the address for context 0.
    auto noScript = [](Ask) {};

    const std::vector<std::pair<Case, Cmd>> cases = {
        {{"palette button", Ask::Button, modal(paletteHelp), 460}, Cmd::OptionsPalette},
        {{"palette F1", Ask::F1, modal(paletteHelp), 460}, Cmd::OptionsPalette},
        {{"options button", Ask::Button, modal(optionsHelp), 420}, Cmd::ViewOptions},
        {{"options F1", Ask::F1, modal(optionsHelp), 420}, Cmd::ViewOptions},
        {{"tracing picture button", Ask::Button, modal(tracingHelp), 160}, Cmd::ViewTracingPicture},
        {{"tracing picture F1", Ask::F1, modal(tracingHelp), 160}, Cmd::ViewTracingPicture},
        {{"export button", Ask::Button, modal(exportHelp), 580}, Cmd::FileExport},
        {{"export F1", Ask::F1, modal(exportHelp), 580}, Cmd::FileExport},
        {{"print button", Ask::Button, print, 500}, Cmd::FilePrintPreview},
        {{"print F1", Ask::F1, print, 500}, Cmd::FilePrintPreview},
        {{"pattern info button", Ask::Button, patternInfo, 280}, Cmd::PatternInfo},
        {{"pattern info F1", Ask::F1, patternInfo, 280}, Cmd::PatternInfo},
        {{"new design button", Ask::Button, patternInfo, 290}, Cmd::FileNew},
        {{"new design F1", Ask::F1, patternInfo, 290}, Cmd::FileNew},
        {{"custom stitch editor F1", Ask::F1,
          [](Ask) {
              gemo::customStitchEditorRunner() = [](gemo::CustomStitchEditor& e) {
                  pressF1In(e);
                  e.reject();
              };
          },
          260},
         Cmd::DefineCustomStitches},
        {{"custom stitch choice F1", Ask::F1,
          [&](Ask) {
              window->customStitchTool().runChooser = [](gemo::CustomStitchSelectDialog& d) {
                  pressF1In(d);
                  d.reject();
              };
          },
          270},
         Cmd::SelectCustomStitch},
        {{"main window F1", Ask::F1, noScript, 0}, Cmd::HelpContents},
    };
    for (const auto& [c, command] : cases) {
        // Cleared per case so each expectation sees only the addresses its own command caused.
        opened.urls.clear();
        c.open(c.ask);
        window->run(command);
        EXPECT_EQ(opened.urls, std::vector<std::string>{topic(c.context)}) << c.name;
        EXPECT_TRUE(messages.calls.empty()) << c.name;
    }
}

TEST_F(HelpTopicsTest, ZoomingHelpOpensTheZoomTopic) {
    // F1 in the zoom dialog.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_F1);
        d->reject();
    });
    window->run(Cmd::ViewZoom);
    EXPECT_EQ(opened.urls, std::vector<std::string>{topic(150)}) << "zoom dialog";
    opened.urls.clear();
    // F1 on the grid while the zoom tool is chosen.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // With the zoom tool chosen, F1 on the main window must give the same topic 150 as the dialog.
    window->toolButton(QStringLiteral("ZOOMTOOL"))->trigger();
    ASSERT_EQ(window->drawMode(), gemo::DRAWMODE_ZOOMTOOL);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_F1);
    EXPECT_EQ(opened.urls, std::vector<std::string>{topic(150)}) << "zoom tool";
}

TEST(UserGuide, HasAPlaceForEveryHelpTopic) {
    // The guide's source path is supplied as a macro when the tests are built.
    QFile f(QStringLiteral(GEMO2_GUIDE_SOURCE));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // The main window, zooming, the tracing picture, the history panel, Paste From, the custom stitch editor and its
    // choice, pattern information (edit, new), the pattern file dialogs, the
    // import wizard and its six screens, the Options tabs, the palette and its
    // file dialogs, printing, export and the update check.
    for (int topic : {120, 150, 160, 170, 220, 260, 270, 280, 290, 300, 310, 360, 370, 380, 581, 390, 400, 583, 420, 430,
                      440, 450, 460, 480, 490, 500, 580, 585})
        EXPECT_EQ(html.count(QStringLiteral("id=\"topic-%1\"").arg(topic)), 1) << topic;
}

}  // namespace

#include "HelpTopicsTest.moc"
