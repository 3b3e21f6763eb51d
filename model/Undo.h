#pragma once
// Undo and redo. Editing commands open a step before they change the design
// and commit it afterwards. A step keeps the state before the action as a
// compressed snapshot of the whole design, as the list of stitches the action
// added and removed, or as the one cut line it removed or added. A flip or turn
// of the whole design keeps no copy at all: it is taken back by turning every
// stitch back, with the few stitches that does not give exactly kept aside.
// Committed
// steps form a history bounded by a number of levels and by memory; undoing a
// step turns it into a redo step holding the state it replaced. With one
// level there is no redo: exactly one step can be taken back once.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/StitchRecord.h"

namespace gemo {

class Pattern;

// A stitch put back in its place among the live stitches (0: the first) after
// a whole design was turned back.
struct StitchPatch {
    int32_t place = 0;
    StitchRecord record;
};

enum UndoKind : int16_t {
    UNDO_SNAPSHOT = 0,
    UNDO_STITCHES = 1,
    UNDO_LINE = 2,
    UNDO_CUSTOM_STITCH = 3,
    UNDO_CUT_LINE = 4,
};

// The names commands give their steps; the Edit menu shows "Undo " + name.
namespace undo_names {
inline constexpr const char* kStitches = "Stitches";
inline constexpr const char* kEraseStitches = "Erase Stitches";
inline constexpr const char* kGobelinStitch = "Gobelin Stitch";
inline constexpr const char* kEraseGobelinStitch = "Erase Gobelin Stitche";
inline constexpr const char* kLine = "Line";
inline constexpr const char* kCustomStitch = "Custom Stitch";
inline constexpr const char* kCutLine = "Cut Line";
inline constexpr const char* kEraseCutLine = "Erase Cut Line";
inline constexpr const char* kErase = "Erase";
inline constexpr const char* kCut = "Cut";
inline constexpr const char* kPaste = "Paste";
inline constexpr const char* kPasteFrom = "Paste From";
inline constexpr const char* kMoveSection = "Move Section";
inline constexpr const char* kFlip = "Flip";
inline constexpr const char* kRotate = "Rotate";
inline constexpr const char* kCenter = "Center";
inline constexpr const char* kText = "Text";
inline constexpr const char* kGenerateCutLines = "Undo Generate Cut Lines";
inline constexpr const char* kClearUnusedPalette = "Clear Unused Palette";
inline constexpr const char* kLoadPalette = "Load Palette";
inline constexpr const char* kPaletteChanges = "Palette Changes";
inline constexpr const char* kImport = "Import";
inline constexpr const char* kChangePatternInfo = "Change Pattern Info";
inline constexpr const char* kOptions = "Options";
}  // namespace undo_names

// What undoing asks of the windows.
struct UndoHooks {
    std::function<void()> dropSelection;   // remove an edit-box selection without applying it
    std::function<void()> repaintAll;      // whole grid and palette strip
    std::function<void()> repaintRunRect;  // the pattern's stitch run rectangle
    // The design as the user sees it when a block floats over it (pasted,
    // flipped or rotated and not yet written), else null. Whole-design steps
    // keep that, so undoing and redoing never lose a floating block.
    std::function<std::unique_ptr<Pattern>()> designAsSeen;
};

class UndoManager final : public StitchChangeRecorder {
public:
    // The history of a million-stitch design stays well below 256 MB.
    static constexpr size_t kDefaultMemoryBudget = size_t(160) << 20;

    // Attaches itself to the pattern as its stitch recorder. SaveSnapshot and
    // LoadSnapshot use the file `folder`/tmppat.$$$, fixed on first use.
    UndoManager(Pattern& pattern, std::string snapshotFolder);
    ~UndoManager() override;

    void setHooks(UndoHooks hooks) { hooks_ = std::move(hooks); }

    // How many steps the history keeps (at least 1); read from the option
    // "UndoLevels" at every commit unless set here.
    void setLevels(int levels) { levels_ = levels; }
    int levels() const;
    void setMemoryBudget(size_t bytes) { budget_ = bytes; }
    // Bytes held by the undo and redo steps.
    size_t memoryBytes() const;
    size_t undoDepth() const { return undo_.size(); }
    size_t redoDepth() const { return redo_.size(); }

    void BeginUndo(int16_t kind, const std::string& name);
    // Opens a whole-design step (kind 0) taken back without a copy of the
    // design: the design as seen then has every stitch mapped by the transform
    // `back` (TransformStitch over the design's squares) and the `patches` put
    // in their places. The caller has made sure that this gives exactly the
    // design as seen now, and that the step's own transform turns it forward
    // again exactly.
    void BeginTransformUndo(const std::string& name, int16_t back, std::vector<StitchPatch> patches);
    void CommitUndo();
    // Drops the open step: the action changed nothing, and what could be
    // undone and redone stays as it was.
    void DiscardUndo();
    // The newest step that can be undone; "" while a step is open or none is left.
    std::string GetUndoName() const;
    std::string GetRedoName() const;
    void ClearUndo();
    void Undo();
    void Redo();
    void RememberRemovedCutLine(int16_t sx, int16_t sy, int16_t ex, int16_t ey);
    // A step that removed a cut line also added one at the end (an end of the
    // line was dragged): undoing takes that one back before restoring.
    void RememberAddedCutLine();

    // The Edit menu's undo and redo items: captions and whether enabled.
    std::string menuCaption() const;
    std::string redoMenuCaption() const;
    bool canUndo() const { return !GetUndoName().empty(); }
    bool canRedo() const { return !GetRedoName().empty(); }
    // The history as a list: the names of the steps that can be undone,
    // oldest first, and of those that can be redone, the next one first.
    // While a step is open they are what it set aside, so the list stays as
    // it was until the step is committed or discarded.
    std::vector<std::string> undoNames() const {
        const std::deque<Step>& steps = pending_ && !parkedUndo_.empty() ? parkedUndo_ : undo_;
        std::vector<std::string> names;
        for (const Step& s : steps) names.push_back(s.name);
        return names;
    }
    std::vector<std::string> redoNames() const {
        const std::deque<Step>& steps = pending_ ? parkedRedo_ : redo_;
        std::vector<std::string> names;
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) names.push_back(it->name);
        return names;
    }
    bool stepOpen() const { return pending_; }

    int SaveSnapshot();  // 0 or the save error
    int32_t LoadSnapshot();
    const std::string& snapshotPath();

    void RecordStitchChange(const StitchRecord& record, bool added, int32_t slot) override;
    // Room in the open step for `count` more stitch changes, so a command that
    // stores many stitches at once (a fill) records them without regrowing.
    void reserveChanges(size_t count);
    // The changes recorded by the open step, or else by the newest step.
    const std::vector<StitchRecord>& changes() const;
    bool isRecording() const { return recording_; }

private:
    struct Step {
        std::string name;
        int16_t kind = UNDO_SNAPSHOT;
        std::vector<unsigned char> snapshot;  // kind 0: compressed design
        std::vector<StitchRecord> changes;    // kinds 1 and 3
        std::vector<StitchPlace> places;      // where each removed stitch stood
        // Kind 0 without a snapshot: every stitch of the design as seen is
        // mapped by this transform, then `patches` are put in place; the step
        // back maps by the inverse and puts `counterPatches` in place.
        int16_t turn = 0;
        int16_t turnWidth = 0, turnHeight = 0;
        std::vector<StitchPatch> patches;
        std::vector<StitchPatch> counterPatches;
        // Kind 4: take the last cut line away first, then append `append`
        // unless its StartX is -1.
        // The line to take away when known: earlier undos may have appended
        // lines after it.
        bool dropLast = true;
        CutLineRecord added{-1, 0, 0, 0};
        CutLineRecord append{-1, 0, 0, 0};
        size_t bytes() const;
    };

    // Takes the step back on the design and returns the step that puts it
    // forward again.
    Step apply(Step& step);
    std::vector<unsigned char> captureDesign();
    void restoreDesign(const std::vector<unsigned char>& packed);
    // Turns the design as seen by the step's transform; fills in `back`.
    void turnDesign(const Step& step, Step& back);
    void openStep(int16_t kind, const std::string& name);
    void trim();
    Step* lastStep();

    Pattern& pattern_;
    std::string folder_;
    std::string path_;
    UndoHooks hooks_;
    int levels_ = 0;  // 0: from the options
    size_t budget_ = kDefaultMemoryBudget;
    Step open_;
    bool pending_ = false;  // a step is open
    bool cutAdded_ = false;  // the last opened step added a cut line
    int32_t cutCountAtBegin_ = 0;
    bool recording_ = false;
    Step* capture_ = nullptr;  // where a replay records its changes
    std::deque<Step> undo_;  // oldest first
    std::deque<Step> redo_;  // the next to redo last
    // What opening the step set aside, until it is committed or discarded.
    std::deque<Step> parkedUndo_;
    std::deque<Step> parkedRedo_;
};

}  // namespace gemo
