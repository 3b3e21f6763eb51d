// The undo history: many steps back and forth, redo, the level setting and
// the memory bound on a very large design.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "model/Pattern.h"
#include "model/Undo.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

using namespace gemo;
using testsupport::TempDir;

namespace {

// What a stitcher sees of a design: its size, live stitches in square order
// and cut lines.
struct DesignState {
    int16_t width, height;
    // Whole stitch records are kept as tuples so they can be sorted, and the defaulted == then
    // compares size, stitches and cuts together.
    std::vector<std::tuple<int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, uint8_t, int16_t>> stitches;
    std::vector<CutLineRecord> cuts;
    bool operator==(const DesignState&) const = default;
};

DesignState stateOf(const Pattern& p) {
    DesignState s{p.GetPatternWidth(), p.GetPatternHeight(), {}, {}};
    for (const StitchRecord& r : p.stitches())
        if (r.IsDeleted == 0)
            s.stitches.emplace_back(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, r.PalIndex, r.StitchType);
    // The stitches are sorted because undo and redo may leave records in other slots; only which
    // stitches are live is compared.
    std::sort(s.stitches.begin(), s.stitches.end());
    // Undoing an erased cut line appends it at the end: the order may change.
    for (int32_t i = 1; i <= p.GetAutoOutlineCount(); ++i) s.cuts.push_back(p.cutLine(i));
    std::sort(s.cuts.begin(), s.cuts.end(), [](const CutLineRecord& a, const CutLineRecord& b) {
        return std::tie(a.StartX, a.StartY, a.EndX, a.EndY) < std::tie(b.StartX, b.StartY, b.EndX, b.EndY);
    });
    return s;
}

struct UndoHistoryFixture : ::testing::Test {
    TempDir dir;
    Pattern pattern;
    // Declared after dir and pattern, so it is built after them and destroyed before them. It is
    // handed the temporary directory's path.
    UndoManager undo{pattern, dir.path().string()};

    // The pattern is sized only after the fixture is built, so the undo manager is created over an
    // uninitialised pattern.
    void SetUp() override { pattern.Initialize(20, 20, 7, 7); }

    // Every step is opened with BeginUndo, edited and closed with CommitUndo, in that order.
    void step(int16_t kind, const char* name, const std::function<void()>& edit) {
        undo.BeginUndo(kind, name);
        edit();
        undo.CommitUndo();
    }
};

}  // namespace

TEST_F(UndoHistoryFixture, EveryKindOfStepGoesBackAndForthThroughTheWholeHistory) {
    const std::vector<std::tuple<int16_t, const char*, std::function<void()>>> steps = {
        {UNDO_STITCHES, undo_names::kStitches,
         [&] { for (int16_t x = 2; x <= 6; ++x) pattern.SetStitchByType(STITCH_TENT, x, 3, 5, 2); }},
        {UNDO_STITCHES, undo_names::kStitches, [&] { pattern.SetStitchByType(STITCH_FKNOT, 3, 3, 5, 4); }},
        {UNDO_STITCHES, undo_names::kEraseStitches, [&] { pattern.DeleteStitch(5, 3, 5, STITCH_TENT); }},
        {UNDO_CUT_LINE, undo_names::kCutLine, [&] { pattern.logAutoOutlines(1, 1, 1, 8); }},
        {UNDO_CUT_LINE, undo_names::kCutLine, [&] { pattern.logAutoOutlines(1, 8, 8, 8); }},
        {UNDO_CUT_LINE, undo_names::kEraseCutLine,
         [&] {
             pattern.DeleteCutLine(1, 1, 1, 8);
             // Erasing a cut line is reported to the undo manager after the pattern drops it, so
             // undo can add it back.
             undo.RememberRemovedCutLine(1, 1, 1, 8);
         }},
        {UNDO_CUT_LINE, undo_names::kEraseCutLine,
         [&] {  // an end dragged: the line goes and a moved one is added
             pattern.DeleteCutLine(1, 8, 8, 8);
             undo.RememberRemovedCutLine(1, 8, 8, 8);
             pattern.logAutoOutlines(1, 9, 8, 8);
             // A moved line is made of the erased line plus the added one, both reported within
             // the same step.
             undo.RememberAddedCutLine();
         }},
        {UNDO_SNAPSHOT, undo_names::kCenter, [&] { pattern.Center(2); }},
        {UNDO_CUSTOM_STITCH, undo_names::kCustomStitch,
         [&] { pattern.SetStitch(10, 10, 17, 11, 11, 10, 3, STITCH_RTENT, false); }},
        {UNDO_SNAPSHOT, undo_names::kChangePatternInfo, [&] { pattern.Initialize(30, 25, 7, 7); }},
        {UNDO_STITCHES, undo_names::kStitches, [&] { pattern.SetStitchByType(STITCH_HORZ, 4, 4, 9, 1); }},
    };
    // states[i] is the design before step i, and states[i+1] the design after it.
    std::vector<DesignState> states{stateOf(pattern)};
    for (const auto& [kind, name, edit] : steps) {
        step(kind, name, edit);
        states.push_back(stateOf(pattern));
    }
    ASSERT_EQ(undo.undoDepth(), steps.size());

    // Two full rounds show that going back and forth leaves the history reusable.
    for (int round = 0; round < 2; ++round) {
        // Counts down from size-1 to 0 with an unsigned index without wrapping.
        for (size_t i = steps.size(); i-- > 0;) {
            EXPECT_EQ(undo.GetUndoName(), std::get<1>(steps[i]));
            undo.Undo();
            EXPECT_EQ(stateOf(pattern), states[i]) << "after undoing step " << i;
            EXPECT_EQ(undo.GetRedoName(), std::get<1>(steps[i]));
        }
        EXPECT_FALSE(undo.canUndo());
        for (size_t i = 0; i < steps.size(); ++i) {
            undo.Redo();
            EXPECT_EQ(stateOf(pattern), states[i + 1]) << "after redoing step " << i;
        }
        EXPECT_FALSE(undo.canRedo());
    }
}

TEST_F(UndoHistoryFixture, ANewStepEndsTheRedoListAndMenusNameTheNextSteps) {
    step(UNDO_STITCHES, undo_names::kStitches, [&] { pattern.SetStitchByType(STITCH_TENT, 2, 2, 5, 1); });
    step(UNDO_CUT_LINE, undo_names::kCutLine, [&] { pattern.logAutoOutlines(1, 1, 1, 4); });
    // With nothing to redo the caption is bare; otherwise the next step's name is appended.
    EXPECT_EQ(undo.redoMenuCaption(), "Redo");
    undo.Undo();
    EXPECT_EQ(undo.menuCaption(), "Undo Stitches");
    EXPECT_EQ(undo.redoMenuCaption(), "Redo Cut Line");
    // Opening a step drops the redo list at once, before anything is committed.
    undo.BeginUndo(UNDO_STITCHES, undo_names::kEraseStitches);
    EXPECT_FALSE(undo.canUndo());  // nothing is undone while a step is open
    EXPECT_FALSE(undo.canRedo());
    pattern.DeleteStitch(2, 2, 5, STITCH_TENT);
    undo.CommitUndo();
    EXPECT_EQ(undo.menuCaption(), "Undo Erase Stitches");
    EXPECT_EQ(undo.redoMenuCaption(), "Redo");
    undo.ClearUndo();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
}

TEST_F(UndoHistoryFixture, LevelsBoundTheHistoryAndOneLevelHasNoRedo) {
    for (int levels : {1, 3}) {
        SCOPED_TRACE(levels);
        undo.ClearUndo();
        undo.setLevels(levels);
        // Five steps are made, of which only the newest `levels` are kept.
        for (int16_t x = 1; x <= 5; ++x)
            step(UNDO_STITCHES, undo_names::kStitches, [&] { pattern.SetStitchByType(STITCH_FKNOT, x, 1, 5, 1); });
        EXPECT_EQ(undo.undoDepth(), static_cast<size_t>(levels));
        int undone = 0;
        while (undo.canUndo()) {
            undo.Undo();
            ++undone;
        }
        EXPECT_EQ(undone, levels);
        // With one level, undoing leaves nothing to redo.
        EXPECT_EQ(undo.canRedo(), levels > 1);
        EXPECT_EQ(undo.menuCaption(), "Undo");
        // Opening a step discards the one before even when it is never committed.
        if (levels == 1) {
            // The empty step fills the single level. Opening the next step then empties the
            // history.
            step(UNDO_STITCHES, undo_names::kStitches, [] {});
            undo.BeginUndo(UNDO_SNAPSHOT, undo_names::kText);
            EXPECT_EQ(undo.undoDepth(), 0u);
        }
        undo.ClearUndo();
        // Erases the knots still present so the next level count starts from a blank row.
        for (int16_t x = 1; x <= 5; ++x) pattern.DeleteStitch(x, 1, 5, STITCH_FKNOT);
    }
    // Over the memory budget the oldest steps go; the newest always stays.
    undo.setLevels(100);
    // A budget of one byte is below any step, yet the newest step is kept.
    undo.setMemoryBudget(1);
    for (int i = 0; i < 3; ++i) step(UNDO_SNAPSHOT, undo_names::kCenter, [&] { pattern.Center(2); });
    EXPECT_EQ(undo.undoDepth(), 1u);
}

TEST_F(UndoHistoryFixture, AMillionStitchHistoryStaysUnderItsMemoryBound) {
    // 1000 x 1000 squares full of tent stitches in changing colours.
    pattern.Initialize(1000, 1000, 7, 7);
    // Fills all 1000 x 1000 squares, 1,000,000 tent stitches, with colours cycling through 0-39.
    for (int16_t y = 1; y <= 1000; ++y)
        for (int16_t x = 1; x <= 1000; ++x)
            pattern.SetStitch(x, y, 17, x + 1, y + 1, 10, static_cast<uint8_t>((x * 7 + y * 13) % 40), STITCH_TENT,
                              false);
    ASSERT_EQ(pattern.StitchCount(), 1000000);
    const DesignState first = stateOf(pattern);
    // 256 MiB, that is 268,435,456 bytes.
    const size_t bound = size_t(256) << 20;
    undo.setLevels(100);
    for (int i = 0; i < 12; ++i) {
        // A snapshot step. The name used here is only its menu label; the edit adds a cut line one
        // square longer each round.
        step(UNDO_SNAPSHOT, undo_names::kCenter, [&] { pattern.logAutoOutlines(1, 1, 1, static_cast<int16_t>(i + 2)); });
        step(UNDO_STITCHES, undo_names::kEraseStitches,
             [&] { for (int16_t x = 1; x <= 1000; ++x) pattern.DeleteStitch(x, int16_t(i + 1), 17, -1, x + 1, int16_t(i + 2), 10); });
        ASSERT_LT(undo.memoryBytes(), bound);
    }
    // Compressed snapshots keep every step within the bound.
    EXPECT_EQ(undo.undoDepth(), 24u);
    while (undo.canUndo()) {
        undo.Undo();
        ASSERT_LT(undo.memoryBytes(), bound);
    }
    // Undoing everything restores the million-stitch design exactly.
    EXPECT_EQ(stateOf(pattern), first);
}
