// The shape, fill and colour-picker tools against a test host: each gesture
// lays its stitches as one undo step named after it (the picker makes none),
// asks the host for the refreshes that follow, and undo and redo give back
// the design before and after it exactly.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editing/FillTool.h"
#include "editing/ShapeTool.h"
#include "model/MirrorMode.h"
#include "model/Undo.h"
#include "support/TempDir.h"
#include "support/TestToolHost.h"

namespace {

using gemo::GridMouse;
using gemo::ShapeKind;
using testsupport::TestToolHost;

// A square on the grid, given as a column and a row.
struct At {
    int16_t column, row;
};

// A 20 x 20 design with two knots in colour 2 and the tools made on it.
struct Bench {
    // Called in undo's initializer, so the design is sized and stitched before the UndoManager is
    // made; pattern is declared before undo, so it already exists at that point.
    static gemo::Pattern& sized(gemo::Pattern& p) {
        p.Initialize(20, 20, 7, 7);
        // Adds three colours (0x102030, 0x204060, 0x306090) after the palette's existing entries;
        // the knots below use entry 2.
        for (int i = 0; i < 3; ++i) p.Pal.AddPaletteEntry(0x102030 * (i + 1), "Yarn", -1);
        p.SetStitch(15, 15, 5, 15, 15, 0, 2, gemo::STITCH_FKNOT);
        p.SetStitch(16, 15, 5, 16, 15, 0, 2, gemo::STITCH_FKNOT);
        return p;
    }
    // Declared first, so the folder passed to the UndoManager exists before it is made.
    testsupport::TempDir temp;
    gemo::Pattern pattern;
    gemo::UndoManager undo{sized(pattern), temp.path().string()};
    TestToolHost host{pattern};
    gemo::MirrorMode mirror;

    // Presses on the first square, moves through the rest and releases on the last, all with the
    // left button and the given shift; a single-square path presses and releases on the same
    // square.
    void gesture(gemo::GridTool& tool, const std::vector<At>& path, int shift = gemo::GRID_NO_SHIFT) {
        // Stitches laid during the gesture are grouped as one run, and deleted records are purged
        // afterwards, so live() and the saved bytes compare cleanly.
        pattern.StartRunOfStitches();
        const auto mouse = [&](At s, int button) {
            // The last field is 5 for every event of a gesture.
            return GridMouse{button, shift, s.column, s.row, 5};
        };
        host.last = {path.front().column, path.front().row, 5};
        tool.press(mouse(path.front(), gemo::GRID_LEFT));
        for (size_t i = 1; i < path.size(); ++i) tool.move(mouse(path[i], gemo::GRID_LEFT));
        tool.release(mouse(path.back(), gemo::GRID_LEFT));
        pattern.PurgeDeletedStitches();
        // A column of -1 clears the host's last square after the gesture.
        host.last.column = -1;
    }
    // Counts stitch records not marked deleted; before any gesture this is 2, the two knots.
    int32_t live() const {
        int32_t n = 0;
        for (const gemo::StitchRecord& r : pattern.stitches()) n += r.IsDeleted == 0;
        return n;
    }
};

TEST(ShapeToolsTest, EachGestureIsOneNamedStepThatUndoesAndRedoesExactly) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<gemo::GridTool>(Bench&)> make;
        int16_t type;
        std::vector<At> path;
        int shift;
        int32_t added;  // live stitches after the gesture, less the two knots
        const char* undoName;
    };
    auto shape = [](ShapeKind kind, bool filled) {
        return [kind, filled](Bench& b) {
            auto tool = std::make_unique<gemo::ShapeTool>(b.host, b.pattern, b.undo, b.mirror, kind);
            tool->setFilled(filled);
            return std::unique_ptr<gemo::GridTool>(std::move(tool));
        };
    };
    auto fill = [](Bench& b) { return std::make_unique<gemo::FillTool>(b.host, b.pattern, b.undo); };
    // Worked counts: a 4 x 4 outline from (3, 3) to (6, 6) has 12 squares; Shift turns (3, 3) to
    // (6, 9) into a filled 4 x 4 square of 16; a level line over columns 3 to 9 has 7; the
    // empty-square fill covers 400 - 2 = 398.
    const std::vector<Case> cases = {
        {"a line of tents", shape(ShapeKind::Line, false), gemo::STITCH_TENT, {{3, 3}, {5, 4}, {8, 3}},
         gemo::GRID_NO_SHIFT, 6, "Line"},
        {"Shift keeps a line level", shape(ShapeKind::Line, false), gemo::STITCH_TENT, {{3, 3}, {9, 4}},
         gemo::GRID_SHIFT, 7, "Line"},
        {"a rectangle outline", shape(ShapeKind::Rectangle, false), gemo::STITCH_RTENT, {{3, 3}, {6, 6}},
         gemo::GRID_NO_SHIFT, 12, "Rectangle"},
        {"Shift makes the rectangle square", shape(ShapeKind::Rectangle, true), gemo::STITCH_FKNOT, {{3, 3}, {6, 9}},
         gemo::GRID_SHIFT, 16, "Rectangle"},
        {"a filled ellipse of Gobelin rows", shape(ShapeKind::Ellipse, true), gemo::STITCH_LONG, {{2, 2}, {10, 8}},
         gemo::GRID_NO_SHIFT, 7, "Ellipse"},
        {"an ellipse in back stitches", shape(ShapeKind::Ellipse, false), gemo::STITCH_HORZ, {{3, 3}, {8, 8}},
         gemo::GRID_NO_SHIFT, 20, "Ellipse"},
        {"a fill of the empty squares", fill, gemo::STITCH_FKNOT, {{1, 1}}, gemo::GRID_NO_SHIFT, 398, "Fill"},
        {"a fill of a colour", fill, gemo::STITCH_FKNOT, {{15, 15}}, gemo::GRID_NO_SHIFT, 0, "Fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.host.type = c.type;
        b.host.colour = 3;
        // The design is compared as the bytes it would be saved as, so undo and redo must restore
        // every saved field, not just the stitch count.
        const std::vector<unsigned char> before = b.pattern.bytesAsSaved();
        std::unique_ptr<gemo::GridTool> tool = c.make(b);
        b.gesture(*tool, c.path, c.shift);
        EXPECT_EQ(b.live() - 2, c.added);
        EXPECT_EQ(b.undo.GetUndoName(), c.undoName);
        // The map must equal this exactly: one refreshUndoItem and no other request.
        EXPECT_EQ(b.host.requests, (std::map<std::string, int>{{"refreshUndoItem", 1}}));
        const std::vector<unsigned char> after = b.pattern.bytesAsSaved();
        b.undo.Undo();
        EXPECT_EQ(b.pattern.bytesAsSaved(), before);
        b.undo.Redo();
        EXPECT_EQ(b.pattern.bytesAsSaved(), after);
    }
}

// With a vertical mirror on column 10, each stitch laid on the left must also appear as its
// reflected image on the right.
TEST(ShapeToolsTest, MirrorModeMirrorsEveryStitchOfAShape) {
    Bench b;
    b.mirror.MirrorOn(gemo::MIRROR_VERTICAL);
    b.mirror.SetMirrorAxis(10, 1);
    gemo::ShapeTool tool(b.host, b.pattern, b.undo, b.mirror, ShapeKind::Rectangle);
    // The outline from (3, 3) to (5, 5) is 3 x 3 squares without the centre: eight tents.
    b.gesture(tool, {{3, 3}, {5, 5}});
    // Eight tents and their eight reverse-tent images across column 10.
    int tents = 0, images = 0;
    for (const gemo::StitchRecord& r : b.pattern.stitches()) {
        // The two starting knots are skipped; they sit at columns 15 and 16 and would otherwise
        // count as images.
        if (r.IsDeleted || r.StitchType == gemo::STITCH_FKNOT) continue;
        if (r.StitchType == gemo::STITCH_TENT && r.EndX <= 5) ++tents;
        if (r.StitchType == gemo::STITCH_RTENT && r.StartX >= 15) ++images;
    }
    EXPECT_EQ(tents, 8);
    EXPECT_EQ(images, 8);
    EXPECT_EQ(b.undo.GetUndoName(), "Rectangle");
    b.undo.Undo();
    // One undo removes both the shape and its mirror images, leaving only the two knots.
    EXPECT_EQ(b.live(), 2);
}

TEST(ShapeToolsTest, TheRubberBandShowsWhileDraggingAndGoes) {
    Bench b;
    // The window is shown so that the grid surface paints and its image can be compared.
    b.host.hostWindow().show();
    gemo::GridSurface& surface = *b.host.gridView()->picGrid;
    const QImage clean = surface.image().copy();
    for (ShapeKind kind : {ShapeKind::Line, ShapeKind::Rectangle, ShapeKind::Ellipse}) {
        gemo::ShapeTool tool(b.host, b.pattern, b.undo, b.mirror, kind);
        // Only the band is drawn; release must erase it and, since nothing is laid, make no undo
        // step.
        b.host.type = gemo::STITCH_CUSTOM;  // lays nothing: only the band is seen
        tool.press({gemo::GRID_LEFT, 0, 3, 3, 5});
        tool.move({gemo::GRID_LEFT, 0, 8, 6, 5});
        EXPECT_NE(surface.image(), clean);
        tool.move({gemo::GRID_LEFT, 0, 6, 9, 5});
        EXPECT_NE(surface.image(), clean);
        tool.release({gemo::GRID_LEFT, 0, 6, 9, 5});
        EXPECT_EQ(surface.image(), clean);
        EXPECT_EQ(b.undo.GetUndoName(), "");
    }
}

// The band of a tent-stitch rectangle frames the stitches the release lays
// (tents lie between holes, half a square off the squares' boxes).
TEST(ShapeToolsTest, TheRubberBandFramesTheStitchesItLays) {
    // Returns the bounding box of every pixel that differs between the two images; it is empty
    // when they are the same.
    auto changed = [](const QImage& a, const QImage& b) {
        QRect r;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) r |= QRect(x, y, 1, 1);
        return r;
    };
    // Repeats the same drag with three values of the mouse event's last field.
    for (int16_t zone : {1, 5, 9}) {
        SCOPED_TRACE(zone);
        Bench b;
        b.host.hostWindow().show();
        gemo::GridSurface& surface = *b.host.gridView()->picGrid;
        const QImage clean = surface.image().copy();
        gemo::ShapeTool tool(b.host, b.pattern, b.undo, b.mirror, ShapeKind::Rectangle);
        b.host.type = gemo::STITCH_TENT;
        tool.press({gemo::GRID_LEFT, 0, 3, 3, zone});
        tool.move({gemo::GRID_LEFT, 0, 8, 7, zone});
        // Measured before release, when only the band has been drawn.
        const QRect band = changed(clean, surface.image());
        tool.release({gemo::GRID_LEFT, 0, 8, 7, zone});
        // After release the band is gone, so the changed area is the laid stitches alone.
        const QRect stitches = changed(clean, surface.image());
        ASSERT_TRUE(band.isValid() && stitches.isValid());
        const int slack = 4;  // the stitch pen's half width and round caps
        EXPECT_LE(std::abs(band.left() - stitches.left()), slack);
        EXPECT_LE(std::abs(band.top() - stitches.top()), slack);
        EXPECT_LE(std::abs(band.right() - stitches.right()), slack);
        EXPECT_LE(std::abs(band.bottom() - stitches.bottom()), slack);
    }
}

TEST(ShapeToolsTest, ThePickerMakesTheClickedSquaresColourCurrent) {
    struct Case {
        const char* name;
        At at;
        int16_t expected;
    };
    const std::vector<Case> cases = {
        {"a knot's colour", {15, 15}, 2},
        {"an empty square changes nothing", {3, 3}, 1},
        {"outside the design changes nothing", {25, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        gemo::ColourPickerTool picker(b.host, b.pattern);
        b.host.colour = 1;
        b.gesture(picker, {c.at});
        EXPECT_EQ(b.host.colour, c.expected);
        EXPECT_EQ(b.undo.GetUndoName(), "");
        // The picker changes no stitch, so it makes no undo step and asks the host for nothing.
        EXPECT_TRUE(b.host.requests.empty());
    }
}

}  // namespace
