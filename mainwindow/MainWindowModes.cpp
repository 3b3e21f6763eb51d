// The design grid window's modes: draw mode, stitch type, current colour,
// stitch display and grid lines, and the initialisation of the grid.
#include <QPixmap>
#include <QStatusBar>

#include "app/AnsiText.h"
#include "app/AppContext.h"
#include "app/LoadOptions.h"
#include "grid/DrawSurface.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "grid/PaletteStrip.h"
#include "grid/SymbolDrawing.h"
#include "editing/LineToolState.h"
#include "editing/EditBox.h"
#include "editing/TextTool.h"
#include "editing/CustomStitchTool.h"
#include "model/Options.h"

namespace gemo {

namespace {

// The stitch types of the menu and the stitch toolbar, in menu order.
struct StitchTypeItem {
    int16_t type;
    Cmd menuItem;
    const char* button;
};
constexpr StitchTypeItem kStitchTypes[] = {
    {STITCH_TENT, Cmd::StitchTent, "STITCH_TENT"},
    {STITCH_RTENT, Cmd::StitchReverseTent, "STITCH_RTENT"},
    {STITCH_HORZ, Cmd::StitchHorizontal, "STITCH_HORZ"},
    {STITCH_VERT, Cmd::StitchVertical, "STITCH_VERT"},
    {STITCH_FKNOT, Cmd::StitchFrenchKnot, "STITCH_FKNOT"},
    {STITCH_LONG, Cmd::StitchGobelin, "STITCH_LONG"},
    {STITCH_CUSTOM, Cmd::StitchCustom, "STITCH_CUSTOM"},
};

// The draw-mode buttons that stand for one tool each; pressing one raises the others.
constexpr const char* kModeButtons[] = {"DRAWMODE_STITCHES", "DRAWMODE_EDITBOX", "DRAWMODE_CUTLINES"};

}  // namespace

void MainWindow::setGridPointer(Qt::CursorShape shape) { grid_->picGrid->setCursor(shape); }

void MainWindow::SetDrawMode(int16_t m) {
    // No drawing line or selection outlives its tool; the stitch mode forgets
    // the colour of a Gobelin stitch whose end drag never ended.
    if (lineTools_) {
        lineTools_->reset();
        if (m == DRAWMODE_STITCHES) lineTools_->dragColour = 255;
    }
    // A floating block is written where it stands: a pasted or turned block
    // exists nowhere else.
    if (editBox_) editBox_->EndBox(true);
    // Leaving the text tool writes the typed text and closes its window.
    if (textTool_ && drawMode_ == DRAWMODE_TEXT && m != DRAWMODE_TEXT) {
        drawMode_ = m;
        textTool_->EndTextEntry();
    }
    // Ending what the other tools were doing comes with those tools.
    for (Cmd id : {Cmd::DrawModeStitches, Cmd::DrawModeEditBox, Cmd::DrawModeCutLines, Cmd::EraseMode})
        setChecked(id, false);
    if (m != DRAWMODE_ZOOMTOOL) {
        modeBeforeZoom_ = m;
        // The text command's undo step ("Text") closes as the text tool starts.
        if (modeBeforeZoom_ == DRAWMODE_TEXT) app_.undo->CommitUndo();
    }
    for (const char* key : {"ZOOMTOOL", "DRAWMODE_TEXT", "ERASE"}) pressButton(QLatin1String(key), false);
    leaveShapeModes();
    auto pressModeButton = [this](const char* key) {
        for (const char* k : kModeButtons) pressButton(QLatin1String(k), false);
        pressButton(QLatin1String(key), true);
    };

    switch (m) {
    case DRAWMODE_STITCHES:
        setGridPointer(Qt::ArrowCursor);
        pressModeButton("DRAWMODE_STITCHES");
        drawMode_ = m;
        setChecked(Cmd::DrawModeStitches, true);
        break;
    case DRAWMODE_EDITBOX:
    case DRAWMODE_ZOOMTOOL:
        setGridPointer(Qt::CrossCursor);
        if (m == DRAWMODE_EDITBOX)
            pressModeButton("DRAWMODE_EDITBOX");
        else
            pressButton(QStringLiteral("ZOOMTOOL"), true);
        drawMode_ = m;
        setChecked(Cmd::DrawModeEditBox, true);
        break;
    case DRAWMODE_TEXT:
        if (stitchType_ == STITCH_LONG) SetStitchType(STITCH_TENT);
        for (const char* k : kModeButtons) pressButton(QLatin1String(k), false);
        pressButton(QStringLiteral("DRAWMODE_TEXT"), true);
        setGridPointer(Qt::CrossCursor);
        drawMode_ = m;
        break;
    case DRAWMODE_CUTLINES:
        setGridPointer(Qt::ArrowCursor);
        pressModeButton("DRAWMODE_CUTLINES");
        drawMode_ = m;
        setChecked(Cmd::DrawModeCutLines, true);
        break;
    case DRAWMODE_ERASE:
        drawMode_ = m;
        if (stitchType_ == STITCH_CUSTOM) SetStitchType(STITCH_TENT);
        setGridPointer(Qt::UpArrowCursor);
        pressButton(QStringLiteral("ERASE"), true);
        pressModeButton("DRAWMODE_STITCHES");
        setChecked(Cmd::EraseMode, true);
        break;
    case DRAWMODE_LINE:
    case DRAWMODE_RECTANGLE:
    case DRAWMODE_ELLIPSE:
    case DRAWMODE_FILL:
    case DRAWMODE_PICKER: enterShapeMode(m); break;
    default: break;
    }
}

void MainWindow::RestoreDrawMode() { SetDrawMode(modeBeforeZoom_); }

void MainWindow::SetStitchType(int16_t t) {
    const int16_t remembered = stitchType_;
    // A stitch type chosen with a shape or the fill keeps that tool.
    const bool keepsMode = drawMode_ == DRAWMODE_ERASE || (drawMode_ >= DRAWMODE_LINE && drawMode_ <= DRAWMODE_FILL);
    if (!keepsMode) SetDrawMode(DRAWMODE_STITCHES);
    for (const StitchTypeItem& item : kStitchTypes) {
        setChecked(item.menuItem, false);
        pressButton(QLatin1String(item.button), false);
    }
    const int16_t chosen = t;
    const StitchTypeItem* match = &kStitchTypes[0];  // anything unknown means tent
    for (const StitchTypeItem& item : kStitchTypes)
        if (item.type == chosen) match = &item;
    stitchType_ = match->type;
    setChecked(match->menuItem, true);
    pressButton(QLatin1String(match->button), true);
    // Choosing a custom stitch comes with the chooser; cancelled, the type goes
    // back to what it was. A custom stitch already chosen stays.
    if (stitchType_ == STITCH_CUSTOM && !(remembered == STITCH_CUSTOM && customStitchTool_->chosen()) &&
        !customStitchTool_->choose())
        SetStitchType(remembered == STITCH_CUSTOM ? int16_t{STITCH_TENT} : remembered);
}

void MainWindow::SetCurrentColour(int16_t i) {
    currentColour_ = i;
    const Palette& pal = app_.pattern->Pal;
    QLabel* panel = panels_[2];
    // As tall as the status text: measured from the bar itself, the swatch
    // would make the bar a little taller at every call.
    const int height = std::max(panels_[0]->fontMetrics().height(), 8);
    QPixmap swatch(std::max(panel->width() - 4, 8), height);
    swatch.fill(toQColor(pal.GetFlossRGB(i)));
    panel->setPixmap(swatch);
    panel->setToolTip(fromAnsi(pal.GetFlossLongDesc(i)));
}

void MainWindow::SetStitchesDisplayAs(int16_t mode, bool repaint) {
    setChecked(Cmd::DisplayColored, mode == 1);
    setChecked(Cmd::DisplayGrayScale, mode == 2);
    setChecked(Cmd::DisplaySymbols, mode == kSymbolsColourMode);
    options().StitchesDisplayAs = mode;
    if (repaint) grid_->picGrid->repaintAll();
}

void MainWindow::SetGridLinesVisible(bool v, bool repaint) {
    if (v == options().GridlinesVisible) {
        // Keep the button and the item as they were: a click may have flipped them.
        pressButton(QStringLiteral("GRIDLINES"), v);
        setChecked(Cmd::ViewGridLines, v);
        return;
    }
    options().GridlinesVisible = v;
    pressButton(QStringLiteral("GRIDLINES"), v);
    if (repaint) grid_->picGrid->repaintSquares(true, {-1, 0, 0, 0});
    setChecked(Cmd::ViewGridLines, v);
}

void MainWindow::initializeDesignGrid() {
    SetZoom(100);
    geometry_.setFirstVisible(1, 1);
    PaletteStrip* strip = grid_->paletteStrip;
    strip->SetPaletteRows(options().PaletteDisplayRows);
    strip->SetPaletteBlockSize(options().PaletteDisplaySize);
    SetCurrentColour(1);
    SetDrawMode(DRAWMODE_STITCHES);
    SetStitchType(STITCH_TENT);
    SetStitchesDisplayAs(1, true);
    redrawFromScratch();
    // The keys go to the grid, not to the first box that would take them.
    focusGrid();
}

void MainWindow::reapplyModes() {
    SetDrawMode(drawMode_);
    SetStitchType(stitchType_);
    SetCurrentColour(currentColour_);
}

void MainWindow::ResetDesignGrid() {
    const int16_t mode = drawMode_, type = stitchType_, colour = currentColour_;
    // A box or selection belongs to the design being replaced: it goes
    // unwritten, never into the new one.
    if (editBox_) editBox_->forget();
    if (lineTools_) lineTools_->forget();
    LoadOptions();
    const Options& o = options();
    app_.pattern->Initialize(100, 100, o.PatternClothCountX, o.PatternClothCountY);
    action(Cmd::EditUndo)->setEnabled(false);
    action(Cmd::EditRedo)->setEnabled(false);
    initializeDesignGrid();
    SetDrawMode(mode);
    SetStitchType(type);
    SetCurrentColour(colour);
}

}  // namespace gemo
