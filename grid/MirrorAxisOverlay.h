#pragma once
// The mirror axis on the grid: a thin dashed line through the middle of the
// axis square while mirror mode is on, so a right click visibly moves it.
// Like the other overlays it inverts the pixels under it; unlike them it
// stays while stitches are drawn, so the grid surface takes it away and puts
// it back around everything it draws in place.
#include <QPainter>
#include <cstdint>

namespace gemo {

class GridGeometry;
class GridSurface;
class MirrorMode;

class MirrorAxisOverlay {
public:
    MirrorAxisOverlay(const MirrorMode& mode, GridSurface& surface, GridGeometry& geometry);

    // Brings the line on the grid in line with the mirror mode: the old one
    // goes, the new one is drawn.
    void sync();
    // Draws the line as shown now (the painter inverts; grid surface pixels).
    void draw(QPainter& p) const;
    bool shown() const { return shown_.on; }

private:
    struct Axis {
        bool on = false;
        int16_t kind = 0;
        int32_t column = 0, row = 0;
        bool operator==(const Axis&) const = default;
    };
    Axis wanted() const;
    void drawAxis(QPainter& p, const Axis& axis) const;

    const MirrorMode& mode_;
    GridSurface& surface_;
    GridGeometry& geometry_;
    Axis shown_;
};

}  // namespace gemo
