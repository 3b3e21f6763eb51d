/*
 * Keeps the edit box's selection rectangle on the design grid and the block lifted from it, and
 * draws both. A bare outline being dragged out is inverted straight onto the grid, so a second
 * inversion of the same rectangle erases it. Once ShowBox is called, outline and block are painted
 * by RedrawOverlays whenever their area is repainted. The flags shown_ and blockShown_ decide
 * which of the two ways HideBox and UpdateSelection take, and EndBox drops the block only if
 * MoveBox really shifted it.
 */
#include "editing/EditBox.h"

#include <QCursor>
#include <algorithm>

#include "app/BusyPointer.h"
#include "editing/FloatingBlockDrawing.h"
#include "grid/GridGeometry.h"
#include "grid/GridView.h"
#include "editing/ToolHost.h"
#include "model/Pattern.h"

namespace gemo {


EditBox::EditBox(ToolHost& host, Pattern& pattern) : host_(host), pattern_(pattern) {}

// ---------------------------------------------------------------- pixels

int EditBox::outlineWidth() const { return host_.gridGeometry().BoldGridLineWidth() + 2; }

// Runs from the top-left corner of the Left/Top square to the bottom-right corner of the
// Right/Bottom square, converted from twips to screen pixels.
QRect EditBox::outlinePixels(const BoxRect& r) const {
    GridGeometry& g = host_.gridGeometry();
    const DeviceInfo device = g.screenDevice();
    const TwipsPoint a = g.GridPointXY(r.Left, r.Top, GP_TOPLEFT, 0, 0, device);
    const TwipsPoint b = g.GridPointXY(r.Right, r.Bottom, GP_BOTTOMRIGHT, 0, 0, device);
    return QRect(QPoint(TwipsToPixels(a.x, device.tppX), TwipsToPixels(a.y, device.tppY)),
                 QPoint(TwipsToPixels(b.x, device.tppX), TwipsToPixels(b.y, device.tppY)));
}

QRect EditBox::coveredPixels(const BoxRect& r) const {
    // The pen straddles the outline, and knots and glyphs of the edge squares
    // reach a little past it.
    const int m = outlineWidth() + 2;
    const QRect o = outlinePixels(r);
    // Square width in pixels, at least 1. With a bold line of 2 the outline is 4 wide and m is 6;
    // with 20-pixel squares each side then grows by 6 + 10 = 16 pixels.
    const int sq = std::max(1, static_cast<int>(host_.gridGeometry().SquareWidthTwips() / host_.gridGeometry().screenTppX()));
    return o.adjusted(-m - sq / 2, -m - sq / 2, m + sq / 2, m + sq / 2);
}

void EditBox::repaintPixels(const QRect& r) { host_.gridView()->picGrid->repaintPixels(r); }

void EditBox::invertOutline(const BoxRect& r) {
    const QRect o = outlinePixels(r);
    const int w = outlineWidth();
    host_.gridView()->picGrid->invertNow([&](QPainter& p) {
        p.setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(o);
    });
}

// The painted way, used only while shown_: the block is drawn first, so the outline stays on top
// of it.
void EditBox::RedrawOverlays(QPainter& p) {
    if (!shown_) return;
    if (blockShown_) drawBlock(p);
    p.setPen(QPen(Qt::white, outlineWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(outlinePixels(box_));
}

void EditBox::drawBlock(QPainter& p) {
    if (!block_) return;
    // An empty rectangle stands for no clipping.
    const QRect clip = p.hasClipping() ? p.clipBoundingRect().toAlignedRect() : QRect();
    DrawFloatingBlock(p, *block_, box_, host_.gridGeometry(), clip);
}

// ---------------------------------------------------------------- states

void EditBox::StartSelection(int16_t x, int16_t y) {
    HideBox();
    box_ = {x, y, x, y};
    exists_ = true;
    moveInProgress_ = false;
    anchorX_ = x, anchorY_ = y;
}

void EditBox::UpdateSelection(int16_t x, int16_t y) {
    // A painted outline cannot be erased by inverting, so the whole painted box is hidden first.
    if (shown_ && blockShown_) HideBox();
    if (shown_) invertOutline(box_);
    // Normalised against the anchor: an anchor at (5,5) and a point at (2,8) give {2,5,5,8}.
    box_ = {std::min(anchorX_, x), std::min(anchorY_, y), std::max(anchorX_, x), std::max(anchorY_, y)};
    invertOutline(box_);
    shown_ = true;
}

void EditBox::SetBoxSize(int16_t w, int16_t h) {
    if (!exists_) return;
    // Sizes count squares inclusively: w = 3 from Left 4 gives Right 6.
    box_.Right = static_cast<int16_t>(box_.Left + w - 1);
    box_.Bottom = static_cast<int16_t>(box_.Top + h - 1);
}

void EditBox::BeginBoxMove(int16_t x, int16_t y) {
    moveInProgress_ = true;
    lastX_ = x, lastY_ = y;
    // Keeps any move kind already set and only fills in MOVE_LIFTED when there is none.
    if (moveKind_ == MOVE_NONE) moveKind_ = MOVE_LIFTED;
}

void EditBox::MoveBox(int16_t x, int16_t y) {
    if (!shown_) return;
    const int width = pattern_.GetPatternWidth(), height = pattern_.GetPatternHeight();
    int dx = x - lastX_, dy = y - lastY_;
    // Clamps the step so the box stays within 1..width and 1..height. With width 50, Right 48 and
    // dx 5, dx becomes 2.
    if (box_.Right + dx > width) dx = width - box_.Right;
    if (box_.Left + dx < 1) dx = 1 - box_.Left;
    if (box_.Bottom + dy > height) dy = height - box_.Bottom;
    if (box_.Top + dy < 1) dy = 1 - box_.Top;
    // No shift leaves moved_ unchanged and skips the repaint.
    if (dx == 0 && dy == 0) return;
    const QRect before = coveredPixels(box_);
    // The last point advances only by the clamped step, so later moves are measured from where the
    // box actually stopped.
    lastX_ = static_cast<int16_t>(lastX_ + dx), lastY_ = static_cast<int16_t>(lastY_ + dy);
    box_ = {static_cast<int16_t>(box_.Left + dx), static_cast<int16_t>(box_.Top + dy),
            static_cast<int16_t>(box_.Right + dx), static_cast<int16_t>(box_.Bottom + dy)};
    moved_ = true;
    // Old and new places in one pass when they overlap, so nothing flickers.
    const QRect after = coveredPixels(box_);
    if (before.intersects(after)) {
        repaintPixels(before | after);
    } else {
        repaintPixels(before);
        repaintPixels(after);
    }
}

void EditBox::ShowBox() {
    if (shown_) return;
    // Both flags are set before the repaint so that RedrawOverlays draws the box during it.
    shown_ = blockShown_ = true;
    repaintPixels(coveredPixels(box_));
}

void EditBox::HideBox() {
    if (!shown_) return;
    // A bare outline is erased by inverting it again; a painted box is erased by clearing the
    // flags and repainting its area.
    if (!blockShown_) {
        invertOutline(box_);
        shown_ = false;
        return;
    }
    shown_ = blockShown_ = false;
    repaintPixels(coveredPixels(box_));
}

void EditBox::RemoveOutline() {
    // Acts only on an inverted outline and leaves a painted box untouched.
    if (!shown_ || blockShown_) return;
    invertOutline(box_);
    shown_ = false;
}

void EditBox::refreshBlock() {
    if (shown_ && blockShown_) repaintPixels(coveredPixels(box_));
}

void EditBox::EndBox(bool drop) {
    HideBox();
    // DropBlock needs exists_, so the flags are cleared only after it has run.
    if (moved_ && drop) DropBlock();
    moveKind_ = MOVE_NONE;
    moveInProgress_ = exists_ = moved_ = transformed_ = false;
    host_.UpdateEditCommands();
}

// Clears the state like EndBox but without repainting or dropping anything.
void EditBox::forget() {
    shown_ = blockShown_ = false;
    moveKind_ = MOVE_NONE;
    moveInProgress_ = exists_ = moved_ = transformed_ = false;
    host_.UpdateEditCommands();
}

// ---------------------------------------------------------------- content

void EditBox::LiftBlock(std::optional<uint8_t> colour) {
    if (!exists_) return;
    BusyPointer busy;
    block_ = gemo::LiftBlock(pattern_, box_, pattern_, colour);
}

void EditBox::LiftBlockFrom(const Pattern& other, int16_t x, int16_t y, std::optional<uint8_t> colour) {
    // Finishes and drops any current box, then opens a new box at (x,y) sized to the other
    // pattern's whole grid.
    EndBox(true);
    StartSelection(x, y);
    SetBoxSize(other.GetPatternWidth(), other.GetPatternHeight());
    BusyPointer busy;
    block_ = gemo::LiftBlock(other, {1, 1, other.GetPatternWidth(), other.GetPatternHeight()}, pattern_, colour);
}

void EditBox::DropBlock() {
    if (!exists_ || !block_) return;
    gemo::DropBlock(*block_, pattern_, box_.Left, box_.Top);
    host_.gridView()->picGrid->repaintSquares(true, {box_.Left, box_.Top, box_.Right, box_.Bottom});
}

void EditBox::EraseArea(const BoxRect& rect, bool repaint) {
    // Repaints the rectangle that EraseArea returns rather than the one passed in.
    const BoxRect around = gemo::EraseArea(pattern_, rect);
    if (repaint) host_.gridView()->picGrid->repaintSquares(true, {around.Left, around.Top, around.Right, around.Bottom});
}

}  // namespace gemo
