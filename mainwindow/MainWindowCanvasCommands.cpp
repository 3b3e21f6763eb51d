// The design grid window's commands on the whole canvas and its colours:
// Edit -> "Replace Color ...", "Canvas Size ...", "Crop to Stitches" and
// "Crop to Edit Box". Each is one whole-design undo step.
#include <algorithm>
#include <optional>
#include <string>

#include "app/AnsiText.h"
#include "app/AppContext.h"
#include "app/BusyPointer.h"
#include "editing/CanvasEdit.h"
#include "editing/EditBox.h"
#include "editing/LineToolState.h"
#include "grid/GridView.h"
#include "mainwindow/CanvasDialogs.h"
#include "mainwindow/MainWindow.h"
#include "model/Messages.h"
#include "model/Pattern.h"
#include "model/Undo.h"
#include "palette/ModalHooks.h"

namespace gemo {

namespace {

constexpr const char* kReplaceColorStep = "Replace Color";
constexpr const char* kSwapColorsStep = "Swap Colors";
constexpr const char* kCanvasSizeStep = "Canvas Size";
constexpr const char* kCropStep = "Crop";
constexpr const char* kCanvasTitle = "Canvas Size";

// Lines of stitches listed by the question before a change; the rest are summed up.
constexpr size_t kListedLosses = 12;

std::string plural(int32_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The question asked before a change of the canvas removes anything.
std::string lossQuestion(const Pattern& pattern, const CanvasPlan& plan) {
    std::string text = "The canvas will be " + std::to_string(plan.width) + " x " + std::to_string(plan.height) +
                       " squares.";
    if (plan.lostTotal > 0) {
        text += " These stitches fall outside it and will be removed:\n";
        for (size_t i = 0; i < plan.lost.size() && i < kListedLosses; ++i) {
            const LostStitches& l = plan.lost[i];
            text += "\n" + std::to_string(l.count) + " " + StitchKindName(l.kind, l.count) + " in color " +
                    std::to_string(l.colour);
            const std::string name = fromAnsi(pattern.Pal.GetFlossShortDesc(l.colour)).toStdString();
            if (!name.empty()) text += " (" + name + ")";
        }
        if (plan.lost.size() > kListedLosses) {
            int32_t rest = 0;
            for (size_t i = kListedLosses; i < plan.lost.size(); ++i) rest += plan.lost[i].count;
            text += "\n" + plural(rest, "other stitch", "other stitches");
        }
        text += "\n\n" + plural(plan.lostTotal, "stitch", "stitches") + " in all.";
    }
    if (plan.cutLinesRemoved > 0 || plan.cutLinesShortened > 0) {
        text += "\n\nCut lines beyond the edge: " + std::to_string(plan.cutLinesRemoved) + " removed, " +
                std::to_string(plan.cutLinesShortened) + " shortened.";
    }
    return text + "\n\nDo you want to change the canvas?";
}

}  // namespace

void MainWindow::buildCanvasCommands() {
    const QString replaceHint = QStringLiteral("Give every stitch of one palette color another, or swap two colors");
    const QString canvasHint =
        QStringLiteral("Add or remove rows and columns on any side of the canvas; the stitches move with their squares");
    action(Cmd::EditReplaceColor)->setStatusTip(replaceHint);
    action(Cmd::EditCanvasSize)->setStatusTip(canvasHint);
    action(Cmd::EditCropToStitches)
        ->setStatusTip(QStringLiteral("Cut the canvas down to the smallest rectangle that holds every stitch"));
    action(Cmd::EditCropToBox)->setStatusTip(QStringLiteral("Cut the canvas down to the edit box"));
    if (QAction* b = toolButton(QStringLiteral("REPLACECOLOR"))) b->setStatusTip(replaceHint);
    if (QAction* b = toolButton(QStringLiteral("CANVASSIZE"))) b->setStatusTip(canvasHint);
}

void MainWindow::replaceColour() {
    EditBox& box = *editBox_;
    std::optional<BoxRect> rect;
    if (box.exists()) rect = box.box();
    uint8_t from, to;
    bool swap;
    std::optional<BoxRect> within;
    {
        // The counts the dialog shows include a block floating unwritten.
        const std::unique_ptr<Pattern> seen = designAsSeen();
        ReplaceColourDialog dialog(seen ? *seen : *app_.pattern, currentColour_, rect, this);
        dialog.showHelp = [this](int context) { helpContents(context); };
        modalHooks().runDialog(dialog);
        if (dialog.action() == ReplaceColourDialog::Action::None) return;
        from = dialog.from(), to = dialog.to();
        swap = dialog.action() == ReplaceColourDialog::Action::Swap;
        within = dialog.within();
    }
    // A floating block is written first: its stitches are part of the design as seen.
    const bool reselect = rect && drawMode_ == DRAWMODE_EDITBOX;
    if (rect) box.EndBox(true);
    app_.undo->BeginUndo(UNDO_SNAPSHOT, swap ? kSwapColorsStep : kReplaceColorStep);
    int32_t changed;
    {
        BusyPointer busy;
        changed = ReplaceColour(*app_.pattern, from, to, swap, within);
    }
    // A step that changed no stitch leaves the history as it was.
    if (changed > 0) app_.undo->CommitUndo();
    else app_.undo->DiscardUndo();
    refreshUndoItem();
    grid_->picGrid->repaintAll();
    if (reselect) {
        // The box stays where it was, over the stitches as they are now.
        box.StartSelection(rect->Left, rect->Top);
        box.SetBoxSize(rect->width(), rect->height());
        box.LiftBlock();
        box.RemoveOutline();
        box.ShowBox();
        box.rememberBox();
    }
    UpdateEditCommands();
}

void MainWindow::canvasSize() {
    const Pattern& pattern = *app_.pattern;
    CanvasMargins margins;
    {
        CanvasSizeDialog dialog(pattern.GetPatternWidth(), pattern.GetPatternHeight(), this);
        dialog.showHelp = [this](int context) { helpContents(context); };
        modalHooks().runDialog(dialog);
        if (dialog.result() != QDialog::Accepted) return;
        margins = dialog.margins();
    }
    changeCanvas(margins, kCanvasSizeStep);
}

void MainWindow::cropToStitches() {
    // A floating block is written first: its stitches count.
    editBox_->EndBox(true);
    const std::optional<BoxRect> extent = StitchExtent(*app_.pattern);
    if (!extent) {
        messages().show("There are no stitches on the canvas to crop to.", kCanvasTitle, MsgIcon::Information,
                        MsgButtons::Ok);
        return;
    }
    changeCanvas(CropMargins(*app_.pattern, *extent), kCropStep);
}

void MainWindow::cropToEditBox() {
    EditBox& box = *editBox_;
    if (!box.exists()) return;
    const Pattern& pattern = *app_.pattern;
    // A pasted box may reach past the canvas; the canvas never grows here.
    BoxRect r = box.box();
    r.Left = std::max<int16_t>(r.Left, 1), r.Top = std::max<int16_t>(r.Top, 1);
    r.Right = std::min(r.Right, pattern.GetPatternWidth()), r.Bottom = std::min(r.Bottom, pattern.GetPatternHeight());
    if (r.Left > r.Right || r.Top > r.Bottom) return;
    changeCanvas(CropMargins(pattern, r), kCropStep);
}

void MainWindow::changeCanvas(const CanvasMargins& margins, const char* stepName) {
    // A floating block is written before the squares move.
    editBox_->EndBox(true);
    Pattern& pattern = *app_.pattern;
    const CanvasPlan plan = PlanCanvasChange(pattern, margins);
    if (plan.sizeRefused()) {
        messages().show("A design is " + std::to_string(kMinCanvasSide) + " to " + std::to_string(kMaxCanvasSide) +
                            " squares wide and high; this would make it " + std::to_string(plan.width) + " x " +
                            std::to_string(plan.height) + ".",
                        kCanvasTitle, MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    if (plan.dx == 0 && plan.dy == 0 && plan.width == pattern.GetPatternWidth() &&
        plan.height == pattern.GetPatternHeight())
        return;
    if (plan.losesAnything() &&
        messages().show(lossQuestion(pattern, plan), kCanvasTitle, MsgIcon::Question, MsgButtons::YesNo) !=
            MsgAnswer::Yes)
        return;
    // Selections point at squares that are about to move.
    lineTools_->forget();
    {
        BusyPointer busy;
        app_.undo->BeginUndo(UNDO_SNAPSHOT, stepName);
        ApplyCanvasChange(pattern, plan);
        app_.undo->CommitUndo();
    }
    refreshUndoItem();
    DrawRulers();
    LayoutMainWindow();
    grid_->picGrid->repaintAll();
    UpdateEditCommands();
}

}  // namespace gemo
