// The design grid window's Edit commands on the edit box (Cut, Copy, Paste,
// Select All, Erase, Copy To, Paste From, Flip and Rotate), zoom to area and
// cut-line generation.
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>
#include <optional>
#include <vector>

#include "app/AppContext.h"
#include "app/BusyPointer.h"
#include "editing/BlockPattern.h"
#include "editing/BlockTransform.h"
#include "editing/BuildCutsDialog.h"
#include "editing/EditBox.h"
#include "grid/ExportPicture.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowFileDialogs.h"
#include "model/Messages.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

namespace {

// Other programs get the block as a picture; a huge block is scaled down to
// stay a picture they can take.
void putPictureOnClipboard(const Pattern& block, GridGeometry& geometry) {
    // Qt gives no clipboard without a usable platform. In that case nothing is put on it, and the
    // callers have already set the window's own clipboard.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    constexpr int kMaxSide = 4000;
    ExportRequest request;
    request.zoom = 100;
    const QSize full = ExportPictureSize(block, geometry, request);
    const int side = std::max(full.width(), full.height());
    // The zoom is cut in proportion to the longest side. For a full size of 10000 by 3000 pixels,
    // side is 10000 and zoom becomes 100 * 4000 / 10000 = 40. std::max keeps the zoom at 1 once
    // side passes 400000, where the integer division would give 0.
    if (side > kMaxSide) request.zoom = std::max(1, 100 * kMaxSide / side);
    const QImage picture = RenderExportPicture(block, geometry, request);
    // A picture that fails to render leaves the system clipboard as it was.
    if (!picture.isNull()) clipboard->setImage(picture);
}

}  // namespace

// Box commands are enabled only while a box exists, and Paste only while the window's clipboard
// holds a block. The toolbar buttons follow them. Then a submenu is enabled only if one of its
// non-separator items is enabled, so this must run after any change to those items.
void MainWindow::UpdateEditCommands() {
    const bool box = editBox_->exists();
    const bool clip = editBox_->clipboard() != nullptr;
    for (Cmd id : {Cmd::EditCut, Cmd::EditCopy, Cmd::EditErase, Cmd::EditCopyTo, Cmd::FlipHorizontal,
                   Cmd::FlipVertical, Cmd::Rotate90, Cmd::Rotate270, Cmd::Rotate180, Cmd::EditCropToBox})
        if (QAction* a = action(id)) a->setEnabled(box);
    if (QAction* a = action(Cmd::EditPaste)) a->setEnabled(clip);
    if (QAction* b = toolButton(QStringLiteral("Cut"))) b->setEnabled(box);
    if (QAction* b = toolButton(QStringLiteral("Copy"))) b->setEnabled(box);
    if (QAction* b = toolButton(QStringLiteral("Paste"))) b->setEnabled(clip);
    for (QMenu* sub : subMenus_) {
        const QList<QAction*> items = sub->actions();
        sub->menuAction()->setEnabled(
            std::any_of(items.begin(), items.end(), [](QAction* a) { return !a->isSeparator() && a->isEnabled(); }));
    }
}

// Shows the move pointer inside the box and the cross elsewhere.
void MainWindow::setEditBoxPointer(bool insideBox) { setGridPointer(insideBox ? Qt::SizeAllCursor : Qt::CrossCursor); }

void MainWindow::editCut() {
    EditBox& box = *editBox_;
    if (!box.exists()) return;
    // The whole cut is one snapshot step, so a single undo brings back the erased area.
    app_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kCut);
    // The block goes on the clipboard before its area is erased and the box ended.
    box.setClipboard(box.block());
    box.HideBox();
    box.EraseArea(box.box());
    box.EndBox(true);
    // Purging comes before CommitUndo, so the committed step holds the design without the deleted
    // stitches.
    app_.pattern->PurgeDeletedStitches();
    app_.undo->CommitUndo();
    refreshUndoItem();
    // The system clipboard is set only when the window's clipboard holds a block.
    if (box.clipboard()) putPictureOnClipboard(*box.clipboard(), geometry_);
    UpdateEditCommands();
}

// Copying changes no design, so no undo step is opened.
void MainWindow::editCopy() {
    EditBox& box = *editBox_;
    if (!box.exists()) return;
    box.setClipboard(box.block());
    UpdateEditCommands();
    if (box.clipboard()) putPictureOnClipboard(*box.clipboard(), geometry_);
}

void MainWindow::editPaste() {
    // The resize and palette merge that PasteBlock may do fall in this one step.
    app_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kPaste);
    PasteBlock();
    app_.undo->CommitUndo();
    refreshUndoItem();
}

void MainWindow::PasteBlock() {
    EditBox& box = *editBox_;
    const std::shared_ptr<Pattern> clip = box.clipboard();
    if (!clip) return;
    // An existing box is ended first, so its block is settled before the pasted one floats.
    if (box.exists()) box.EndBox(true);
    Pattern& pattern = *app_.pattern;
    const int16_t w = clip->GetPatternWidth(), h = clip->GetPatternHeight();
    // Worked example: a 100 by 80 design with a 120 by 50 clip asks the question. Yes resizes to
    // 120 by 80 and keeps the cloth counts. No keeps the size, and the box still takes the clip's
    // full size.
    if (w > pattern.GetPatternWidth() || h > pattern.GetPatternHeight()) {
        const MsgAnswer answer = messages().show(
            "The Copied pattern is larger than your current pattern.\n"
            "Do you wish to increase the size of the current pattern?",
            "", MsgIcon::Question, MsgButtons::YesNo);
        if (answer == MsgAnswer::Yes) {
            pattern.Resize(std::max(w, pattern.GetPatternWidth()), std::max(h, pattern.GetPatternHeight()),
                           pattern.GetPatternClothCountX(), pattern.GetPatternClothCountY());
            pattern.SetChanged(true);
            DrawRulers();
            LayoutMainWindow();
            grid_->picGrid->repaintAll();
        }
    }
    SetDrawMode(DRAWMODE_EDITBOX);
    box.setMoveKind(EditBox::MOVE_PASTED);
    box.setBlock(clip);
    // The box starts at the first visible square, or at 1 on an axis whose scroll bar is disabled.
    const auto col = static_cast<int16_t>(grid_->hsbGrid->isEnabled() ? geometry_.firstVisibleCol() : 1);
    const auto row = static_cast<int16_t>(grid_->vsbGrid->isEnabled() ? geometry_.firstVisibleRow() : 1);
    box.StartSelection(col, row);
    box.SetBoxSize(w, h);
    box.setMoved();
    box.ShowBox();
    // The palette is merged before refreshBlock and DrawPaletteStrip, so both show the merged
    // colours.
    MergeBlockPalette(*clip, pattern);
    box.refreshBlock();
    DrawPaletteStrip();
    UpdateEditCommands();
}

void MainWindow::editSelectAll() {
    BusyPointer busy;
    EditBox& box = *editBox_;
    SetDrawMode(DRAWMODE_EDITBOX);
    // The box spans the whole design from square (1,1). No undo step is opened for selecting.
    box.StartSelection(1, 1);
    box.SetBoxSize(app_.pattern->GetPatternWidth(), app_.pattern->GetPatternHeight());
    box.LiftBlock();
    box.RemoveOutline();
    box.ShowBox();
    box.rememberBox();
    UpdateEditCommands();
}

void MainWindow::editErase() {
    EditBox& box = *editBox_;
    if (!box.exists()) return;
    // The rectangle is copied before EndBox, since the box is gone afterwards.
    const BoxRect rect = box.box();
    box.EndBox(true);
    // The step begins after EndBox, so the snapshot includes what EndBox wrote.
    app_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kErase);
    box.EraseArea(rect);
    app_.pattern->PurgeDeletedStitches();
    app_.undo->CommitUndo();
    refreshUndoItem();
}

void MainWindow::editCopyTo() {
    EditBox& box = *editBox_;
    // Only the block in the box is saved, not the whole design.
    if (!box.exists() || !box.block()) return;
    const QString path = dialogs_->copyTo();
    if (path.isEmpty()) return;
    std::string failure;
    int result;
    {
        BusyPointer busy;
        // The busy pointer ends with the save, before any failure message is shown.
        result = box.block()->Save(path.toStdString(), &failure);
    }
    if (result != 0) showSaveFailure(result, failure, path.toStdString());
}

void MainWindow::editPasteFrom() {
    // The step opens once there is something to paste: a cancelled dialog or
    // a file that does not load leaves the previous step to undo.
    const QString path = dialogs_->pasteFrom();
    if (path.isEmpty()) return;
    // A new clipboard object: the old one may be the block floating in the
    // box, which must not change under it.
    auto clip = std::make_shared<Pattern>();
    int32_t result;
    {
        BusyPointer busy;
        result = clip->Load(path.toStdString());
    }
    // On a load error the clipboard stays as it was and no undo step is opened.
    if (result != 0) {
        showWarning("Error " + std::to_string(result) + " loading " + path.toStdString());
        return;
    }
    editBox_->setClipboard(clip);
    UpdateEditCommands();
    app_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kPasteFrom);
    PasteBlock();
    app_.undo->CommitUndo();
    refreshUndoItem();
}

void MainWindow::flipOrRotate(int16_t kind) {
    EditBox& box = *editBox_;
    if (!box.exists() || !box.block()) return;
    // The new block has the new box's size; quarter turns re-place the box.
    // It is made first: nothing it is made from changes below.
    const BoxRect next = TransformedBox(box.box(), kind);
    std::shared_ptr<Pattern> turned = TransformBlock(*box.block(), kind, next.width(), next.height(), *app_.pattern);
    // Kinds from FLIP_VERTICAL upward are named Flip, and the rest Rotate.
    const char* name = kind >= FLIP_VERTICAL ? undo_names::kFlip : undo_names::kRotate;
    // The whole design turned is turned back by undo, without a copy of it.
    if (std::optional<std::vector<StitchPatch>> patches = WholeDesignTurnPatches(
            *app_.pattern, *box.block(), box.floatsUnwritten(), box.box(), kind, *turned)) {
        app_.undo->BeginTransformUndo(name, InverseTransform(kind), std::move(*patches));
        // Every square changes: the grid is drawn once, as it is at the end,
        // instead of for each step below.
        grid_->picGrid->repaintAll();
    } else {
        app_.undo->BeginUndo(UNDO_SNAPSHOT, name);
    }
    box.rememberBox();
    box.HideBox();
    // The area under the box is erased only on the first transform. Later ones turn a block
    // already lifted.
    if (!box.transformed()) box.EraseArea(box.box());
    // The box is re-placed only when the transform changes its rectangle, as a quarter turn of a
    // non-square box does.
    if (next != box.box()) {
        box.StartSelection(next.Left, next.Top);
        box.SetBoxSize(next.width(), next.height());
    }
    box.setTransformed();
    box.setMoved();
    box.setBlock(std::move(turned));
    // Only the squares of the new box are repainted here.
    grid_->picGrid->repaintSquares(true, {next.Left, next.Top, next.Right, next.Bottom});
    box.rememberBox();
    box.ShowBox();
    app_.pattern->PurgeDeletedStitches();
    app_.undo->CommitUndo();
    refreshUndoItem();
    UpdateEditCommands();
}

void MainWindow::zoomToBox() {
    EditBox& box = *editBox_;
    if (!box.exists()) return;
    const BoxRect r = box.box();
    // The rectangle is read before the box ends; the zoom fits that rectangle into the grid's
    // room.
    box.EndBox(false);
    const QSizeF room = grid_->fitRoomTwips();
    const int zoom = geometry_.FitZoomFor(r.Left, r.Top, r.Right, r.Bottom, room.width(), room.height());
    // The grid stays hidden through zoom, layout and scrolling, so the in-between states are not
    // drawn.
    grid_->picGrid->hide();
    RestoreDrawMode();
    SetZoom(zoom);
    DrawRulers();
    LayoutMainWindow();
    // The corner is clamped to the scroll bars' ranges, so a box near the far edge scrolls only as
    // far as allowed.
    const int col = std::clamp<int>(r.Left, grid_->hsbGrid->minimum(), grid_->hsbGrid->maximum());
    const int row = std::clamp<int>(r.Top, grid_->vsbGrid->minimum(), grid_->vsbGrid->maximum());
    ScrollGridTo(col, row, true);
    grid_->picGrid->show();
}

void MainWindow::generateCutLines() {
    Pattern& pattern = *app_.pattern;
    // The question is asked only when cut lines exist. Declining returns before any undo step
    // opens.
    if (pattern.GetAutoOutlineCount() > 0 &&
        messages().show("This will clear all of your currently defined cut lines.\r\n\r\n"
                        "Are you sure you wish to continue?",
                        "", MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    app_.undo->BeginUndo(UNDO_SNAPSHOT, undo_names::kGenerateCutLines);
    {
        // The dialog is scoped, so it is destroyed before the repaint and the commit.
        BuildCutsDialog dialog(pattern, buildCutsDelay_, this);
        dialog.exec();
    }
    grid_->picGrid->repaintAll();
    app_.undo->CommitUndo();
    refreshUndoItem();
}

}  // namespace gemo
