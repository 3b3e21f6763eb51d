/*
 * Builds the design grid window and routes its commands. The constructor builds the menus from
 * commandTable, the toolbars from their button tables, and the status bar and panels. It then
 * creates the editing tools, which share the pattern, the undo stack and the mirror mode, and
 * gives the undo stack hooks for repainting and dropping the selection. Menu items go through
 * run(Cmd). Toolbar buttons go through toolButtonTriggered, which passes buttons that match a menu
 * command on to run and handles the rest itself.
 */
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "app/AppContext.h"
#include "app/AppIcon.h"
#include "app/CatalogueWatcher.h"
#include "app/CenterForm.h"
#include "exchange/patterninfo/PatternInfoDialog.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindowFileDialogs.h"
#include "mainwindow/MainWindowToolbars.h"
#include "grid/MirrorAxisOverlay.h"
#include "mainwindow/MirrorModeControl.h"
#include "grid/PaletteStrip.h"
#include "grid/SymbolDrawing.h"
#include "mainwindow/RecoveryKeeper.h"
#include "editing/CutLineTool.h"
#include "editing/EditBox.h"
#include "editing/EditBoxTool.h"
#include "editing/GobelinTool.h"
#include "editing/LineToolState.h"
#include "editing/CustomStitchTool.h"
#include "editing/TextTool.h"
#include "editing/StitchTool.h"
#include "editing/FillTool.h"
#include "editing/ShapeTool.h"
#include "model/Options.h"

#include <algorithm>

namespace gemo {

namespace {
// Fixed status bar widths in pixels: kSwatchWidth is for panel 2, kPositionWidth for panel 1.
constexpr int kSwatchWidth = 80;
constexpr int kPositionWidth = 90;
}  // namespace

MainWindow::MainWindow(AppContext& app)
    : app_(app), geometry_(*app.pattern), dialogs_(std::make_unique<QtFileDialogs>(this)),
      patternInfo_(makeModalPatternInfoRunner()) {
    setWindowIcon(appIcon());
    // The bars are fixed; no menu offers to hide or move them.
    setContextMenuPolicy(Qt::NoContextMenu);
    geometry_.setScreenTwipsPerPixel(app.screenTwipsPerPixelX, app.screenTwipsPerPixelY);

    grid_ = new GridView(*app.pattern, geometry_, this);
    setCentralWidget(grid_);
    connect(grid_->picGrid, &GridSurface::pointerSquare, this, &MainWindow::showPointerSquare);

    buildMenus();
    buildToolbars();
    buildStatusBar();
    buildCanvasCommands();
    buildViewPanels();
    // The mirror control must exist before StitchTool and MirrorAxisOverlay, which take its mode.
    // It is given three Tools menu items and two toolbar buttons, so the menus and toolbars have
    // to be built first.
    mirror_ = std::make_unique<MirrorModeControl>(MirrorModeControl::Controls{
        action(Cmd::MirrorNone), action(Cmd::MirrorHorizontal), action(Cmd::MirrorVertical),
        toolButton(QStringLiteral("MIRRORMODE_V")), toolButton(QStringLiteral("MIRRORMODE_H"))});
    stitchTool_ = std::make_unique<StitchTool>(*this, *app.pattern, *app.undo, mirror_->mode());
    lineTools_ = std::make_unique<LineToolState>(*this, *app.pattern, *app.undo);
    // Tools are created in dependency order: the gobelin and cut-line tools share lineTools_, and
    // the edit box tool and custom stitch tool both work on editBox_, so those are made before
    // them.
    gobelinTool_ = std::make_unique<GobelinTool>(*this, *app.pattern, *app.undo, *lineTools_);
    cutLineTool_ = std::make_unique<CutLineTool>(*this, *app.pattern, *app.undo, *lineTools_);
    editBox_ = std::make_unique<EditBox>(*this, *app.pattern);
    editBoxTool_ = std::make_unique<EditBoxTool>(*this, *editBox_, *app.undo);
    textTool_ = std::make_unique<TextTool>(*this, *app.pattern);
    customStitchTool_ = std::make_unique<CustomStitchTool>(*this, *editBox_, *app.undo);
    buildShapeTools();
    // In text mode, key presses go to the text tool, which returns whether it used the key.
    setModeKeyHandler(DRAWMODE_TEXT, [this](const QKeyEvent& e) { return textTool_->handleKey(e); });
    // The tool overlays are painted in this order, so the shape overlays are drawn over the edit
    // box, line and text overlays.
    grid_->picGrid->redrawOverlays = [this](QPainter& p) {
        editBox_->RedrawOverlays(p);
        lineTools_->RedrawOverlays(p);
        textTool_->RedrawOverlays(p);
        redrawShapeOverlays(p);
    };
    mirrorAxis_ = std::make_unique<MirrorAxisOverlay>(mirror_->mode(), *grid_->picGrid, geometry_);
    // The mirror axis is drawn through the separate lastingOverlays hook, not with the tool
    // overlays.
    grid_->picGrid->lastingOverlays = [this](QPainter& p) { mirrorAxis_->draw(p); };
    // Two context menus for the grid. Their "Cancel" items have no handler, so choosing one only
    // closes the menu.
    mnuLongStitches_ = new QMenu(QStringLiteral("LongStitches"), this);
    connect(mnuLongStitches_->addAction(QStringLiteral("Delete")), &QAction::triggered, this,
            &MainWindow::longStitchMenuDelete);
    connect(mnuLongStitches_->addAction(QStringLiteral("Set to Current Color")), &QAction::triggered, this,
            &MainWindow::longStitchMenuSetToCurrentColor);
    mnuLongStitches_->addSeparator();
    mnuLongStitches_->addAction(QStringLiteral("Cancel"));
    mnuCutLines_ = new QMenu(QStringLiteral("CutLines"), this);
    connect(mnuCutLines_->addAction(QStringLiteral("Delete")), &QAction::triggered, this,
            &MainWindow::cutLineMenuDelete);
    mnuCutLines_->addSeparator();
    mnuCutLines_->addAction(QStringLiteral("Cancel"));
    grid_->picGrid->onMouse = [this](const GridPointerEvent& e) { gridMouse(e); };
    PaletteStrip* strip = grid_->paletteStrip;
    // Picking a swatch in the palette strip makes it the current colour.
    strip->onPick = [this](int16_t index) { SetCurrentColour(index); };
    strip->onLayoutChange = [this] { LayoutMainWindow(); };
    // The same as Options -> "Yarn Palette", and usable when that is.
    connect(strip->displayPaletteWindowItem(), &QAction::triggered, this, [this] { run(Cmd::OptionsPalette); });
    // Mirrors the menu item's built flag; run would ignore the request anyway while the menu item
    // is disabled.
    strip->displayPaletteWindowItem()->setEnabled(commandInfo(Cmd::OptionsPalette).built);

    UndoHooks hooks;
    // The design is about to be replaced by the snapshot: the box goes, unwritten.
    hooks.dropSelection = [this] { editBox_->EndBox(false); };
    hooks.designAsSeen = [this] { return designAsSeen(); };
    // Lays the window out again and redraws the rulers, grid and palette strip. It then applies
    // the current colour again so that the views show it after an undo or redo.
    hooks.repaintAll = [this] {
        LayoutMainWindow();
        DrawRulers();
        grid_->picGrid->repaintAll();
        DrawPaletteStrip();
        SetCurrentColour(currentColour_);
    };
    // Repaints only the rectangle that the pattern reports as its stitch run, not the whole grid.
    hooks.repaintRunRect = [this] {
        const Pattern& p = *app_.pattern;
        grid_->picGrid->repaintSquares(true, {p.GetStitchRunRectLeft(), p.GetStitchRunRectTop(),
                                              p.GetStitchRunRectRight(), p.GetStitchRunRectBottom()});
    };
    app.undo->setHooks(std::move(hooks));

    // A single-shot 1 ms timer, so that ApplyZoomChange runs once per timeout from the event loop
    // rather than inside the code that starts it.
    zoomTimer_.setSingleShot(true);
    zoomTimer_.setInterval(1);
    connect(&zoomTimer_, &QTimer::timeout, this, &MainWindow::ApplyZoomChange);

    // Wide enough for the main toolbar up to its last button, plus 200 twips.
    const int extra = qRound(200 / app.screenTwipsPerPixelX);
    // Falls back to 1280x900 when the window has no screen yet.
    const QSize screen = this->screen() ? this->screen()->availableGeometry().size() : QSize(1280, 900);
    // The width is never more than the screen's width. The height is 90% of the available height,
    // capped at 820: a 1000-pixel screen gives 900, which is then cut to 820.
    resize(std::min(tbGEMOToolBar_->sizeHint().width() + extra, screen.width()),
           std::min(screen.height() * 9 / 10, 820));
    CenterForm(this, CenterOnScreen);

    installWindowKeys();
    // Runs only after every action, tool and the edit box exist, because it reads all of them.
    updateCommandStates();
    // A pattern named on the command line is already open.
    showTitle(app.pattern->FileName);
    // What is open now is what its file holds, or a new design.
    if (!app.pattern->IsChanged()) rememberSavedContent();
    // Loads the stored recent-file paths and fills the File menu's hidden slots with them.
    recent_.load();
    showRecentFiles();
    // Yarns saved by the catalogue editor while the program runs are offered too.
    catalogueWatcher_ = std::make_unique<CatalogueWatcher>(*app.catalogue, QString::fromStdString(options().AvailFile));
}

MainWindow::~MainWindow() {
    // The hooks capture this window and the tools it owns, so they are cleared before those are
    // destroyed.
    if (app_.undo) app_.undo->setHooks({});
    removeWindowKeys();
    // The zoom box loses the focus as the window goes; its timer is gone by then.
    QLineEdit* edit = cmbZoom_->lineEdit();
    edit->removeEventFilter(this);
    cmbZoom_->removeEventFilter(this);
    disconnect(edit, nullptr, this, nullptr);
    disconnect(cmbZoom_, nullptr, this, nullptr);
}

// A design with no file name shows the title followed by " - Unsaved Pattern". A named design puts
// the file name first, then " - " and the title.
QString MainWindow::titleFor(const std::string& fileName) {
    const QString title = QString::fromUtf8(kAppTitle);
    if (fileName.empty()) return title + QStringLiteral(" - Unsaved Pattern");
    return QString::fromStdString(fileName) + QStringLiteral(" - ") + title;
}

// Replaces the Qt-backed dialogs made in the constructor; the previous object is destroyed.
void MainWindow::setFileDialogs(std::unique_ptr<FileDialogs> dialogs) { dialogs_ = std::move(dialogs); }

// Replaces the modal runner made in the constructor; the previous one is destroyed.
void MainWindow::setPatternInfoRunner(std::unique_ptr<PatternInfoRunner> runner) {
    patternInfo_ = std::move(runner);
}

// Returns null for ids with no menu action, such as Cmd::None or FileRecentFiles, so callers must
// check the result.
QAction* MainWindow::action(Cmd id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

// Returns null for keys with no button, including the zoom box's key, which gets a widget instead
// of a button.
QAction* MainWindow::toolButton(const QString& key) const {
    const auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- building

void MainWindow::buildMenus() {
    // Menus are keyed by their full path. The first entry that names a path creates its menu. A
    // sub-menu is added under the menu named by the text before the last slash, which must already
    // have appeared in the table, because the parent is looked up here, not created.
    std::map<QString, QMenu*> menus;
    auto menuFor = [&](const QString& path) {
        QMenu*& menu = menus[path];
        if (menu) return menu;
        const qsizetype slash = path.lastIndexOf(u'/');
        const QString title = path.mid(slash + 1);
        if (slash < 0) {
            menu = menuBar()->addMenu(title);
        } else {
            menu = menus[path.left(slash)]->addMenu(title);
            // Sub-menus are recorded so that updateCommandStates can disable a sub-menu whose
            // items are all disabled.
            subMenus_.push_back(menu);
        }
        return menu;
    };
    for (const CommandInfo& c : commandTable()) {
        QMenu* menu = menuFor(QString::fromLatin1(c.menu));
        if (c.id == Cmd::None) {
            menu->addSeparator();
        } else if (c.id == Cmd::FileRecentFiles) {
            // The Recent Files entry becomes kSlots hidden items, which showRecentFiles fills and
            // shows. It gets no entry in actions_, so action(Cmd::FileRecentFiles) is null.
            for (int i = 0; i < RecentFiles::kSlots; ++i) {
                QAction* item = menu->addAction(QString());
                item->setVisible(false);
                connect(item, &QAction::triggered, this, [this, i] { openRecentFile(i); });
                mnuFileMRU_[i] = item;
            }
            // This separator stays hidden until some recent path exists.
            mnuFilebar6_ = menu->addSeparator();
            mnuFilebar6_->setVisible(false);
        } else {
            QAction* item = menu->addAction(QString::fromLatin1(c.caption));
            item->setCheckable(c.checkable);
            // Several shortcuts in one string, separated by "; ", are split by listFromString into
            // one key sequence each.
            if (*c.shortcut) item->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(c.shortcut)));
            const Cmd id = c.id;
            connect(item, &QAction::triggered, this, [this, id] { run(id); });
            actions_[id] = item;
        }
    }
    // The key must match the table's menu text exactly. Each time the Edit menu opens, the Undo
    // and Redo captions and the edit commands are refreshed first.
    connect(menus[QStringLiteral("&Edit")], &QMenu::aboutToShow, this, &MainWindow::refreshUndoItem);
    connect(menus[QStringLiteral("&Edit")], &QMenu::aboutToShow, this, &MainWindow::UpdateEditCommands);
}

void MainWindow::buildToolbars() {
    auto addButtons = [this](QToolBar* bar, std::span<const ToolButtonInfo> buttons) {
        for (const ToolButtonInfo& b : buttons) {
            const QString key = QString::fromLatin1(b.key);
            // The zoom setting key puts the zoom combo box on the bar instead of a button.
            if (key == QLatin1String(kZoomSettingKey)) {
                buildZoomBox();
                bar->addWidget(cmbZoom_);
            } else {
                QAction* button = bar->addAction(toolButtonIcon(key), QString::fromLatin1(b.tip));
                button->setToolTip(QString::fromLatin1(b.tip));
                button->setCheckable(b.checkable);
                // A button whose feature is missing is shown but stays disabled; nothing here
                // enables it later.
                button->setEnabled(b.built);
                // The key is stored on the button and also captured by its handler, which
                // dispatches on it.
                button->setData(key);
                connect(button, &QAction::triggered, this,
                        [this, key](bool checked) { toolButtonTriggered(key, checked); });
                buttons_[key] = button;
            }
            if (b.separatorAfter) bar->addSeparator();
        }
    };
    tbGEMOToolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
    tbGEMOStitchToolbar_ = new QToolBar(QStringLiteral("Stitch Toolbar"), this);
    for (QToolBar* bar : {tbGEMOToolBar_, tbGEMOStitchToolbar_}) {
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(24, 24));
        // With their toggle actions disabled and the window's context menu off, neither bar can be
        // hidden.
        bar->toggleViewAction()->setEnabled(false);
    }
    addButtons(tbGEMOToolBar_, mainToolbarButtons());
    addButtons(tbGEMOStitchToolbar_, stitchToolbarButtons());
    addToolBar(Qt::TopToolBarArea, tbGEMOToolBar_);
    addToolBar(Qt::LeftToolBarArea, tbGEMOStitchToolbar_);
}

void MainWindow::buildStatusBar() {
    for (QLabel*& panel : panels_) {
        panel = new QLabel(this);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
    }
    panels_[1]->setFixedWidth(kPositionWidth);
    panels_[1]->setAlignment(Qt::AlignCenter);
    panels_[2]->setFixedWidth(kSwatchWidth);
    // Panel 0 takes the spare width for messages. Panels 1 and 2 are permanent at the right, with
    // fixed widths.
    statusBar()->addWidget(panels_[0], 1);
    statusBar()->addPermanentWidget(panels_[1]);
    statusBar()->addPermanentWidget(panels_[2]);
}

// ---------------------------------------------------------------- states

void MainWindow::setChecked(Cmd id, bool on) {
    // Does nothing for commands that have no action.
    if (QAction* a = action(id)) a->setChecked(on);
}

void MainWindow::pressButton(const QString& key, bool pressed) {
    // The toolbar may not exist yet early in start-up.
    if (QAction* b = toolButton(key)) b->setChecked(pressed);
}

void MainWindow::updateCommandStates() {
    for (const CommandInfo& c : commandTable()) {
        QAction* a = action(c.id);
        if (!a) continue;
        // An item is enabled when it is built; Undo and Redo also need a step to act on. An
        // unbuilt Redo therefore stays disabled even when canRedo is true.
        a->setEnabled(c.built && (c.id != Cmd::EditUndo || app_.undo->canUndo()) &&
                     (c.id != Cmd::EditRedo || app_.undo->canRedo()));
    }
    // A sub-menu none of whose items can be used is disabled as a whole.
    for (QMenu* sub : subMenus_) {
        const QList<QAction*> items = sub->actions();
        sub->menuAction()->setEnabled(
            std::any_of(items.begin(), items.end(), [](QAction* a) { return !a->isSeparator() && a->isEnabled(); }));
    }
    refreshUndoItem();
    // Skipped while editBox_ does not yet exist, since UpdateEditCommands works on it.
    if (editBox_) UpdateEditCommands();
}

// Takes the captions from the undo stack, so they can name the step, and expects the Undo and Redo
// actions to exist already. It also re-checks the unsaved state and the History panel after each
// change of history.
void MainWindow::refreshUndoItem() {
    QAction* undo = action(Cmd::EditUndo);
    undo->setText(QString::fromStdString(app_.undo->menuCaption()));
    undo->setEnabled(app_.undo->canUndo());
    QAction* redo = action(Cmd::EditRedo);
    redo->setText(QString::fromStdString(app_.undo->redoMenuCaption()));
    redo->setEnabled(app_.undo->canRedo());
    checkUnsavedContent();
    refreshHistoryPanel();
}

void MainWindow::showRecentFiles() {
    bool any = false;
    for (int i = 0; i < RecentFiles::kSlots; ++i) {
        // Slot i shows path i; an empty path hides and disables its item.
        const QString& path = recent_.paths()[i];
        QAction* item = mnuFileMRU_[i];
        const bool used = !path.isEmpty();
        // The caption is the path as it is; "&" in it is no access key.
        item->setText(used ? QString(path).replace(u'&', QStringLiteral("&&")) : QString());
        item->setData(path);
        item->setVisible(used);
        item->setEnabled(used);
        any = any || used;
    }
    // Once shown, the separator stays.
    if (any) mnuFilebar6_->setVisible(true);
}

// ---------------------------------------------------------------- dispatch

void MainWindow::run(Cmd id) {
    // This guards every way in (menus, toolbar, palette strip) against disabled commands. Ids
    // without an action are not stopped here.
    if (QAction* a = action(id); a && !a->isEnabled()) return;
    // Recorded so that afterwards only a change from unchanged to changed triggers the content
    // check.
    const bool wasChanged = app_.pattern->IsChanged();
    switch (id) {
    case Cmd::FileNew: fileNew(); break;
    case Cmd::PatternInfo: patternInfo(); break;
    case Cmd::FileExport: exportPattern(); break;
    case Cmd::YarnAmounts: yarnAmounts(); break;
    case Cmd::OptionsPalette: paletteDialog(); break;
    case Cmd::ViewOptions: optionsDialog(); break;
    case Cmd::FileOpen: fileOpen(); break;
    case Cmd::FileSave: fileSave(); break;
    case Cmd::FileSaveAs: fileSaveAs(); break;
    case Cmd::FileExit: close(); break;
    case Cmd::EditUndo: editUndo(); break;
    case Cmd::EditRedo: editRedo(); break;
    case Cmd::SavePaletteAsDefault: saveCurrentPaletteAsDefault(); break;
    case Cmd::SavePalette: savePalette(); break;
    case Cmd::LoadPalette: loadPalette(); break;
    case Cmd::DrawModeStitches: SetDrawMode(DRAWMODE_STITCHES); break;
    case Cmd::DrawModeEditBox: SetDrawMode(DRAWMODE_EDITBOX); break;
    case Cmd::DrawModeCutLines: SetDrawMode(DRAWMODE_CUTLINES); break;
    case Cmd::DrawModeLine: SetDrawMode(DRAWMODE_LINE); break;
    case Cmd::DrawModeRectangle: SetDrawMode(DRAWMODE_RECTANGLE); break;
    case Cmd::DrawModeEllipse: SetDrawMode(DRAWMODE_ELLIPSE); break;
    case Cmd::DrawModeFill: SetDrawMode(DRAWMODE_FILL); break;
    case Cmd::DrawModePicker: SetDrawMode(DRAWMODE_PICKER); break;
    case Cmd::ShapesFilled: setShapesFilled(!shapesFilled()); break;
    case Cmd::FillStopsAtCutLines: setFillStopsAtCutLines(!fillStopsAtCutLines()); break;
    case Cmd::ClearAllCutLines: clearAllCutLines(); break;
    case Cmd::EditCut: editCut(); break;
    case Cmd::EditCopy: editCopy(); break;
    case Cmd::EditPaste: editPaste(); break;
    case Cmd::EditSelectAll: editSelectAll(); break;
    case Cmd::EditErase: editErase(); break;
    case Cmd::EditCopyTo: editCopyTo(); break;
    case Cmd::EditPasteFrom: editPasteFrom(); break;
    // flipOrRotate takes a code: 1, 2 and 3 rotate by 90, 180 and 270; 4 flips vertically; 5 flips
    // horizontally.
    case Cmd::FlipHorizontal: flipOrRotate(5); break;
    case Cmd::FlipVertical: flipOrRotate(4); break;
    case Cmd::Rotate90: flipOrRotate(1); break;
    case Cmd::Rotate180: flipOrRotate(2); break;
    case Cmd::Rotate270: flipOrRotate(3); break;
    case Cmd::EditReplaceColor: replaceColour(); break;
    case Cmd::EditCanvasSize: canvasSize(); break;
    case Cmd::EditCropToStitches: cropToStitches(); break;
    case Cmd::EditCropToBox: cropToEditBox(); break;
    case Cmd::GenerateCutLines: generateCutLines(); break;
    case Cmd::ToolsText: startTextTool(); break;
    case Cmd::DefineCustomStitches: defineCustomStitches(); break;
    case Cmd::SelectCustomStitch: selectCustomStitch(true); break;
    case Cmd::StitchTent: SetStitchType(STITCH_TENT); break;
    case Cmd::StitchReverseTent: SetStitchType(STITCH_RTENT); break;
    case Cmd::StitchHorizontal: SetStitchType(STITCH_HORZ); break;
    case Cmd::StitchVertical: SetStitchType(STITCH_VERT); break;
    case Cmd::StitchFrenchKnot: SetStitchType(STITCH_FKNOT); break;
    case Cmd::StitchGobelin: SetStitchType(STITCH_LONG); break;
    case Cmd::StitchCustom: SetStitchType(STITCH_CUSTOM); break;
    case Cmd::ViewToolbar:
    case Cmd::ViewStitchToolbar:
    case Cmd::ViewRulers:
    case Cmd::ViewStatusBar: toggleViewSetting(id); break;
    // Toggles the stored grid-line option, so the menu item and the GRIDLINES button act on the
    // same setting.
    case Cmd::ViewGridLines: SetGridLinesVisible(!options().GridlinesVisible, true); break;
    case Cmd::ViewZoom: viewZoom(); break;
    case Cmd::ViewTracingPicture: tracingPictureDialog(); break;
    case Cmd::ViewHistory: toggleHistoryPanel(); break;
    case Cmd::ViewRefresh: grid_->picGrid->repaintAll(); break;
    // Display codes: 1 is colour, 2 is greyscale, and kSymbolsColourMode is symbols.
    case Cmd::DisplayColored: SetStitchesDisplayAs(1, true); break;
    case Cmd::DisplayGrayScale: SetStitchesDisplayAs(2, true); break;
    case Cmd::DisplaySymbols: SetStitchesDisplayAs(kSymbolsColourMode, true); break;
    case Cmd::ClearUnusedPaletteColors: clearUnusedPaletteColors(); break;
    // Centring codes: 0 is vertical, 1 is horizontal, 2 is both.
    case Cmd::CenterVertical: centerDesign(0); break;
    case Cmd::CenterHorizontal: centerDesign(1); break;
    case Cmd::CenterBoth: centerDesign(2); break;
    case Cmd::MirrorNone: mirror_->chooseNone(); break;
    case Cmd::MirrorHorizontal: mirror_->chooseKind(MIRROR_HORIZONTAL); break;
    case Cmd::MirrorVertical: mirror_->chooseKind(MIRROR_VERTICAL); break;
    case Cmd::EraseMode:
        // Erase toggles: when erase is already the mode, this goes back to plain stitches.
        SetDrawMode(drawMode_ == DRAWMODE_ERASE ? DRAWMODE_STITCHES : DRAWMODE_ERASE);
        break;
    case Cmd::HelpContents: helpContents(); break;
    case Cmd::HelpAbout: helpAbout(); break;
    case Cmd::HelpCheckForUpdates: checkForUpdates(3); break;
    case Cmd::ViewZoomIn: ZoomIn(); break;
    case Cmd::ViewZoomOut: ZoomOut(); break;
    case Cmd::FilePrinterSetup:
    case Cmd::FilePrintPreview:
    case Cmd::FilePrintInstructions:
    // Four commands share one printing entry point, which is told which command it was.
    case Cmd::ViewPattern: printCommand(id); break;
    case Cmd::FileImport: importPicture(); break;
    case Cmd::FileImportOxs: importOxs(); break;
    case Cmd::FileExportOxs: exportOxs(); break;
    default: break;  // the feature is not there yet; its item is disabled
    }
    // Any command may have changed the mirror mode or the design, so the axis overlay is brought
    // up to date after each one.
    mirrorAxis_->sync();
    // A command that wrote a floating block into the design may leave it as
    // it was saved; the content decides then.
    if (app_.pattern->IsChanged() && !wasChanged) checkUnsavedContent();
    else refreshModifiedMark();
}

void MainWindow::toolButtonTriggered(const QString& key, bool checked) {
    // Buttons that match a menu command go through run, so they get its enabled check and its
    // unsaved-state handling.
    static const std::map<QString, Cmd> sameAsMenu = {
        {"New", Cmd::FileNew},   {"Open", Cmd::FileOpen},   {"Save", Cmd::FileSave},
        {"Cut", Cmd::EditCut},   {"Copy", Cmd::EditCopy},   {"Paste", Cmd::EditPaste},
        {"Print", Cmd::FilePrintPreview}, {"PALETTE", Cmd::OptionsPalette}, {"DRAWMODE_TEXT", Cmd::ToolsText},
        {"REPLACECOLOR", Cmd::EditReplaceColor}, {"CANVASSIZE", Cmd::EditCanvasSize},
        {"TRACING", Cmd::ViewTracingPicture}, {"HISTORY", Cmd::ViewHistory},
    };
    if (const auto it = sameAsMenu.find(key); it != sameAsMenu.end()) {
        run(it->second);
        return;
    }
    for (const ToolButtonInfo& b : stitchToolbarButtons()) {
        // Stitch buttons are found by their nonzero stitchType in the button table rather than by
        // key.
        if (b.stitchType != 0 && key == QLatin1String(b.key)) {
            SetStitchType(b.stitchType);
            return;
        }
    }
    if (key == QLatin1String("DRAWMODE_STITCHES")) SetDrawMode(DRAWMODE_STITCHES);
    else if (key == QLatin1String("DRAWMODE_EDITBOX")) SetDrawMode(DRAWMODE_EDITBOX);
    else if (key == QLatin1String("DRAWMODE_CUTLINES")) SetDrawMode(DRAWMODE_CUTLINES);
    else if (key == QLatin1String("DRAWMODE_LINE")) SetDrawMode(DRAWMODE_LINE);
    else if (key == QLatin1String("DRAWMODE_RECTANGLE")) SetDrawMode(DRAWMODE_RECTANGLE);
    else if (key == QLatin1String("DRAWMODE_ELLIPSE")) SetDrawMode(DRAWMODE_ELLIPSE);
    else if (key == QLatin1String("DRAWMODE_FILL")) SetDrawMode(DRAWMODE_FILL);
    else if (key == QLatin1String("DRAWMODE_PICKER")) SetDrawMode(DRAWMODE_PICKER);
    else if (key == QLatin1String("SHAPES_FILLED")) setShapesFilled(checked);
    else if (key == QLatin1String("GRIDLINES")) SetGridLinesVisible(!options().GridlinesVisible, true);
    else if (key == QLatin1String("ZOOMTOOL")) checked ? SetDrawMode(DRAWMODE_ZOOMTOOL) : RestoreDrawMode();
    else if (key == QLatin1String("ZOOMTOOL1")) ZoomIn();
    else if (key == QLatin1String("ZOOMTOOL2")) ZoomOut();
    else if (key == QLatin1String("ZOOMTOOL3")) ZoomToPrevious();
    else if (key == QLatin1String("ERASE")) SetDrawMode(checked ? DRAWMODE_ERASE : DRAWMODE_STITCHES);
    else if (key == QLatin1String("MIRRORMODE_V")) mirror_->buttonToggled(MIRROR_VERTICAL, checked);
    else if (key == QLatin1String("MIRRORMODE_H")) mirror_->buttonToggled(MIRROR_HORIZONTAL, checked);
    // Unlike run, the unsaved state is not re-checked here; only the mirror axis is synced.
    mirrorAxis_->sync();
}

// ---------------------------------------------------------------- window

void MainWindow::closeEvent(QCloseEvent* event) {
    // If the user keeps the unsaved design, the window stays open and nothing else happens.
    if (!confirmDiscard()) {
        event->ignore();
        return;
    }
    event->accept();
    // The recovery copy is dropped only once the close is accepted.
    dropRecoveryCopy();
    // The other visible top-level windows are closed along with this one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
}

}  // namespace gemo
