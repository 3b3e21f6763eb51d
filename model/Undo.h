#pragma once
// One level of undo. Editing commands open a step before they change the
// design and commit it afterwards. A step keeps the state before the action
// as a snapshot file of the whole design, as the list of stitches the action
// added and removed, or as the one cut line it removed or added.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/StitchRecord.h"

namespace gemo {

class Pattern;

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
}  // namespace undo_names

// What undoing asks of the windows.
struct UndoHooks {
    std::function<void()> dropSelection;   // remove an edit-box selection without applying it
    std::function<void()> repaintAll;      // whole grid and palette strip
    std::function<void()> repaintRunRect;  // the pattern's stitch run rectangle
};

class UndoManager final : public StitchChangeRecorder {
public:
    // Attaches itself to the pattern as its stitch recorder. The snapshot file
    // is `folder`/tmppat.$$$, fixed on first use.
    UndoManager(Pattern& pattern, std::string snapshotFolder);
    ~UndoManager() override;

    void setHooks(UndoHooks hooks) { hooks_ = std::move(hooks); }

    void BeginUndo(int16_t kind, const std::string& name);
    void CommitUndo();
    std::string GetUndoName() const { return available_ ? name_ : std::string(); }
    void ClearUndo();
    void Undo();
    void RememberRemovedCutLine(int16_t sx, int16_t sy, int16_t ex, int16_t ey);
    // A step that removed a cut line also added one at the end (an end of the
    // line was dragged): undoing takes that one back before restoring.
    void RememberAddedCutLine() { cutAdded_ = true; }

    // The Edit menu's undo item: its caption and whether it is enabled.
    std::string menuCaption() const;
    bool canUndo() const { return !GetUndoName().empty(); }

    int SaveSnapshot();  // 0 or the save error
    int32_t LoadSnapshot();
    const std::string& snapshotPath();

    void RecordStitchChange(const StitchRecord& record, bool added) override;
    const std::vector<StitchRecord>& changes() const { return changes_; }
    bool isRecording() const { return recording_; }

private:
    Pattern& pattern_;
    std::string folder_;
    std::string path_;
    UndoHooks hooks_;
    std::string name_;
    int16_t kind_ = UNDO_SNAPSHOT;
    bool available_ = false;
    bool recording_ = false;
    std::vector<StitchRecord> changes_;
    CutLineRecord removedCut_{-1, 0, 0, 0};
    bool cutAdded_ = false;
};

}  // namespace gemo
