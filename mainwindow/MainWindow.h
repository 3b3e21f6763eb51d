#pragma once
// The design grid window, the program's one main window: main toolbar with
// the zoom box, stitch toolbar, rulers, grid, scroll bars and status bar. It
// keeps the current draw mode, stitch type and colour, runs the menu commands
// and toolbar buttons, and owns the window title.
//
// Every command is a method that tests can call; modal dialogs are opened by
// thin openers, and file dialogs come from a replaceable FileDialogs.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "mainwindow/Commands.h"
#include "grid/GridGeometry.h"
#include "mainwindow/RecentFiles.h"
#include "model/SavedContent.h"
#include "editing/ToolHost.h"

class QPainter;

namespace gemo {

struct AppContext;
class FileDialogs;
class PatternInfoRunner;
class ImportWizard;
class GridView;
class MirrorMode;
class MirrorModeControl;
class MirrorAxisOverlay;
class PaletteStrip;
class StitchTool;
class GobelinTool;
class CutLineTool;
class LineToolState;
class EditBox;
class EditBoxTool;
class TextTool;
class CustomStitchTool;
class ShapeTool;
class FillTool;
class ColourPickerTool;
class RecoveryKeeper;
class CatalogueWatcher;
class UpdateWizard;
class HistoryPanel;
struct GridPointerEvent;
struct CanvasMargins;

// The one message of a failed save: "error saving pattern: N", what went
// wrong and the file's path.
void showSaveFailure(int result, const std::string& failure, const std::string& path);

class MainWindow : public QMainWindow, public ToolHost {
    Q_OBJECT
public:
    // Creates and loads the window without showing it.
    explicit MainWindow(AppContext& app);
    ~MainWindow() override;

    // --- Start-up and new designs
    // Zoom 100 at the first square, first colour, default mode and type,
    // colour display, rulers, layout. Start-up runs it twice.
    void initializeDesignGrid();
    // Applies the current draw mode and stitch type once more (after showing).
    void reapplyModes();
    // An empty 100 x 100 design on the default mesh with the settings read
    // again; draw mode, stitch type and colour stay.
    void ResetDesignGrid();

    // --- Window state
    int16_t drawMode() const override { return drawMode_; }
    int16_t modeBeforeZoomTool() const { return modeBeforeZoom_; }
    int16_t stitchType() const override { return stitchType_; }
    int16_t currentColour() const override { return currentColour_; }
    void SetDrawMode(int16_t mode) override;
    void RestoreDrawMode();
    void SetStitchType(int16_t type);
    void SetCurrentColour(int16_t paletteIndex) override;
    void SetStitchesDisplayAs(int16_t mode, bool repaint);
    void SetGridLinesVisible(bool visible, bool repaint);
    // Where the current mouse gesture on the grid got to (column -1: none).
    LastSquare& lastMouseSquare() override { return lastSquare_; }
    MirrorModeControl& mirrorControl() { return *mirror_; }
    // The dashed mirror axis on the grid; it follows the mirror mode after
    // every command and mouse event.
    MirrorAxisOverlay& mirrorAxis() { return *mirrorAxis_; }
    MirrorMode& mirrorMode();
    PaletteStrip* paletteStrip() const;
    // Draws the palette strip anew: after the palette, the pattern or the
    // strip's settings changed.
    void DrawPaletteStrip();

    // --- Commands
    void run(Cmd id);
    // Printer set-up, Print/Preview, Print Instructions and View Pattern.
    void printCommand(Cmd id);
    // File -> "Export ...": the export window; Tools -> "Yarn Amounts".
    void exportPattern();
    void yarnAmounts();
    // File -> Import -> Open Cross Stitch: asks about a changed design, then
    // replaces it with the chart, as opening a file does, and reports what
    // was converted how. File -> Export -> OXS writes the design as a chart.
    void importOxs();
    void exportOxs();
    // Asks about a changed design, then makes a new one through the pattern
    // information dialog.
    void fileNew();
    // Tools menu: the pattern information dialog on the open design, as one
    // "Change Pattern Info" undo step.
    void patternInfo();
    void importPicture();
    // Options -> "Yarn Palette": the palette dialog, one "Palette Changes" undo step.
    void paletteDialog();
    // View -> "Options...": the options dialog.
    // `tab` is the tab shown first (1: Printouts, from the print dialog).
    void optionsDialog(int tab = 0);
    // Shows the option values in the window: bars, palette strip, display
    // style, grid lines, rulers and the grid itself.
    void applyOptionsToWindow();
    void fileOpen();
    bool fileSave();    // true when the design was saved
    bool fileSaveAs();  // true when the design was saved
    void openRecentFile(int slot);  // 0..3
    // Loads a pattern and shows it: 0, or 1 after "Error Code ..." on failure.
    int LoadPatternFile(const QString& path);
    // Asks whether a changed design is to be saved first; false: stop.
    bool confirmDiscard();
    void editUndo();
    void editRedo();
    void saveCurrentPaletteAsDefault();
    void savePalette();
    void loadPalette();
    void clearUnusedPaletteColors();
    // Moves every stitch so their extent sits in the middle: flag 0 vertically,
    // 1 horizontally, 2 both. Cut lines stay where they are.
    void centerDesign(int16_t flag);
    void toggleViewSetting(Cmd id);  // toolbar, stitch toolbar, rulers, status bar
    void viewZoom();
    // The zoom dialog's answer; nothing happens when it is the current zoom.
    void applyZoom(int zoom);
    // Opens the help file, at the topic of a help context number when given.
    void helpContents(int context = 0) override;
    // The guide's topic of zooming: the zoom dialog and F1 in the zoom tool.
    static constexpr int kZoomHelpContext = 150;
    void helpAbout();
    // Help -> "Check for Updates..." (type 3) asks about a changed design,
    // then runs the update wizard; 1 is the first check, 2 the scheduled one.
    void checkForUpdates(int checkType = 3);
    // After start-up: the first or the scheduled update check when one is due.
    void startAutomaticUpdateCheck();
    // Tests drive the update wizard here instead of showing it.
    void setUpdateWizardHook(std::function<void(UpdateWizard&)> hook) { updateWizardHook_ = std::move(hook); }
    // Tools menu: asks, then removes every cut line (no undo step).
    void clearAllCutLines();

    // --- Gobelin stitches and cut lines
    LineToolState& lineTools() { return *lineTools_; }
    // The pop-up menus of the right button, shown at the pointer without
    // waiting; their items run the handlers below.
    void showLongStitchMenu() override;
    void showCutLineMenu() override;
    QMenu* longStitchMenu() const { return mnuLongStitches_; }
    QMenu* cutLineMenu() const { return mnuCutLines_; }
    void longStitchMenuDelete();
    void longStitchMenuSetToCurrentColor();
    void cutLineMenuDelete();

    // --- The edit box and its block operations (file MainWindowEditCommands.cpp)
    EditBox& editBox() { return *editBox_; }
    void editCut();
    void editCopy();
    void editPaste();
    void editSelectAll();
    void editErase();
    void editCopyTo();
    void editPasteFrom();
    // Flip or rotate the box's content: kinds 1-5 of TransformKind.
    void flipOrRotate(int16_t kind);
    // The floating block goes where the grid shows its first square; a block
    // larger than the design first asks to enlarge the design.
    void PasteBlock();
    // Cut, Copy and Paste (menu and toolbar) and the box's other Edit items
    // follow whether a box and a clipboard exist.
    void UpdateEditCommands() override;
    // The grid pointer of the edit box: the four-way arrow over the box.
    void setEditBoxPointer(bool insideBox) override;
    // --- The whole canvas and its colours (file MainWindowCanvasCommands.cpp)
    // Edit -> "Replace Color ...": every stitch of one palette entry takes
    // another (or the two are swapped), in the whole design or the edit box;
    // one "Replace Color" or "Swap Colors" step.
    void replaceColour();
    // Edit -> "Canvas Size ...": rows and columns added or removed on each
    // side; what would fall off is listed and asked about first. One
    // "Canvas Size" step.
    void canvasSize();
    // Edit -> "Crop to Stitches" and "Crop to Edit Box": one "Crop" step.
    void cropToStitches();
    void cropToEditBox();
    // --- Shapes, flood fill and the colour picker (file MainWindowShapes.cpp)
    // Options -> Draw Mode -> "Filled Shapes": rectangles and ellipses filled
    // or as outlines; "Fill Stops at Cut Lines": the fill keeps to its side
    // of every cut line (on at start).
    void setShapesFilled(bool filled);
    bool shapesFilled() const;
    void setFillStopsAtCutLines(bool stop);
    bool fillStopsAtCutLines() const;
    // --- Text and custom stitches (file MainWindowTextCommands.cpp)
    // Tools -> "Text": one "Text" undo step back to the design before the
    // tool, then draw mode 5 with the text window.
    void startTextTool();
    TextTool& textTool() { return *textTool_; }
    CustomStitchTool& customStitchTool() { return *customStitchTool_; }
    // Tools -> "Define Custom Stitches": the custom stitch editor.
    void defineCustomStitches();
    // The chooser of a custom stitch to place; `fromMenu` is Tools -> "Select a
    // Custom Stitch", otherwise the stitch toolbar or the Stitch menu item.
    void selectCustomStitch(bool fromMenu);

    // Zoom to area: fits the rubber band's squares to the grid and goes back
    // to the draw mode before the zoom tool.
    void zoomToBox() override;
    // Tools menu: asks before replacing cut lines, then builds them behind
    // the progress window as one undo step.
    void generateCutLines();
    // How long the progress window shows before the work starts (ms).
    void setBuildCutsDelay(int ms) { buildCutsDelay_ = ms; }

    // --- Tracing picture and history panel (file MainWindowTracing.cpp)
    // View -> "Tracing Picture...": chooses the picture shown faintly under
    // the stitches, its opacity, or none. It is remembered for the design's
    // file in the settings, never in the file.
    void tracingPictureDialog();
    // The picture remembered for the design file at `path` is shown (none
    // when there is none); for a new design nothing is shown.
    void showTracingPictureOf(const std::string& path);
    // The picture shown now is remembered for the design's new file too.
    void keepTracingPictureFor(const std::string& path);
    // The picture file shown under the grid ("" for none) and its opacity.
    const QString& tracingPicturePath() const { return tracingPath_; }
    int tracingPictureOpacity() const { return tracingOpacity_; }
    // View -> "History": shows or hides the panel of undo steps.
    void toggleHistoryPanel();
    HistoryPanel* historyPanel() const { return history_; }

    // --- Zoom and layout
    void SetZoom(int percent);
    void ZoomIn();
    void ZoomOut();
    void ZoomToPrevious();
    void scheduleZoomChange();  // ApplyZoomChange once, 1 ms later
    void ApplyZoomChange();
    void LayoutMainWindow();
    void DrawRulers();
    void ScrollGridTo(int col, int row, bool force);

    // --- Menus, toolbars, title
    // The Edit menu's undo item: "Undo <name>" and enabled while a step can be
    // undone. Tools that commit an undo step call it, so that Ctrl+Z works at once.
    void refreshUndoItem() override;
    void updateCommandStates();
    void showRecentFiles();
    static QString titleFor(const std::string& fileName);
    // The title as shown, without the unsaved-changes mark.
    QString titleText() const;
    // The title's "*" follows the design's changed flag.
    void refreshModifiedMark() override;
    // Compares what a save would write now (a floating block included) with
    // the file as last saved or opened, and sets the changed flag and the
    // title's mark from that.
    void checkUnsavedContent();
    // The design as the user sees it when a block floats over it unwritten
    // (pasted, flipped, rotated), else null. Saving, printing, exporting,
    // undo steps and recovery copies take this; the box stays as it is.
    std::unique_ptr<Pattern> designAsSeen() const;
    // What a save would write now.
    std::vector<unsigned char> bytesAsSeen() const;

    // --- Keyboard and focus
    // Every key pressed anywhere in the window comes here first; true when
    // the current draw mode acted on it (the key then goes no further).
    bool handleWindowKey(const QKeyEvent& event);
    // A tool's own keys in its draw mode (the edit box's, the text tool's),
    // asked before the window's; true when it acted on the key.
    void setModeKeyHandler(int16_t mode, std::function<bool(const QKeyEvent&)> handler);
    // The grid takes the keys again.
    void focusGrid() override;
    // Zooms, keeping the square under the viewport pixel in its place.
    void zoomAbout(QPoint viewportPixel, int zoom);
    QAction* action(Cmd id) const;
    QAction* toolButton(const QString& key) const;
    const std::array<QAction*, RecentFiles::kSlots>& recentFileItems() const { return mnuFileMRU_; }
    QAction* recentFilesSeparator() const { return mnuFilebar6_; }

    // After start-up: offers a recovery copy left by a run that ended without
    // saving, then keeps one every "AutoSaveMinutes" while there are unsaved changes.
    void startRecovery();
    // A normal save or exit: the copy is not needed any more.
    void dropRecoveryCopy();
    RecoveryKeeper* recovery() const { return recovery_.get(); }
    // Reloads the yarn catalogue when its file changes.
    CatalogueWatcher* catalogueWatcher() const { return catalogueWatcher_.get(); }

    void setFileDialogs(std::unique_ptr<FileDialogs> dialogs);
    void setPatternInfoRunner(std::unique_ptr<PatternInfoRunner> runner);
    // Tests drive the import wizard here instead of showing it.
    void setImportWizardHook(std::function<void(ImportWizard&)> hook) { importWizardHook_ = std::move(hook); }
    GridGeometry& geometry() { return geometry_; }
    GridView* gridView() const override { return grid_; }
    GridGeometry& gridGeometry() override { return geometry_; }
    QWidget& hostWindow() override { return *this; }
    RecentFiles& recentFiles() { return recent_; }
    QComboBox* zoomBox() const { return cmbZoom_; }
    QToolBar* mainToolbar() const { return tbGEMOToolBar_; }
    QToolBar* stitchToolbar() const { return tbGEMOStitchToolbar_; }
    QLabel* statusPanel(int panel) const { return panels_[panel - 1]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void installWindowKeys();
    void removeWindowKeys();
    void dialogClosed(QObject* watched);
    bool windowKeyEvent(QObject* watched, QEvent* event);
    bool isWindowShortcut(const QKeyEvent& event) const;
    bool zoomBoxEvent(QEvent* event);
    bool zoomEditEvent(QEvent* event);
    void gridWheel(QWheelEvent* event);
    void showTitle(const std::string& fileName);
    void buildMenus();
    void buildToolbars();
    void buildStatusBar();
    // The shape, fill and picker tools with their items' and buttons' hints (MainWindowShapes.cpp).
    void buildShapeTools();
    // Draw modes 20-24: the tool's item and button, the pointer; raising them all when leaving.
    void enterShapeMode(int16_t mode);
    void leaveShapeModes();
    void redrawShapeOverlays(QPainter& p);
    // The status-bar hints of the canvas commands (MainWindowCanvasCommands.cpp).
    void buildCanvasCommands();
    void changeCanvas(const CanvasMargins& margins, const char* stepName);
    void buildZoomBox();
    void toolButtonTriggered(const QString& key, bool checked);
    void setChecked(Cmd id, bool on);
    void pressButton(const QString& key, bool pressed);
    void setGridPointer(Qt::CursorShape shape);
    void showPointerSquare(int column, int row);
    // Mouse events on the grid, turned into squares and routed to the tool
    // of the current draw mode (file MainWindowMouse.cpp).
    void gridMouse(const GridPointerEvent& event);
    GridTool* toolFor(int16_t mode, int16_t type) const;
    // New or loaded design: rulers, layout and grid from the first square.
    void redrawFromScratch();
    void finishZoomChange(int col, int row);
    // Shows the pattern information dialog with the grid's repaints held
    // back; true after OK.
    bool runPatternInfo(bool newDesign);
    // Saves the design as seen to `path` (its own name when empty): 0 or the
    // save's error, shown by the save.
    int saveDesignAsSeen(const std::string& path);
    // The design now is what its file holds.
    void rememberSavedContent();
    // The history panel, the status-bar hints of the view panels' commands
    // and the tracing picture of a design opened on the command line.
    void buildViewPanels();
    void refreshHistoryPanel();
    // Undoes or redoes until `undoable` steps can be undone.
    void goToHistoryStep(int undoable);
    void applyTracingPicture(const QImage& picture, const QString& path, int opacity);

    AppContext& app_;
    GridGeometry geometry_;
    RecentFiles recent_;
    std::unique_ptr<FileDialogs> dialogs_;
    std::unique_ptr<PatternInfoRunner> patternInfo_;
    std::function<void(ImportWizard&)> importWizardHook_;
    std::function<void(UpdateWizard&)> updateWizardHook_;

    int16_t drawMode_ = DRAWMODE_STITCHES;
    int16_t modeBeforeZoom_ = DRAWMODE_STITCHES;
    int16_t stitchType_ = 1;
    int16_t currentColour_ = 1;
    LastSquare lastSquare_;
    std::unique_ptr<MirrorModeControl> mirror_;
    std::unique_ptr<MirrorAxisOverlay> mirrorAxis_;
    std::unique_ptr<StitchTool> stitchTool_;
    std::unique_ptr<LineToolState> lineTools_;
    std::unique_ptr<GobelinTool> gobelinTool_;
    std::unique_ptr<CutLineTool> cutLineTool_;
    std::unique_ptr<EditBox> editBox_;
    std::unique_ptr<EditBoxTool> editBoxTool_;
    std::unique_ptr<TextTool> textTool_;
    std::unique_ptr<CustomStitchTool> customStitchTool_;
    std::unique_ptr<ShapeTool> lineTool_, rectangleTool_, ellipseTool_;
    std::unique_ptr<FillTool> fillTool_;
    std::unique_ptr<ColourPickerTool> pickerTool_;
    bool altPick_ = false;  // this gesture began with Alt: the colour picker has it
    std::unique_ptr<RecoveryKeeper> recovery_;
    std::unique_ptr<CatalogueWatcher> catalogueWatcher_;
    SavedContent savedContent_;
    uint64_t savedMark_ = 0;  // the design's clean mark when savedContent_ was taken
    int buildCutsDelay_ = 500;
    QMenu* mnuLongStitches_ = nullptr;
    QMenu* mnuCutLines_ = nullptr;

    GridView* grid_ = nullptr;
    QToolBar* tbGEMOToolBar_ = nullptr;
    QToolBar* tbGEMOStitchToolbar_ = nullptr;
    QComboBox* cmbZoom_ = nullptr;
    QTimer zoomTimer_;
    std::array<QLabel*, 3> panels_{};
    std::map<Cmd, QAction*> actions_;
    std::vector<QMenu*> subMenus_;
    std::map<QString, QAction*> buttons_;
    std::array<QAction*, RecentFiles::kSlots> mnuFileMRU_{};
    QAction* mnuFilebar6_ = nullptr;
    HistoryPanel* history_ = nullptr;
    QString tracingPath_;
    int tracingOpacity_ = 30;

    // Keyboard, focus and wheel (MainWindowKeys.cpp).
    QObject* appEvents_ = nullptr;
    std::map<int16_t, std::function<bool(const QKeyEvent&)>> modeKeys_;
    QTimer modifiedTimer_;
    bool selectZoomOnRelease_ = false;
    int wheelZoom_ = 0;
    QPoint wheelScroll_;
};

}  // namespace gemo
