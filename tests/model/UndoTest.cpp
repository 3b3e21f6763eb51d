// One-level undo: stitch-record steps, snapshot steps and cut-line steps.
#include <gtest/gtest.h>

#include "model/Pattern.h"
#include "model/Undo.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

using namespace gemo;
using testsupport::TempDir;

namespace {

struct UndoFixture : ::testing::Test {
    TempDir dir;
    Pattern pattern;
    UndoManager undo{pattern, dir.path().string()};
    int repaintedRuns = 0, repaintedAll = 0, droppedSelections = 0;

    void SetUp() override {
        pattern.Initialize(20, 20, 7, 7);
        undo.setHooks({[this] { ++droppedSelections; }, [this] { ++repaintedAll; }, [this] { ++repaintedRuns; }});
    }
    std::array<int, 4> runRect() const {
        return {pattern.GetStitchRunRectLeft(), pattern.GetStitchRunRectTop(), pattern.GetStitchRunRectRight(),
                pattern.GetStitchRunRectBottom()};
    }
};

}  // namespace

TEST_F(UndoFixture, UndoingADragRemovesItsStitchesAndRepaintsOnlyTheirArea) {
    pattern.SetStitchByType(STITCH_FKNOT, 2, 2, 5, 1);  // before the step
    undo.BeginUndo(UNDO_STITCHES, undo_names::kStitches);
    for (int16_t x = 5; x <= 7; ++x) pattern.SetStitchByType(STITCH_TENT, x, 9, 5, 3);
    undo.CommitUndo();
    EXPECT_EQ(undo.menuCaption(), "Undo Stitches");
    EXPECT_TRUE(undo.canUndo());
    undo.Undo();
    pattern.PurgeDeletedStitches();
    ASSERT_EQ(pattern.StitchCount(), 1);
    EXPECT_EQ(pattern.LoadStitchStitchType(1), STITCH_FKNOT);
    EXPECT_EQ(runRect(), (std::array<int, 4>{4, 8, 7, 9}));
    EXPECT_EQ(repaintedRuns, 1);
    EXPECT_EQ(undo.menuCaption(), "Undo");
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(UndoFixture, UndoingAStitchOverAnotherRestoresTheOldOneOnce) {
    pattern.SetStitchByType(STITCH_RTENT, 5, 5, 9, 4);  // (5,5)-(6,6) in colour 4
    undo.BeginUndo(UNDO_STITCHES, undo_names::kStitches);
    pattern.SetStitchByType(STITCH_FKNOT, 5, 5, 9, 7);  // a knot on the same two squares
    undo.CommitUndo();
    EXPECT_EQ(undo.changes().size(), 2u);  // the replaced stitch, reported twice
    undo.Undo();
    pattern.PurgeDeletedStitches();
    ASSERT_EQ(pattern.StitchCount(), 1);
    EXPECT_EQ(pattern.stitch(1), (StitchRecord{5, 5, 17, 6, 6, 10, 4, 0, STITCH_RTENT}));
}

TEST_F(UndoFixture, UndoingAnEraseRestoresTheErasedStitches) {
    pattern.SetStitchByType(STITCH_HORZ, 5, 5, 9, 2);
    pattern.SetStitchByType(STITCH_VERT, 8, 5, 9, 3);
    undo.BeginUndo(UNDO_STITCHES, undo_names::kEraseStitches);
    pattern.DeleteStitch(5, 5, 9, STITCH_HORZ);
    pattern.DeleteStitch(8, 5, 9, STITCH_VERT);
    pattern.PurgeDeletedStitches();
    undo.CommitUndo();
    undo.Undo();
    // Back in the order they were stored: the list's order is the drawing order.
    ASSERT_EQ(pattern.StitchCount(), 2);
    EXPECT_EQ(pattern.FindAStitchAt(5, 5, 6, 5), 1);
    EXPECT_EQ(pattern.FindAStitchAt(8, 5, 8, 6), 2);
    EXPECT_EQ(pattern.LoadStitchPaletteIndex(1), 2);
}

TEST_F(UndoFixture, SnapshotStepsRestoreTheWholeDesignButKeepNameAndChangedState) {
    pattern.SetStitchByType(STITCH_FKNOT, 3, 3, 5, 1);
    pattern.FileName = "/somewhere/Star.GMP";
    undo.BeginUndo(UNDO_SNAPSHOT, undo_names::kGenerateCutLines);
    EXPECT_TRUE(pattern.IsChanged());
    EXPECT_EQ(pattern.FileName, "/somewhere/Star.GMP");
    pattern.logAutoOutlines(1, 1, 1, 5);
    pattern.Center(2);
    undo.CommitUndo();
    EXPECT_EQ(undo.menuCaption(), "Undo Undo Generate Cut Lines");
    undo.Undo();
    EXPECT_EQ(pattern.GetAutoOutlineCount(), 0);
    ASSERT_EQ(pattern.StitchCount(), 1);
    EXPECT_EQ(pattern.LoadStitchStartX(1), 3);
    EXPECT_EQ(pattern.FileName, "/somewhere/Star.GMP");
    EXPECT_TRUE(pattern.IsChanged());
    EXPECT_EQ(droppedSelections, 1);
    EXPECT_EQ(repaintedAll, 1);
    EXPECT_EQ(undo.snapshotPath(), dir.file("tmppat.$$$"));
}

TEST_F(UndoFixture, CutLineStepsDropTheNewLineOrAppendTheErasedOne) {
    pattern.logAutoOutlines(1, 1, 1, 5);
    pattern.logAutoOutlines(1, 5, 5, 5);
    undo.BeginUndo(UNDO_CUT_LINE, undo_names::kCutLine);
    pattern.logAutoOutlines(5, 5, 5, 1);
    undo.CommitUndo();
    undo.Undo();
    EXPECT_EQ(pattern.GetAutoOutlineCount(), 2);

    undo.BeginUndo(UNDO_CUT_LINE, undo_names::kEraseCutLine);
    undo.RememberRemovedCutLine(1, 1, 1, 5);  // the first line was erased
    undo.CommitUndo();
    undo.Undo();
    ASSERT_EQ(pattern.GetAutoOutlineCount(), 3);
    EXPECT_EQ(pattern.cutLine(3), (CutLineRecord{1, 1, 1, 5}));

    // Dragging an end erases the line and adds the moved one in one step:
    // undoing drops the moved line and brings the erased one back.
    undo.BeginUndo(UNDO_CUT_LINE, undo_names::kEraseCutLine);
    ASSERT_TRUE(pattern.DeleteCutLine(1, 5, 5, 5));
    undo.RememberRemovedCutLine(1, 5, 5, 5);
    pattern.logAutoOutlines(1, 9, 5, 5);
    undo.RememberAddedCutLine();
    undo.CommitUndo();
    undo.Undo();
    ASSERT_EQ(pattern.GetAutoOutlineCount(), 3);
    EXPECT_EQ(pattern.cutLine(3), (CutLineRecord{1, 5, 5, 5}));
}

TEST_F(UndoFixture, OnlyCommittedStepsAreUndoableAndClearForgetsThem) {
    undo.BeginUndo(UNDO_STITCHES, undo_names::kStitches);
    EXPECT_EQ(undo.GetUndoName(), "");
    pattern.SetStitchByType(STITCH_FKNOT, 3, 3, 5, 1);
    undo.CommitUndo();
    EXPECT_EQ(undo.GetUndoName(), "Stitches");
    EXPECT_FALSE(undo.isRecording());
    pattern.SetStitchByType(STITCH_FKNOT, 4, 4, 5, 1);  // not recorded: the step is closed
    EXPECT_EQ(undo.changes().size(), 1u);
    undo.ClearUndo();
    EXPECT_EQ(undo.menuCaption(), "Undo");
}
