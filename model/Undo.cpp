#include "model/Undo.h"

#include <utility>

#include "model/FileIO.h"
#include "model/Pattern.h"

namespace gemo {

UndoManager::UndoManager(Pattern& pattern, std::string snapshotFolder)
    : pattern_(pattern), folder_(std::move(snapshotFolder)) {
    pattern_.setRecorder(this);
}

UndoManager::~UndoManager() { pattern_.setRecorder(nullptr); }

const std::string& UndoManager::snapshotPath() {
    if (path_.empty()) path_ = joinPath(folder_, "tmppat.$$$");
    return path_;
}

void UndoManager::BeginUndo(int16_t kind, const std::string& name) {
    available_ = false;
    name_ = name;
    kind_ = kind;
    switch (kind) {
    case UNDO_SNAPSHOT:
        recording_ = false;
        SaveSnapshot();
        break;
    case UNDO_STITCHES:
    case UNDO_CUSTOM_STITCH:
        recording_ = true;
        changes_.clear();
        break;
    case UNDO_LINE:
        recording_ = false;
        break;
    case UNDO_CUT_LINE:
        recording_ = false;
        removedCut_.StartX = -1;
        cutAdded_ = false;
        break;
    default:
        break;
    }
}

void UndoManager::CommitUndo() {
    available_ = true;
    recording_ = false;
}

void UndoManager::ClearUndo() {
    available_ = false;
    changes_.clear();
    name_.clear();
}

std::string UndoManager::menuCaption() const {
    const std::string name = GetUndoName();
    return name.empty() ? "Undo" : "Undo " + name;
}

void UndoManager::RecordStitchChange(const StitchRecord& record, bool added) {
    if (!recording_) return;
    StitchRecord r = record;
    if (added) r.IsDeleted = -1;  // the direction: -1 added by the action, 0 removed
    changes_.push_back(r);
}

void UndoManager::RememberRemovedCutLine(int16_t sx, int16_t sy, int16_t ex, int16_t ey) {
    removedCut_ = {sx, sy, ex, ey};
}

int UndoManager::SaveSnapshot() {
    const std::string name = pattern_.FileName;
    const bool changed = pattern_.IsChanged();
    int result = pattern_.Save(snapshotPath());
    pattern_.FileName = name;
    pattern_.SetChanged(changed);
    return result;
}

int32_t UndoManager::LoadSnapshot() {
    const std::string name = pattern_.FileName;
    const bool changed = pattern_.IsChanged();
    int32_t result = pattern_.Load(snapshotPath());
    pattern_.FileName = name;
    pattern_.SetChanged(changed);
    return result;
}

void UndoManager::Undo() {
    const bool wasRecording = recording_;
    recording_ = false;
    switch (kind_) {
    case UNDO_SNAPSHOT:
        if (hooks_.dropSelection) hooks_.dropSelection();
        LoadSnapshot();
        if (hooks_.repaintAll) hooks_.repaintAll();
        break;
    case UNDO_STITCHES:
    case UNDO_CUSTOM_STITCH:
        pattern_.StartRunOfStitches();
        // Newest first: a replaced stitch appears twice and ends up live once.
        while (!changes_.empty()) {
            const StitchRecord c = changes_.back();
            if (c.IsDeleted == -1)
                pattern_.DeleteStitch(c.StartX, c.StartY, c.StartGP, -1, c.EndX, c.EndY, c.EndGP);
            else
                pattern_.SetStitch(c.StartX, c.StartY, c.StartGP, c.EndX, c.EndY, c.EndGP, c.PalIndex,
                                   c.StitchType, false);
            changes_.pop_back();
        }
        if (hooks_.repaintRunRect) hooks_.repaintRunRect();
        break;
    case UNDO_CUT_LINE:
        if (removedCut_.StartX == -1 || cutAdded_) pattern_.UndoCutLine();
        if (removedCut_.StartX != -1) {
            pattern_.logAutoOutlines(removedCut_.StartX, removedCut_.StartY, removedCut_.EndX, removedCut_.EndY);
            // The run rectangle does not cover the line brought back.
            if (hooks_.repaintAll) hooks_.repaintAll();
        } else if (hooks_.repaintRunRect) {
            hooks_.repaintRunRect();
        }
        break;
    default:
        break;
    }
    available_ = false;
    recording_ = wasRecording;
}

}  // namespace gemo
