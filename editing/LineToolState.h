#pragma once
// What the Gobelin stitch and cut-line tools share: the drawing line that
// follows the pointer from an anchor, the selected Gobelin stitch and the
// selected cut line with their handles, and the operations on a selection.
// The line and the handles invert the pixels under them on the grid surface,
// so drawing them a second time removes them; every repaint of the grid
// draws the shown ones again.
//
// Selections are copies: every operation looks the item up in the design
// again by its squares, so a selection that an undo took away does nothing.
#include <QPainter>
#include <cstdint>

#include "model/StitchRecord.h"

namespace gemo {

class ToolHost;
class Pattern;
class UndoManager;

class LineToolState {
public:
    LineToolState(ToolHost& host, Pattern& pattern, UndoManager& undo);

    // --- The drawing line (screen target).
    struct Anchor {
        int16_t x = 0, y = 0, gp = 0;
    };
    void BeginDrawingLine(int16_t x, int16_t y, int16_t gp);
    void MoveDrawingLine(int16_t x, int16_t y, int16_t gp);
    void EndDrawingLine();
    bool lineActive() const { return lineActive_; }
    // The anchor while a line is active, else zeros.
    Anchor GetDrawingLineAnchor() const { return lineActive_ ? anchor_ : Anchor{}; }

    // --- Gobelin stitches.
    void SelectGobelinAt(int16_t x, int16_t y, int16_t gp);
    void DeselectGobelin();
    bool gobelinSelected() const { return gobelinSelected_; }
    const StitchRecord& selectedGobelin() const { return gobelin_; }
    bool IsOnSelectedGobelinEnd(int16_t x, int16_t y) const;
    // Deletes the selected stitch in an undo step of its own; an end drag
    // leaves the step open for the stitch its release makes.
    void EraseSelectedGobelin(bool closeStep = true);
    void RecolorSelectedGobelin();
    void BeginGobelinEndDrag(int16_t x, int16_t y);
    // The colour of the stitch whose end is being dragged; 255: none.
    uint8_t dragColour = 255;

    // --- Cut lines.
    void SelectCutLineAt(int16_t x, int16_t y, int16_t gp);
    void DeselectCutLine();
    bool cutLineSelected() const { return cutSelected_; }
    const CutLineRecord& selectedCutLine() const { return cut_; }
    bool IsOnSelectedCutLineEnd(int16_t x, int16_t y) const;
    // False when the selected line is no longer in the design (no step then).
    bool EraseSelectedCutLine(bool closeStep = true);
    void BeginCutLineEndDrag(int16_t x, int16_t y);
    // Set while an end of a cut line is dragged: its release always adds a line.
    bool endDrag = false;

    // Draws the shown overlays once more (the painter inverts).
    void RedrawOverlays(QPainter& p);
    // A change of draw mode: no line, no selections.
    void reset();
    // Another design: the line and the selections are dropped without
    // touching the grid, which is about to be drawn anew.
    void forget();

private:
    struct Segment {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    void drawSegment(QPainter& p, const Segment& s) const;
    void drawHandles(QPainter& p, const StitchRecord& ends) const;
    void drawGobelinHandles(QPainter& p) const;
    void drawCutHandles(QPainter& p) const;
    void invert(void (LineToolState::*draw)(QPainter&) const);
    void repaintRunRect();

    ToolHost& host_;
    Pattern& pattern_;
    UndoManager& undo_;
    bool lineActive_ = false;
    bool lineShown_ = false;
    Anchor anchor_;
    int32_t anchorPx_ = 0, anchorPy_ = 0;  // the anchor point, twips
    Segment last_;                          // the line as last drawn, pixels
    bool gobelinSelected_ = false;
    StitchRecord gobelin_;
    bool cutSelected_ = false;
    CutLineRecord cut_;
};

}  // namespace gemo
