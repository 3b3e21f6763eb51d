#pragma once
// Straight lines, rectangles and ellipses (draw modes 20, 21 and 22): a drag
// from one square to another shows the shape as a rubber band and lays it
// on release in the current stitch type and colour, as one undo step named
// after the shape. Shift makes a rectangle square, an ellipse round and a
// line horizontal, vertical or 45 degrees. Rectangles and ellipses are
// outlines or filled, as chosen for all of them; mirror mode places a
// mirror image of every stitch.
#include <QPainter>
#include <cstdint>

#include "editing/GridTool.h"
#include "editing/Shapes.h"

namespace gemo {

class ToolHost;
class MirrorMode;
class Pattern;
class UndoManager;

namespace undo_names {
inline constexpr const char* kRectangle = "Rectangle";
inline constexpr const char* kEllipse = "Ellipse";
}  // namespace undo_names

class ShapeTool final : public GridTool {
public:
    ShapeTool(ToolHost& host, Pattern& pattern, UndoManager& undo, MirrorMode& mirror, ShapeKind kind);

    void press(const GridMouse& m) override;
    void move(const GridMouse& m) override;
    void release(const GridMouse& m) override;

    ShapeKind kind() const { return kind_; }
    // Rectangles and ellipses: filled, or outlines only.
    void setFilled(bool filled) { filled_ = filled; }
    bool filled() const { return filled_; }
    // The rubber band once more after a repaint (the painter inverts).
    void RedrawOverlays(QPainter& p);
    // A change of draw mode: the band goes, nothing is laid.
    void reset();
    // Another design: the band is dropped without touching the grid.
    void forget() { active_ = shown_ = false; }

private:
    // The band from the pressed square to `to`, replacing the one shown.
    void showBand(Square to);
    void hideBand();
    void drawBand(QPainter& p, Square to) const;
    Square endFor(const GridMouse& m) const;

    ToolHost& host_;
    Pattern& pattern_;
    UndoManager& undo_;
    MirrorMode& mirror_;
    ShapeKind kind_;
    bool filled_ = false;
    bool active_ = false;  // a drag is in progress
    bool shown_ = false;   // the band is drawn
    Square from_, to_;
    int16_t zone_ = 5;
};

}  // namespace gemo
