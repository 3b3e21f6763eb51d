/*
 * Keeps the undo and redo stacks of a Pattern and receives its stitch changes as its recorder. A
 * step is opened by BeginUndo or BeginTransformUndo and then either committed, which pushes it and
 * trims the stacks by level count and memory budget, or discarded, which gives back the stacks
 * parked on opening. Snapshot steps hold the compressed bytes of the whole design or a transform
 * to map back. Stitch steps hold each changed record with its direction and list place. Cut-line
 * steps hold the line to remove or put back. Undo and Redo run apply, which builds the opposite
 * step, and both refuse while a step is open.
 */
#include "model/Undo.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "model/Compress.h"
#include "model/FileError.h"
#include "model/FileIO.h"
#include "model/LargePages.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/StitchBytes.h"
#include "model/StitchTransform.h"

namespace gemo {

UndoManager::UndoManager(Pattern& pattern, std::string snapshotFolder)
    : pattern_(pattern), folder_(std::move(snapshotFolder)) {
    pattern_.setRecorder(this);
}

// Unregistering keeps the pattern from reporting to a destroyed manager.
UndoManager::~UndoManager() { pattern_.setRecorder(nullptr); }

const std::string& UndoManager::snapshotPath() {
    // The path is built once and cached.
    if (path_.empty()) path_ = joinPath(folder_, "tmppat.$$$");
    return path_;
}

int UndoManager::levels() const {
    // A positive levels_ overrides the option, and at least one level is always kept.
    const int n = levels_ > 0 ? levels_ : options().UndoLevels;
    return std::max(1, n);
}

size_t UndoManager::Step::bytes() const {
    // Capacities are counted, not sizes, because reserved memory is held too.
    return sizeof(Step) + name.size() + snapshot.capacity() + changes.capacity() * sizeof(StitchRecord) +
           places.capacity() * sizeof(StitchPlace) +
           (patches.capacity() + counterPatches.capacity()) * sizeof(StitchPatch);
}

size_t UndoManager::memoryBytes() const {
    size_t total = 0;
    for (const Step& s : undo_) total += s.bytes();
    for (const Step& s : redo_) total += s.bytes();
    return total;
}

UndoManager::Step* UndoManager::lastStep() {
    if (pending_) return &open_;
    return undo_.empty() ? nullptr : &undo_.back();
}

const std::vector<StitchRecord>& UndoManager::changes() const {
    // A static empty vector lets a reference be returned when there is no step.
    static const std::vector<StitchRecord> none;
    if (pending_) return open_.changes;
    return undo_.empty() ? none : undo_.back().changes;
}

std::vector<unsigned char> UndoManager::captureDesign() {
    // Making the bytes purges deleted stitches and clears the changed flags,
    // as a save does; the design keeps its name and changed state.
    const bool changed = pattern_.IsChanged();
    try {
        // When the hook supplies the design as seen on screen, that copy is packed instead of
        // pattern_.
        if (hooks_.designAsSeen)
            if (const std::unique_ptr<Pattern> seen = hooks_.designAsSeen()) return compressBytes(seen->bytesAsSaved());
        std::vector<unsigned char> packed = compressBytes(pattern_.toBytes());
        pattern_.SetChanged(changed);
        return packed;
    } catch (const std::bad_alloc&) {
        pattern_.SetChanged(changed);
        showWarning(errorText(kErrOutOfMemory));
    } catch (const std::exception& e) {
        pattern_.SetChanged(changed);
        showWarning(e.what());
    }
    return {};
}

void UndoManager::restoreDesign(const std::vector<unsigned char>& packed) {
    if (packed.empty()) return;  // the snapshot could not be made
    const bool changed = pattern_.IsChanged();
    try {
        pattern_.restoreFrom(decompressBytes(packed));
    } catch (const std::bad_alloc&) {
        showWarning(errorText(kErrOutOfMemory));
    } catch (const std::exception& e) {
        showWarning(e.what());
    }
    pattern_.SetChanged(changed);
}

namespace {

// Maps the `live` stitch records of a design's bytes (as a save writes them,
// followed by `cuts` cut lines) by the transform, putting the patches in
// their places instead.
void turnStitchBytes(std::vector<unsigned char>& bytes, int32_t live, int32_t cuts, int16_t kind, int16_t W,
                     int16_t H, const std::vector<StitchPatch>& patches) {
    // The 4 skips the stitch count to reach the first record.
    unsigned char* at = bytes.data() + stitchCountOffset(bytes, static_cast<size_t>(live), static_cast<size_t>(cuts)) + 4;
    size_t next = 0;
    for (int32_t i = 0; i < live; ++i, at += Pattern::kStitchRecordSize) {
        StitchRecord r;
        // Patches must come in ascending place order, since only the next one is checked. A
        // patched place takes its record whole, without transforming it.
        if (next < patches.size() && patches[next].place == i) {
            r = patches[next++].record;
        } else {
            r = loadStitchRecord(at);
            TransformStitch(kind, W, H, r);
        }
        storeStitchRecord(at, r);
    }
}

}  // namespace

void UndoManager::turnDesign(const Step& step, Step& back) {
    // The opposite step turns back with the inverse transform and swaps the two patch lists, so
    // each direction writes the other's records.
    back.turn = InverseTransform(step.turn);
    back.turnWidth = step.turnWidth;
    back.turnHeight = step.turnHeight;
    back.patches = step.counterPatches;
    back.counterPatches = step.patches;
    const bool changed = pattern_.IsChanged();
    try {
        std::vector<unsigned char> bytes;
        int32_t live = 0, cuts = 0;
        {
            const std::unique_ptr<Pattern> seen = hooks_.designAsSeen ? hooks_.designAsSeen() : nullptr;
            const Pattern& source = seen ? *seen : pattern_;
            bytes = source.bytesAsSaved();
            // Only live stitches are counted. stitchCountOffset throws if the saved count is
            // different.
            for (const StitchRecord& s : source.stitches()) live += s.IsDeleted == 0 ? 1 : 0;
            cuts = source.GetAutoOutlineCount();
        }
        // The selection goes only after the bytes are taken, so what was on screen is what gets
        // turned.
        if (hooks_.dropSelection) hooks_.dropSelection();
        turnStitchBytes(bytes, live, cuts, step.turn, step.turnWidth, step.turnHeight, step.patches);
        pattern_.restoreFrom(bytes);
    } catch (const std::bad_alloc&) {
        showWarning(errorText(kErrOutOfMemory));
    } catch (const std::exception& e) {
        showWarning(e.what());
    }
    pattern_.SetChanged(changed);
}

void UndoManager::BeginUndo(int16_t kind, const std::string& name) {
    openStep(kind, name);
    if (kind == UNDO_SNAPSHOT) open_.snapshot = captureDesign();
}

void UndoManager::BeginTransformUndo(const std::string& name, int16_t back, std::vector<StitchPatch> patches) {
    openStep(UNDO_SNAPSHOT, name);
    // No snapshot is captured: a non-zero turn makes apply map the stitches back instead. The size
    // is the design's size when the step opens.
    open_.turn = back;
    open_.turnWidth = pattern_.GetPatternWidth();
    open_.turnHeight = pattern_.GetPatternHeight();
    open_.patches = std::move(patches);
}

void UndoManager::openStep(int16_t kind, const std::string& name) {
    // A new step ends what could be redone; with one level it also ends the
    // step before it. Both are kept aside until the step is committed, so a
    // step discarded unchanged gives them back.
    parkedRedo_ = std::move(redo_);
    redo_.clear();
    parkedUndo_.clear();
    if (levels() <= 1) {
        parkedUndo_ = std::move(undo_);
        undo_.clear();
    }
    open_ = Step{};
    open_.name = name;
    open_.kind = kind;
    pending_ = true;
    cutAdded_ = false;
    cutCountAtBegin_ = pattern_.GetAutoOutlineCount();
    // Only stitch steps take reports from the pattern while open.
    recording_ = (kind == UNDO_STITCHES || kind == UNDO_CUSTOM_STITCH);
}

void UndoManager::CommitUndo() {
    recording_ = false;
    if (!pending_) return;
    pending_ = false;
    const int32_t cuts = pattern_.GetAutoOutlineCount();
    // An added line is remembered as the newest one, so undo can check that it is still last.
    if (open_.kind == UNDO_CUT_LINE && open_.dropLast && cuts > cutCountAtBegin_) open_.added = pattern_.cutLine(cuts);
    // Committing makes the parked stacks final.
    parkedRedo_.clear();
    parkedUndo_.clear();
    undo_.push_back(std::move(open_));
    open_ = Step{};
    trim();
}

void UndoManager::trim() {
    const size_t keep = static_cast<size_t>(levels());
    while (undo_.size() > keep) undo_.pop_front();
    while (redo_.size() > keep) redo_.pop_front();
    // Over the memory budget the farthest steps go first; the newest undo
    // step always stays.
    size_t total = memoryBytes();
    // Redo steps go first, oldest first.
    while (total > budget_ && !redo_.empty()) {
        total -= redo_.front().bytes();
        redo_.pop_front();
    }
    while (total > budget_ && undo_.size() > 1) {
        total -= undo_.front().bytes();
        undo_.pop_front();
    }
}

void UndoManager::DiscardUndo() {
    if (!pending_) return;
    recording_ = false;
    pending_ = false;
    open_ = Step{};
    redo_ = std::move(parkedRedo_);
    parkedRedo_.clear();
    // parkedUndo_ holds steps only when a one-level step moved them aside.
    if (!parkedUndo_.empty()) undo_ = std::move(parkedUndo_);
    parkedUndo_.clear();
}

std::string UndoManager::GetUndoName() const {
    // While a step is open no name is given, so the menus show plain captions.
    if (pending_ || undo_.empty()) return {};
    return undo_.back().name;
}

std::string UndoManager::GetRedoName() const {
    if (pending_ || redo_.empty()) return {};
    return redo_.back().name;
}

void UndoManager::ClearUndo() {
    undo_.clear();
    redo_.clear();
    parkedUndo_.clear();
    parkedRedo_.clear();
    open_ = Step{};
    pending_ = false;
    recording_ = false;
}

std::string UndoManager::menuCaption() const {
    const std::string name = GetUndoName();
    return name.empty() ? "Undo" : "Undo " + name;
}

std::string UndoManager::redoMenuCaption() const {
    const std::string name = GetRedoName();
    return name.empty() ? "Redo" : "Redo " + name;
}

void UndoManager::RecordStitchChange(const StitchRecord& record, bool added, int32_t slot) {
    // During apply, capture_ takes the replay's changes for the opposite step. Otherwise only an
    // open, recording step collects them.
    Step* step = capture_ ? capture_ : (recording_ && pending_ ? &open_ : nullptr);
    if (!step) return;
    StitchRecord r = record;
    r.IsDeleted = added ? -1 : 0;  // the direction: -1 added by the action, 0 removed
    step->changes.push_back(r);
    // A removal records where the stitch stood, taken while the pattern still has it in its slot.
    step->places.push_back(added ? StitchPlace{} : pattern_.placeOf(slot));
}

void UndoManager::reserveChanges(size_t count) {
    if (!pending_) return;
    reserveLarge(open_.changes, open_.changes.size() + count);
    reserveLarge(open_.places, open_.places.size() + count);
}

void UndoManager::RememberRemovedCutLine(int16_t sx, int16_t sy, int16_t ex, int16_t ey) {
    Step* step = lastStep();
    if (!step) return;
    // The line is stored on the newest step. If this step also added a line, the step removes that
    // line as well.
    step->append = {sx, sy, ex, ey};
    step->dropLast = cutAdded_;
}

void UndoManager::RememberAddedCutLine() {
    // The flag lets a later removal in the same step mark it too.
    cutAdded_ = true;
    if (Step* step = lastStep()) step->dropLast = true;
}

int UndoManager::SaveSnapshot() {
    const std::string name = pattern_.FileName;
    const bool changed = pattern_.IsChanged();
    // Saving and loading can change the design's name and changed flag, so both are put back
    // around the temporary file.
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

UndoManager::Step UndoManager::apply(Step& step) {
    Step back;
    back.name = step.name;
    back.kind = step.kind;
    // The design is about to change under any selection; a whole-design step
    // first keeps what is on screen for redoing, then lets the box go.
    if (step.kind != UNDO_SNAPSHOT && hooks_.dropSelection) hooks_.dropSelection();
    switch (step.kind) {
    case UNDO_SNAPSHOT:
        // The state put back by redoing is the one on screen, a floating
        // block included; only then does the box go.
        if (step.turn != 0) {
            turnDesign(step, back);
        } else {
            // The current state is packed before the old one is restored, so redoing returns to
            // it.
            back.snapshot = captureDesign();
            if (hooks_.dropSelection) hooks_.dropSelection();
            restoreDesign(step.snapshot);
        }
        if (hooks_.repaintAll) hooks_.repaintAll();
        break;
    case UNDO_STITCHES:
    case UNDO_CUSTOM_STITCH:
        // Replaying records what the replay changed, which is exactly what
        // takes it back again.
        capture_ = &back;
        pattern_.StartRunOfStitches();
        // Newest first: a replaced stitch appears twice and ends up live once,
        // in the place of the list where it stood.
        step.places.resize(step.changes.size());
        while (!step.changes.empty()) {
            const StitchRecord c = step.changes.back();
            const StitchPlace place = step.places.back();
            step.changes.pop_back();
            step.places.pop_back();
            // A stitch the action added is deleted. A removed one is put back in its place.
            if (c.IsDeleted == -1) {
                pattern_.DeleteStitch(c.StartX, c.StartY, c.StartGP, -1, c.EndX, c.EndY, c.EndGP);
                continue;
            }
            pattern_.RestoreStitch(c, place);
            // A replaced stitch is reported twice; it is put back once.
            if (!step.changes.empty() && step.changes.back() == c && step.places.back().slot == place.slot &&
                step.places.back().stamp == place.stamp) {
                step.changes.pop_back();
                step.places.pop_back();
            }
        }
        capture_ = nullptr;
        if (hooks_.repaintRunRect) hooks_.repaintRunRect();
        break;
    case UNDO_CUT_LINE: {
        const int32_t count = pattern_.GetAutoOutlineCount();
        // -1 in StartX marks no line. For example, undoing a step that added line A removes A and
        // sets back.append to A. Redoing that opposite step adds A back and yields a step that
        // removes A again.
        back.dropLast = step.append.StartX != -1;
        back.added = step.append;
        if (step.dropLast && count > 0) {
            // The newest line is dropped directly when it is the added one, or when none was
            // recorded. Otherwise the line is found by its squares.
            if (step.added.StartX == -1 || pattern_.cutLine(count) == step.added) {
                back.append = pattern_.cutLine(count);
                pattern_.UndoCutLine();
            } else if (pattern_.DeleteCutLine(step.added.StartX, step.added.StartY, step.added.EndX,
                                              step.added.EndY)) {
                back.append = step.added;
            }
        }
        if (step.append.StartX != -1) {
            pattern_.logAutoOutlines(step.append.StartX, step.append.StartY, step.append.EndX, step.append.EndY);
            // The run rectangle does not cover the line brought back.
            if (hooks_.repaintAll) hooks_.repaintAll();
        } else if (hooks_.repaintRunRect) {
            hooks_.repaintRunRect();
        }
        break;
    }
    default:
        break;
    }
    return back;
}

void UndoManager::Undo() {
    if (pending_ || undo_.empty()) return;
    const bool wasRecording = recording_;
    // Recording pauses during the replay and is restored afterward.
    recording_ = false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    Step back = apply(step);
    // With one level nothing can be redone, so the opposite step is dropped.
    if (levels() > 1) {
        redo_.push_back(std::move(back));
        trim();
    }
    recording_ = wasRecording;
}

void UndoManager::Redo() {
    if (pending_ || redo_.empty()) return;
    const bool wasRecording = recording_;
    recording_ = false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(apply(step));
    trim();
    recording_ = wasRecording;
}

}  // namespace gemo
