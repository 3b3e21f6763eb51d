#pragma once
// The edit box (draw mode 3): a rectangle of squares dragged with the rubber
// band, whose stitches are lifted at once into a block pattern that floats
// over the grid. The box can be dragged elsewhere, and the block is written
// back when the box ends. The clipboard is a block pattern too; after Copy,
// Cut or Paste block and clipboard are the same object.
//
// The outline inverts the pixels under it; the floating block is drawn over
// the grid with its cloth left transparent. Both are overlays of the grid
// surface: every repaint of the squares under them draws them again.
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <memory>
#include <optional>

#include "editing/BlockPattern.h"

namespace gemo {

class ToolHost;
class Pattern;

class EditBox {
public:
    // What the floating block holds.
    enum MoveKind : int16_t { MOVE_NONE = 0, MOVE_LIFTED = 1, MOVE_PASTED = 2 };

    EditBox(ToolHost& host, Pattern& pattern);

    bool exists() const { return exists_; }
    const BoxRect& box() const { return box_; }
    bool shown() const { return shown_; }
    bool moveInProgress() const { return moveInProgress_; }
    bool moved() const { return moved_; }
    bool transformed() const { return transformed_; }
    int16_t moveKind() const { return moveKind_; }
    // A block floats over the design unwritten (pasted, flipped, rotated):
    // the design alone is not what the screen shows.
    // While a lifted block is dragged the design still holds it where it was.
    bool floatsUnwritten() const {
        return exists_ && moved_ && block_ && (!moveInProgress_ || moveKind_ == MOVE_PASTED || transformed_);
    }
    const std::shared_ptr<Pattern>& block() const { return block_; }
    const std::shared_ptr<Pattern>& clipboard() const { return clipboard_; }
    void setClipboard(std::shared_ptr<Pattern> pattern) { clipboard_ = std::move(pattern); }
    // The selection rectangle remembered after a selection, Select All and a
    // flip or rotate: where lifted content came from.
    const BoxRect& remembered() const { return remembered_; }
    void rememberBox() { remembered_ = box_; }

    void StartSelection(int16_t x, int16_t y);
    void UpdateSelection(int16_t x, int16_t y);
    void SetBoxSize(int16_t w, int16_t h);
    bool IsInsideBox(int16_t x, int16_t y) const { return exists_ && box_.contains(x, y); }
    void BeginBoxMove(int16_t x, int16_t y);
    void MoveBox(int16_t x, int16_t y);
    void ShowBox();
    void HideBox();
    // Takes the rubber band's outline off the grid.
    void RemoveOutline();
    void EndBox(bool drop);
    // A new block from the box's squares of the design (own colours, or the
    // given palette entry for every stitch).
    void LiftBlock(std::optional<uint8_t> colour = std::nullopt);
    // A new box at (x, y) the size of `other`, holding its stitches.
    void LiftBlockFrom(const Pattern& other, int16_t x, int16_t y, std::optional<uint8_t> colour = std::nullopt);
    void DropBlock();
    // Erases the design's stitches inside the rectangle and repaints around it.
    void EraseArea(const BoxRect& rect, bool repaint = true);
    // The block a paste or a transform made; it floats until the box ends.
    void setBlock(std::shared_ptr<Pattern> block) { block_ = std::move(block); }
    void setMoveKind(int16_t kind) { moveKind_ = kind; }
    void setMoved() { moved_ = true; }
    void setTransformed() { transformed_ = true; }

    // Draws the block and the outline once more (the painter inverts; the
    // block is painted over).
    void RedrawOverlays(QPainter& p);
    // Another design: the box goes without touching the grid.
    void forget();
    // Draws the block anew (its stitches or palette changed).
    void refreshBlock();

private:
    // The outline in grid surface pixels, and the pixels it and the block cover.
    QRect outlinePixels(const BoxRect& r) const;
    int outlineWidth() const;
    QRect coveredPixels(const BoxRect& r) const;
    void invertOutline(const BoxRect& r);
    void drawBlock(QPainter& p);
    void repaintPixels(const QRect& r);

    ToolHost& host_;
    Pattern& pattern_;
    bool exists_ = false;
    BoxRect box_;
    bool shown_ = false;         // the outline (and with blockShown_ the block) is on the grid
    bool blockShown_ = false;
    int16_t anchorX_ = 0, anchorY_ = 0;
    bool moveInProgress_ = false;
    int16_t lastX_ = 0, lastY_ = 0;
    bool moved_ = false;
    bool transformed_ = false;
    int16_t moveKind_ = MOVE_NONE;
    BoxRect remembered_;
    std::shared_ptr<Pattern> block_;
    std::shared_ptr<Pattern> clipboard_;
};

}  // namespace gemo
