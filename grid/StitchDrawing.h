#pragma once
// Stitch glyphs on any surface: tent and back stitches and Gobelin stitches as
// straight lines between the GP points they store, French knots as filled
// ellipses one square across, in yarn colour, gray scale or black; or each
// stitch as its palette entry's symbol (grid/SymbolDrawing.h).
#include <QColor>
#include <QLine>
#include <QPen>
#include <QRect>
#include <cstdint>
#include <vector>

#include "grid/DrawTarget.h"

namespace gemo {

class DrawSurface;
class GridGeometry;
class Pattern;
struct StitchRecord;

// What every glyph of one pass shares.
struct StitchStyle {
    int16_t colourMode = 1;
    double scale = 1;
    int32_t shiftX = 0, shiftY = 0;  // twips: the normal grid-line width, halved later
    int16_t penWidth = 1;            // pixels; 1 or less draws the thinnest pen
    bool outline = false;            // printer option: a black rim under each glyph
};
StitchStyle StitchStyleFor(const DrawSurface& surface, const Pattern& pattern, const GridGeometry& geometry);

// Keeps what many DrawStitch calls of one pass share (pen width, shift,
// colour mode) and the pen of the last colour, so the pen changes only when
// the colour does. Restores the painter's pen and brush when it ends.
//
// On printed pages the batch also gathers the straight strokes of stitches
// that follow one another in one colour and draws them together: the black
// rims of the run, then the run's stitches, with one pen change each instead
// of two a stitch (every pen change is written into the page). A stroke
// joins the run only while it keeps clear of every stroke in it (more than a
// rim's width and 1/100 inch apart), so no stitch's rim can land on an earlier
// stitch's colour and the page looks exactly as if each stitch were drawn in
// turn. Each stroke stays a stroke of its own: one path of many strokes is
// shaded differently at its edges by some PDF viewers. Everything else drawn
// through the batch (knots, symbols) first draws what is waiting; the rest is
// drawn when the batch ends or `flush` is called.
class StitchBatch {
public:
    explicit StitchBatch(DrawSurface& surface);
    ~StitchBatch();
    StitchBatch(const StitchBatch&) = delete;
    StitchBatch& operator=(const StitchBatch&) = delete;
    // Forgets the pen and the shared values (the reset flag of a batch).
    void reset();

    DrawSurface& surface() { return surface_; }
    // The pass's shared values, worked out on first use.
    const StitchStyle& style(const Pattern& pattern, const GridGeometry& geometry);
    const StitchStyle& style() const { return style_; }
    // The painter's pen was changed behind the batch's back.
    void forgetPen() { penValid_ = false; }
    // Selects the stitch pen of this width and colour unless it is selected.
    void selectPen(QRgb colour, int width);

    // Whether straight strokes are gathered (printed pages drawn through the
    // painter).
    bool gathersLines() const { return gather_; }
    // Adds a stitch's straight stroke in the pass's pen (with its rim when the
    // style has outlines), drawing what waits first when it cannot join.
    void addLine(const QLine& line, QRgb colour);
    // Draws the strokes that wait.
    void flush();

private:
    bool joins(const QLine& line, QRgb colour) const;

    DrawSurface& surface_;
    bool styleValid_ = false;
    StitchStyle style_;
    bool penValid_ = false;
    QRgb colour_ = 0;
    int width_ = 0;
    bool gather_ = false;
    double reach_ = 0;  // pixels two gathered strokes' middle lines stay apart
    QRgb runColour_ = 0;
    std::vector<QLine> run_;
    QRect runBounds_;
};

// Draws stitch `index` (1-based) of the pattern. Offsets are twips added to
// every position. Nothing is drawn for an index <= 0, a deleted stitch or
// colour mode -1.
void DrawStitch(int32_t index, DrawSurface& surface, const Pattern& pattern, GridGeometry& geometry,
                int32_t xOffset = 0, int32_t yOffset = 0, StitchBatch* batch = nullptr);

// Draws a record that has left the pattern in the surface's back colour, with
// the screen's stitch pen and no outline, so the glyph disappears at once.
void EraseStitchGlyph(const StitchRecord& record, DrawSurface& surface, const Pattern& pattern,
                      GridGeometry& geometry, int32_t xOffset = 0, int32_t yOffset = 0);

// The stitch colour for a target's colour mode; invalid for mode -1.
QColor StitchColour(const Pattern& pattern, uint8_t palIndex, int16_t colourMode);
// The colour mode the target uses: 1 yarn, 2 gray scale, 3 black, 4 symbols
// (kSymbolsColourMode), -1 none.
int16_t ColourModeFor(DrawTarget target, const GridGeometry& geometry);

}  // namespace gemo
