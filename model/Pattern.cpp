/*
 * Keeps a design's stitches in a 1-based list where deleting only flags a slot, beside an index
 * (live_) from a stitch's two end squares to the slot of the live stitch there. StoreStitch is the
 * single path for adding a stitch: it retypes one-step Gobelin stitches, lets the live stitch on
 * the same squares give way, reports to the optional recorder and widens the run rectangle.
 * Purging drops flagged slots, renews the layout stamp and rebuilds the index, so slot numbers
 * held elsewhere stay valid only until then; placeOf and RestoreStitch use that stamp to put a
 * removed stitch back. Palette counting and remapping, moving and centring the design, and the
 * cut-line list also live here.
 */
#include "model/Pattern.h"

#include <atomic>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "model/BinaryIO.h"
#include "model/FileIO.h"
#include "model/LargePages.h"
#include "model/StitchTransform.h"
#include "model/Messages.h"
#include "model/Options.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

// The key uses only the four coordinates, so any two stitches on the same squares collide in the
// index whatever their kind, colour or GP codes.
uint64_t squaresKey(const StitchRecord& r) { return StitchIndex::key(r.StartX, r.StartY, r.EndX, r.EndY); }

// Only the coordinates are set here; callers add GP codes, kind and colour.
StitchRecord squares(int16_t sx, int16_t sy, int16_t ex, int16_t ey) {
    StitchRecord r;
    r.StartX = sx, r.StartY = sy, r.EndX = ex, r.EndY = ey;
    return r;
}

}  // namespace

// Zones form three columns (1-4-7 left, 3-6-9 right) and three rows (1-3 top, 7-9 bottom), and the
// zone picks which neighbouring step of square (x, y) the stitch covers. Example: a tent stitch at
// (5, 5) in zone 3 runs from (5, 5) to (6, 4).
StitchRecord StitchFromZone(int16_t type, int16_t x, int16_t y, int16_t zone) {
    auto at = [](int a, int b, int c, int d) {
        return squares(static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<int16_t>(c),
                       static_cast<int16_t>(d));
    };
    StitchRecord r;
    switch (type) {
    case STITCH_TENT:
    case STITCH_RTENT: {
        if (zone < 1 || zone > 9) return StitchRecord{};
        const bool tent = type == STITCH_TENT;
        // Zones 1, 2, 4 and 5 share the up-left step, so only the corner zones 3, 7 and 9 and the
        // edge zones 6 and 8 reach other steps.
        if (zone == 1 || zone == 2 || zone == 4 || zone == 5)
            r = tent ? at(x - 1, y, x, y - 1) : at(x - 1, y - 1, x, y);
        else if (zone == 3 || zone == 6)
            r = tent ? at(x, y, x + 1, y - 1) : at(x, y - 1, x + 1, y);
        else if (zone == 7 || zone == 8)
            r = tent ? at(x - 1, y + 1, x, y) : at(x - 1, y, x, y + 1);
        else
            r = tent ? at(x, y + 1, x + 1, y) : at(x, y, x + 1, y + 1);
        break;
    }
    case STITCH_HORZ:
        // Zones 3, 6, 9 and any value outside 1-8 take the step to the right; the rest take the
        // step to the left.
        r = (zone >= 1 && zone <= 8 && zone != 3 && zone != 6) ? at(x - 1, y, x, y) : at(x, y, x + 1, y);
        break;
    case STITCH_VERT:
        // Zones 1-6 take the step upward, every other value the step downward.
        r = (zone >= 1 && zone <= 6) ? at(x, y - 1, x, y) : at(x, y, x, y + 1);
        break;
    case STITCH_FKNOT: {
        struct Knot { int sx, sy, ex, ey, gp; };
        // Per zone: offsets of start and end from (x, y), then the StartGP code that zone gives
        // the knot.
        static constexpr Knot kKnots[9] = {
            {-1, -1, 0, 0, 9}, {0, -1, 0, 0, 8}, {0, 0, 1, -1, 3}, {-1, 0, 0, 0, 6}, {0, 0, 0, 0, 5},
            {0, 0, 1, 0, 6},   {-1, 1, 0, 0, 3}, {0, 0, 0, 1, 8},  {0, 0, 1, 1, 9}};
        if (zone < 1 || zone > 9) return StitchRecord{};
        const Knot& k = kKnots[zone - 1];
        r = at(x + k.sx, y + k.sy, x + k.ex, y + k.ey);
        r.StartGP = static_cast<int16_t>(k.gp);
        r.EndGP = 0;
        r.StitchType = type;
        // Returning here skips setLineGPs, so the table's StartGP is kept.
        return r;
    }
    default:
        return StitchRecord{};
    }
    setLineGPs(r);
    r.StitchType = type;
    return r;
}

int16_t MAX(const std::vector<int16_t>& values) {
    if (values.empty()) return 0;
    int16_t result = values[0];
    // The loop keeps the smaller value, so {4, -2, 7} gives -2.
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] < result) result = values[i];
    return result;
}

uint64_t StitchLayoutStamp::next() {
    // Atomic: a recovery copy is written from a copy of the design on its own thread.
    static std::atomic<uint64_t> last{0};
    // Pre-increment: the first number handed out is 1, so no stamp or clean mark is ever 0.
    return ++last;
}

Pattern::Pattern() = default;

void Pattern::Initialize(int16_t width, int16_t height, int16_t clothX, int16_t clothY) {
    stitches_.clear();
    // Releases the old list's memory as well as its contents.
    stitches_.shrink_to_fit();
    // The new stamp makes any cache of stitch positions built on the old list stale.
    layoutStamp_.renew();
    live_.setExtent(width, height);
    deletedCount_ = 0;
    InitializeAutoOutlines();
    width_ = width, height_ = height, clothX_ = clothX, clothY_ = clothY;
    const Options& o = options();
    Title = o.Title;
    CopyRight = o.Copyright;
    Author = o.Author;
    Fabric.clear();
    Instructions.clear();
    FileName.clear();
    Pal.ClearPalette();
    Pal.BuildStartupPalette();
    // A new design counts as unchanged, its start-up palette included.
    SetChanged(false);
}

// Any stitch with a coordinate beyond the new size is flagged and then purged; with width 10 a
// stitch ending at x = 11 goes, one ending at x = 10 stays.
void Pattern::Resize(int16_t width, int16_t height, int16_t clothX, int16_t clothY) {
    for (int32_t i = 1; i <= StitchCount(); ++i) {
        const StitchRecord& s = stitches_[i - 1];
        if (s.StartX > width || s.EndX > width || s.StartY > height || s.EndY > height) DeleteStitchByIndex(i);
    }
    PurgeDeletedStitches();
    width_ = width, height_ = height, clothX_ = clothX, clothY_ = clothY;
    live_.setExtent(width, height);
    // Purging rebuilds the index only when slots were removed, so this call always re-enters every
    // live stitch under the new extent.
    rebuildIndex();
}

void Pattern::SetPatternClothCountX(int16_t count) {
    clothX_ = count;
    changed_ = true;
}

void Pattern::SetPatternClothCountY(int16_t count) {
    clothY_ = count;
    changed_ = true;
}

void Pattern::SetChanged(bool flag) {
    // Declared unchanged after changes: what it is now counts as saved.
    if (!flag && IsChanged()) cleanMark_ = StitchLayoutStamp::next();
    // IsChanged also looks at the palette, so its flag is cleared too; setting true leaves the
    // palette's flag alone.
    if (!flag) Pal.SetChanged(false);
    changed_ = flag;
}

bool Pattern::IsStitchDeleted(int32_t id) const {
    // An id outside 1..StitchCount reports not deleted rather than failing.
    if (id < 1 || id > StitchCount()) return false;
    return stitches_[id - 1].IsDeleted != 0;
}

int32_t Pattern::StoreStitch(StitchRecord record) {
    // One probe both finds the live stitch on these squares and names the new
    // slot in its place.
    const auto index = static_cast<int32_t>(stitches_.size() + 1);
    // index is the slot the record takes after push_back; exchange returns the slot that held the
    // squares before, or 0. Example: with 3 slots and the squares held by slot 2, slot 2 is
    // flagged and slot 4 becomes the live one.
    if (int32_t existing = live_.exchange(squaresKey(record), index); existing == 0) {
        if (recorder_) recorder_->RecordStitchChange(record, true, index);
    } else {
        if (recorder_) recorder_->RecordStitchChange(stitches_[existing - 1], false, existing);
        DeleteStitchByIndex(existing);
    }
    // storedKind changes only the kind, so the key taken above still matches the stored record.
    storedKind(record);
    record.IsDeleted = 0;
    stitches_.push_back(record);
    changed_ = true;
    return index;
}

// Example: a long stitch from (3, 5) to (4, 4) is stored as a tent stitch; shapes other than the
// four one-step ones keep their kind.
void Pattern::storedKind(StitchRecord& record) {
    // A Gobelin stitch over one step is the stitch of that step's kind; its GP
    // codes already match.
    if (record.StitchType == STITCH_LONG && record.EndX == record.StartX + 1 && record.StartY == record.EndY + 1)
        record.StitchType = STITCH_TENT;
    else if (record.StitchType == STITCH_LONG && record.EndX == record.StartX + 1 && record.EndY == record.StartY + 1)
        record.StitchType = STITCH_RTENT;
    else if (record.StitchType == STITCH_LONG && record.EndX == record.StartX + 1 && record.EndY == record.StartY)
        record.StitchType = STITCH_HORZ;
    else if (record.StitchType == STITCH_LONG && record.EndX == record.StartX && record.EndY == record.StartY + 1)
        record.StitchType = STITCH_VERT;
}

void Pattern::storeStitches(std::vector<StitchRecord> records) {
    // With stitches already present or a recorder attached, each record goes through SetStitch so
    // replacements and reports happen one by one.
    if (!stitches_.empty() || recorder_) {
        for (const StitchRecord& r : records)
            SetStitch(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, r.PalIndex, r.StitchType);
        return;
    }
    // The list is written whole first and indexed after: one pass over each
    // is far quicker than storing and indexing stitch by stitch.
    stitches_ = std::move(records);
    live_.reserve(live_.size() + stitches_.size());
    for (size_t i = 0; i < stitches_.size(); ++i) {
        StitchRecord& r = stitches_[i];
        r.IsDeleted = 0;
        storedKind(r);
        const auto slot = static_cast<int32_t>(i + 1);
        // An earlier stitch on the same squares gives way, as SetStitch does it.
        if (const int32_t existing = live_.exchange(squaresKey(r), slot)) DeleteStitchByIndex(existing);
        widenRun(r.StartX, r.StartY, r.EndX, r.EndY, 0);
    }
    // An empty list leaves the design unchanged.
    if (!stitches_.empty()) changed_ = true;
}

void Pattern::widenRun(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int margin) {
    // Corners are normalised first, so the rectangle grows the same way whichever end is the
    // start.
    int32_t l = std::min(sx, ex), t = std::min(sy, ey), r = std::max(sx, ex), b = std::max(sy, ey);
    // A left or top of 0 means the run is still empty, so the first stitch sets them outright;
    // right and bottom start at 0 and need only the maximum.
    if (l < runLeft_ || runLeft_ == 0) runLeft_ = l;
    if (t < runTop_ || runTop_ == 0) runTop_ = t;
    if (r > runRight_) runRight_ = r;
    if (b > runBottom_) runBottom_ = b;
    // The margin grows the whole accumulated rectangle, clamped to 1 and to the design size.
    // Example: margin 1 turns left 3 into 2 and left 2 into 1; right stays at width 50 when
    // already there.
    if (margin != 0) {
        runLeft_ = margin + 1 < runLeft_ ? runLeft_ - margin : 1;
        runTop_ = margin + 1 < runTop_ ? runTop_ - margin : 1;
        runRight_ = std::min<int32_t>(width_, runRight_ + margin);
        runBottom_ = std::min<int32_t>(height_, runBottom_ + margin);
    }
}

// The trailing bool is ignored; the stitch is always stored live.
int32_t Pattern::SetStitch(int16_t startX, int16_t startY, int16_t startGP, int16_t endX, int16_t endY,
                           int16_t endGP, uint8_t palIndex, int16_t stitchType, bool) {
    // Aggregate order: start square and GP, end square and GP, palette entry, deleted flag, kind.
    StitchRecord r{startX, startY, startGP, endX, endY, endGP, palIndex, 0, stitchType};
    int32_t index = StoreStitch(r);
    widenRun(startX, startY, endX, endY, 0);
    return index;
}

int32_t Pattern::SetStitchByType(int16_t type, int16_t x, int16_t y, int16_t zone, uint8_t paletteIndex) {
    // The edge tests go by the zone's column and row alone, whatever the kind: at x = 1 zones 1,
    // 2, 4, 5, 7 and 8 are refused, at y = 1 zones 1-6. A refused click returns 0, which is never
    // a slot.
    const bool notRightColumn = zone != 3 && zone != 6 && zone != 9;
    const bool notLeftColumn = zone != 1 && zone != 4 && zone != 7;
    if (x <= 1 && notRightColumn) return 0;
    if (y <= 1 && zone <= 6) return 0;
    if (x >= width_ && notLeftColumn) return 0;
    if (y >= height_ && zone > 6) return 0;
    StitchRecord r = StitchFromZone(type, x, y, zone);
    r.PalIndex = paletteIndex;
    int32_t index = StoreStitch(r);
    widenRun(r.StartX, r.StartY, r.EndX, r.EndY, 0);
    return index;
}

int32_t Pattern::SetLongStitch(int16_t& startX, int16_t& startY, int16_t& endX, int16_t& endY,
                               uint8_t paletteIndex) {
    // A stitch with both ends on one square is refused with 0.
    if (startX == endX && startY == endY) return 0;
    // Normalises to left-to-right, or top-to-bottom when vertical, and the caller's variables see
    // the swap: (8, 2)-(3, 6) becomes (3, 6)-(8, 2).
    if (endX < startX || (endX == startX && endY < startY)) {
        std::swap(startX, endX);
        std::swap(startY, endY);
    }
    StitchRecord r = squares(startX, startY, endX, endY);
    setLineGPs(r);
    // The bounds are checked after normalising, so startX is the left end and endX the right end.
    if (!(startX >= 1 && startY >= 0 && endX <= width_ && endY <= height_)) return 0;
    r.StitchType = STITCH_LONG;
    r.PalIndex = paletteIndex;
    int32_t index = StoreStitch(r);
    widenRun(r.StartX, r.StartY, r.EndX, r.EndY, 0);
    return index;
}

bool Pattern::DeleteStitch(int16_t patX, int16_t patY, int16_t gridPoint, int16_t stitchType, int16_t endX,
                           int16_t endY, int16_t endGridPoint) {
    // A kind of -1 means the four end values are taken as given; any other kind is turned into
    // squares by zone.
    StitchRecord r = stitchType == -1 ? StitchRecord{patX, patY, gridPoint, endX, endY, endGridPoint, 0, 0, 0}
                                      : StitchFromZone(stitchType, patX, patY, gridPoint);
    // Only the squares are compared, so whatever live stitch lies there is removed regardless of
    // its kind or colour; nothing changes when none does.
    int32_t index = live_.find(squaresKey(r));
    if (index == 0) return false;
    DeleteStitchByIndex(index);
    // Erasing changes the design, so closing it asks to save.
    changed_ = true;
    return true;
}

// index must lie in 1..StitchCount; it is not checked.
bool Pattern::DeleteStitchByIndex(int32_t index) {
    StitchRecord& s = stitches_[index - 1];
    if (recorder_) recorder_->RecordStitchChange(s, false, index);
    // The slot stays in the list so other indexes keep their meaning; deletedCount_ tells
    // PurgeDeletedStitches there is something to drop.
    s.IsDeleted = -1;
    live_.erase(squaresKey(s), index);
    ++deletedCount_;
    widenRun(s.StartX, s.StartY, s.EndX, s.EndY, 0);
    changed_ = true;
    return true;
}

void Pattern::DeleteStitchesWithin(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    const auto within = [&](int16_t x, int16_t y) { return left <= x && x <= right && top <= y && y <= bottom; };
    const auto taken = [&](const StitchRecord& s) {
        return s.IsDeleted == 0 && within(s.StartX, s.StartY) && within(s.EndX, s.EndY);
    };
    // A first pass counts live stitches and those inside, to choose between doing nothing,
    // deleting one by one, or clearing everything at once.
    size_t live = 0, inside = 0;
    for (const StitchRecord& s : stitches_) {
        if (s.IsDeleted != 0) continue;
        ++live;
        if (taken(s)) ++inside;
    }
    // Nothing inside leaves the design and its changed flag untouched.
    if (inside == 0) return;
    if (inside < live) {
        for (int32_t i = 1; i <= StitchCount(); ++i)
            if (taken(stitches_[i - 1])) DeleteStitchByIndex(i);
        return;
    }
    // Every live stitch goes: the index is emptied once instead of stitch by stitch.
    for (int32_t i = 1; i <= StitchCount(); ++i) {
        StitchRecord& s = stitches_[i - 1];
        if (s.IsDeleted != 0) continue;
        if (recorder_) recorder_->RecordStitchChange(s, false, i);
        s.IsDeleted = -1;
        ++deletedCount_;
        widenRun(s.StartX, s.StartY, s.EndX, s.EndY, 0);
    }
    live_.clear();
    changed_ = true;
}

void Pattern::reserveStitches(size_t count) {
    reserveLarge(stitches_, stitches_.size() + count);
    live_.reserve(live_.size() + count);
}

void Pattern::copyLiveStitches(const Pattern& other) {
    // Deleted slots would be copied as they are, and a long stitch of one step would be retyped by
    // StoreStitch, so either forces the slow path.
    const auto storedAsIs = [](const StitchRecord& s) {
        // StoreStitch gives a one-step Gobelin stitch the kind of its step.
        const bool oneStep = std::abs(s.EndX - s.StartX) <= 1 && std::abs(s.EndY - s.StartY) <= 1;
        return s.IsDeleted == 0 && !(s.StitchType == STITCH_LONG && oneStep);
    };
    // Equal sizes let the index be copied as is; the slot numbers match because the list is copied
    // whole.
    if (&other != this && stitches_.empty() && !recorder_ && other.width_ == width_ && other.height_ == height_ &&
        std::all_of(other.stitches_.begin(), other.stitches_.end(), storedAsIs)) {
        reserveLarge(stitches_, other.stitches_.size());
        stitches_.assign(other.stitches_.begin(), other.stitches_.end());
        live_ = other.live_;
        // The list has been replaced, so caches built on the empty one must see a new stamp.
        layoutStamp_.renew();
        // All copied slots are live, so there is nothing to purge.
        deletedCount_ = 0;
        for (const StitchRecord& s : stitches_) widenRun(s.StartX, s.StartY, s.EndX, s.EndY, 0);
        if (!stitches_.empty()) changed_ = true;
        return;
    }
    for (const StitchRecord& s : other.stitches_)
        if (s.IsDeleted == 0) SetStitch(s.StartX, s.StartY, s.StartGP, s.EndX, s.EndY, s.EndGP, s.PalIndex, s.StitchType);
}

void Pattern::rebuildIndex() {
    live_.clear();
    live_.reserve(stitches_.size());
    for (size_t i = 0; i < stitches_.size(); ++i)
        if (stitches_[i].IsDeleted == 0) live_.insert(squaresKey(stitches_[i]), static_cast<int32_t>(i + 1));
}

void Pattern::PurgeDeletedStitches() {
    // A deletedCount_ of 0 skips the scan; otherwise every flagged slot goes and the live ones
    // keep their order.
    if (deletedCount_ == 0) return;
    deletedCount_ = 0;
    auto end = std::remove_if(stitches_.begin(), stitches_.end(),
                              [](const StitchRecord& s) { return s.IsDeleted != 0; });
    if (end == stitches_.end()) return;
    stitches_.erase(end, stitches_.end());
    // Removing slots renumbers those after them, so the stamp and the index must both be renewed.
    layoutStamp_.renew();
    rebuildIndex();
}

StitchPlace Pattern::placeOf(int32_t slot) const {
    StitchPlace place;
    place.slot = slot;
    place.stamp = layoutStamp_.value();
    // Searches backward for the nearest live slot; when none exists, first and predecessor keep
    // StitchPlace's defaults. Example: slot 5 with slot 4 deleted and slot 3 live records slot 3's
    // key.
    for (int32_t i = slot - 1; i >= 1; --i)
        if (stitches_[i - 1].IsDeleted == 0) {
            place.predecessor = squaresKey(stitches_[i - 1]);
            place.first = false;
            break;
        }
    return place;
}

void Pattern::RestoreStitch(const StitchRecord& record, const StitchPlace& place) {
    StitchRecord r = record;
    r.IsDeleted = 0;
    const uint64_t key = squaresKey(r);
    // A different stamp means slots moved since placeOf, so place.slot cannot be trusted.
    const bool sameLayout = place.stamp == layoutStamp_.value();
    if (const int32_t live = live_.find(key)) {
        if (sameLayout && live == place.slot) return;  // already there
        // Whatever stands on its squares now, even an equal stitch stored
        // later, gives way to it.
        DeleteStitchByIndex(live);
    }
    widenRun(r.StartX, r.StartY, r.EndX, r.EndY, 0);
    changed_ = true;
    // Its own slot, while the list keeps the arrangement it was removed from.
    if (sameLayout && place.slot >= 1 && place.slot <= StitchCount()) {
        StitchRecord& s = stitches_[place.slot - 1];
        StitchRecord deleted = r;
        // IsDeleted is copied across so only the other fields decide whether the flagged slot
        // holds this very stitch.
        deleted.IsDeleted = s.IsDeleted;
        if (s.IsDeleted != 0 && s == deleted) {
            // Unflagging in place keeps every slot number, so the stamp is not renewed.
            s.IsDeleted = 0;
            live_.insert(key, place.slot);
            if (recorder_) recorder_->RecordStitchChange(r, true, place.slot);
            return;
        }
    }
    // Otherwise right after the live stitch it followed.
    size_t at = stitches_.size();
    if (place.first) at = 0;
    else if (const int32_t before = live_.find(place.predecessor)) at = static_cast<size_t>(before);
    stitches_.insert(stitches_.begin() + static_cast<std::ptrdiff_t>(at), r);
    // Insertion shifts later slots, so the stamp is renewed and the index rebuilt.
    layoutStamp_.renew();
    rebuildIndex();
    if (recorder_) recorder_->RecordStitchChange(r, true, static_cast<int32_t>(at + 1));
}

int32_t Pattern::FindAStitchAt(int16_t startX, int16_t startY, int16_t endX, int16_t endY) const {
    int32_t index = live_.find(StitchIndex::key(startX, startY, endX, endY));
    // Returns -1 rather than 0 when no live stitch lies on those squares.
    return index == 0 ? -1 : index;
}

bool Pattern::IsLongStitchAt(int16_t startX, int16_t startY, int16_t endX, int16_t endY) const {
    return live_.find(StitchIndex::key(startX, startY, endX, endY)) != 0;
}

bool Pattern::IsStitchAt(int16_t patX, int16_t patY, int16_t outlineType) const {
    for (const StitchRecord& s : stitches_) {
        if (s.IsDeleted != 0) continue;
        // Outline type 99 ignores horizontal and vertical stitches.
        if (outlineType == 99 && (s.StitchType == STITCH_HORZ || s.StitchType == STITCH_VERT)) continue;
        if (s.StitchType == STITCH_LONG) {
            // Vertical and horizontal long stitches rely on the start being the top or left end,
            // as SetLongStitch stores them.
            if (s.StartX == s.EndX) {
                if (patX == s.StartX && s.StartY <= patY && patY <= s.EndY) return true;
            } else if (s.StartY == s.EndY) {
                if (patY == s.StartY && s.StartX <= patX && patX <= s.EndX) return true;
            } else {
                const bool inBox = patX >= s.StartX && patX <= s.EndX &&
                                   patY >= std::min(s.StartY, s.EndY) && patY <= std::max(s.StartY, s.EndY);
                if (!inBox) continue;
                // Slope is positive for a line rising to the right. Shallow lines are sampled once
                // per column and steep ones once per row, so neither leaves gaps. Example: (2,
                // 6)-(6, 4) has slope 0.5; at x = 3 the height is 5.5, which rounds half to even
                // to 6.
                const double slope = static_cast<double>(s.StartY - s.EndY) / (s.EndX - s.StartX);
                if (std::fabs(slope) <= 1) {
                    if (roundHalfEven(slope * (s.StartX - patX) + s.StartY) == patY) return true;
                } else {
                    const double x = static_cast<double>(s.StartY - patY) * (s.EndX - s.StartX) /
                                         (s.StartY - s.EndY) + s.StartX;
                    if (roundHalfEven(x) == patX) return true;
                }
            }
            continue;
        }
        bool counts = false;
        // Outline type 3 ignores a start square whose stitch runs one step right, type 4 one whose
        // stitch runs one step down.
        if (s.StartX == patX && s.StartY == patY) {
            if (outlineType == 3)
                counts = !(s.EndX == patX + 1 && s.EndY == patY);
            else if (outlineType == 4)
                counts = !(s.EndX == patX && s.EndY == patY + 1);
            else
                counts = true;
        }
        if (counts || (s.EndX == patX && s.EndY == patY)) return true;
    }
    return false;
}

// patZ is ignored. With butNotThisOne set, the search runs after it and then wraps from the start,
// so repeated calls cycle through every long stitch ending on the square. Example: matches at 2,
// 5, 9 give 9 after 5 and 2 after 9.
int32_t Pattern::FindALongStitch(int16_t patX, int16_t patY, int16_t, int32_t butNotThisOne) const {
    auto matches = [&](int32_t i) {
        const StitchRecord& s = stitches_[i - 1];
        return s.IsDeleted == 0 && s.StitchType == STITCH_LONG &&
               ((s.StartX == patX && s.StartY == patY) || (s.EndX == patX && s.EndY == patY));
    };
    const int32_t n = StitchCount();
    if (butNotThisOne == 0) {
        for (int32_t i = 1; i <= n; ++i)
            if (matches(i)) return i;
        return 0;
    }
    for (int32_t i = butNotThisOne + 1; i <= n; ++i)
        if (matches(i)) return i;
    for (int32_t i = 1; i < butNotThisOne && i <= n; ++i)
        if (matches(i)) return i;
    return 0;
}

// index must be a valid slot; deleted slots are recoloured too.
void Pattern::ChangeStitchColor(int32_t index, uint8_t newColor) { stitches_[index - 1].PalIndex = newColor; }

int32_t Pattern::GetStitchColor(int16_t patX, int16_t patY, int32_t, int16_t) const {
    // The yarn of the live stitch stored last that starts or ends on the square.
    for (auto s = stitches_.rbegin(); s != stitches_.rend(); ++s) {
        if (s->IsDeleted != 0) continue;
        if ((s->StartX == patX && s->StartY == patY) || (s->EndX == patX && s->EndY == patY)) return s->PalIndex;
    }
    return 255;
}

// All zeros mark an empty run; widenRun treats a left or top of 0 as unset.
void Pattern::StartRunOfStitches() { runLeft_ = runTop_ = runRight_ = runBottom_ = 0; }

void Pattern::CountStitches() {
    // Sized one past the entry count so entries 1..N index it directly; a stitch whose entry lies
    // beyond the palette is skipped.
    colorCounts_.assign(static_cast<size_t>(std::max<int>(Pal.GetEntriesCount(), 0)) + 1, 0);
    for (const StitchRecord& s : stitches_)
        if (s.IsDeleted == 0 && s.PalIndex < colorCounts_.size()) ++colorCounts_[s.PalIndex];
}

double Pattern::GetColorCount(int16_t typeFlag, int index) const {
    // Reads the last CountStitches result without recounting; only type flags 0 and 2 return
    // counts.
    if (typeFlag != 0 && typeFlag != 2) return 0;
    if (index < 1 || static_cast<size_t>(index) >= colorCounts_.size()) return 0;
    return colorCounts_[static_cast<size_t>(index)];
}

int32_t Pattern::GetPaletteStitchCount(int palIndex) {
    if (palIndex < 1 || palIndex > Pal.GetEntriesCount()) return 0;
    // Recounts every stitch on each call.
    CountStitches();
    return colorCounts_[static_cast<size_t>(palIndex)];
}

void Pattern::RemoveColor(int palIndex) {
    // Higher entries shift down by one so they still name the same colour once the palette drops
    // the entry: removing 3 turns 4 into 3.
    for (int32_t i = 1; i <= StitchCount(); ++i) {
        StitchRecord& s = stitches_[i - 1];
        if (s.PalIndex == palIndex)
            DeleteStitchByIndex(i);
        else if (s.PalIndex > palIndex)
            --s.PalIndex;
    }
    Pal.RemovePaletteEntry(static_cast<int16_t>(palIndex));
}

void Pattern::ClearUnusedPaletteColors() {
    CountStitches();
    const std::vector<int32_t> counts = colorCounts_;
    // Going from the highest entry down, a removal shifts only entries already visited, so the
    // counts taken first stay valid for the rest. The palette always keeps at least one entry.
    // Example: entries 1-4 with 2 and 4 unused remove 4, keep 3, remove 2.
    for (int idx = Pal.GetEntriesCount(); idx >= 1; --idx) {
        if (Pal.GetEntriesCount() == 1) break;
        if (counts[static_cast<size_t>(idx)] == 0) RemoveColor(idx);
    }
}

void Pattern::ChangeColor(uint8_t oldCol, uint8_t newCol) {
    for (StitchRecord& s : stitches_)
        if (s.PalIndex == oldCol) s.PalIndex = newCol;
}

void Pattern::MapPalette(const std::vector<uint8_t>& palMap) {
    for (StitchRecord& s : stitches_)
        if (s.IsDeleted == 0 && s.PalIndex < palMap.size()) s.PalIndex = palMap[s.PalIndex];
}

void Pattern::FixStitches() {
    for (StitchRecord& s : stitches_)
        if (s.IsDeleted == 0 && (s.PalIndex > Pal.GetEntriesCount() || s.PalIndex == 0)) s.PalIndex = 1;
}

void Pattern::GetPatternRect(int16_t& left, int16_t& top, int16_t& right, int16_t& bottom) const {
    // Starting from the far corners, a design with no live stitch comes back with left past right;
    // left and top come from start points, right and bottom from end points.
    left = width_, top = height_, right = 0, bottom = 0;
    for (const StitchRecord& s : stitches_) {
        if (s.IsDeleted != 0) continue;
        left = std::min(left, s.StartX);
        top = std::min(top, s.StartY);
        right = std::max(right, s.EndX);
        bottom = std::max(bottom, s.EndY);
    }
}

void Pattern::MoveArea(int16_t dx, int16_t dy) {
    if (dx == 0 && dy == 0) return;
    // The design is rebuilt: live stitches are copied, every slot flagged, the index cleared and
    // the shifted copies stored again before the old slots are purged.
    std::vector<StitchRecord> moved;
    moved.reserve(stitches_.size());
    for (StitchRecord& s : stitches_) {
        if (s.IsDeleted == 0) moved.push_back(s);
        s.IsDeleted = -1;  // flagged without counting as a deletion
    }
    live_.clear();
    for (StitchRecord r : moved) {
        r.StartX = static_cast<int16_t>(r.StartX + dx);
        r.EndX = static_cast<int16_t>(r.EndX + dx);
        r.StartY = static_cast<int16_t>(r.StartY + dy);
        r.EndY = static_cast<int16_t>(r.EndY + dy);
        StoreStitch(r);
    }
    PurgeDeletedStitches();
    changed_ = true;
}

void Pattern::Center(int16_t flag) {
    int16_t l, t, r, b;
    GetPatternRect(l, t, r, b);
    // Flag 0 centres only vertically, 1 only horizontally, any other value both. Example: width 40
    // with stitches from x = 5 to 14 gives (40 - 8) / 2 - 5 = 11.
    auto dx = static_cast<int16_t>(flag != 0 ? (width_ - (r - l - 1)) / 2 - l : 0);
    auto dy = static_cast<int16_t>(flag != 1 ? (height_ - (b - t - 1)) / 2 - t : 0);
    MoveArea(dx, dy);
}

void Pattern::InitializeAutoOutlines() {
    cutLines_.clear();
    cutLines_.reserve(100);
}

void Pattern::GetAutoOutLine(int32_t index, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) const {
    // index is 1-based and not checked.
    const CutLineRecord& c = cutLines_[index - 1];
    x1 = c.StartX, y1 = c.StartY, x2 = c.EndX, y2 = c.EndY;
}

void Pattern::logAutoOutlines(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    cutLines_.push_back({x1, y1, x2, y2});
    changed_ = true;
}

void Pattern::UndoCutLine() {
    if (cutLines_.empty()) return;
    const CutLineRecord& c = cutLines_.back();
    // The run grows by one square around the removed line; the changed flag is not set here.
    widenRun(c.StartX, c.StartY, c.EndX, c.EndY, 1);
    cutLines_.pop_back();
}

bool Pattern::DeleteCutLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const CutLineRecord wanted{x1, y1, x2, y2};
    const auto found = std::find(cutLines_.begin(), cutLines_.end(), wanted);
    if (found == cutLines_.end()) return false;
    cutLines_.erase(found);
    // The run rectangle covers the removed line with one square to spare on each side.
    widenRun(x1, y1, x2, y2, 1);
    changed_ = true;
    return true;
}

int32_t Pattern::FindACutLine(int16_t x, int16_t y, int32_t butNotThisOne) const {
    auto matches = [&](int32_t i) {
        const CutLineRecord& c = cutLines_[i - 1];
        return (c.StartX == x && c.StartY == y) || (c.EndX == x && c.EndY == y);
    };
    // A butNotThisOne of 0 makes the first loop cover the whole list and the second do nothing.
    const int32_t n = GetAutoOutlineCount();
    for (int32_t i = butNotThisOne + 1; i <= n; ++i)
        if (matches(i)) return i;
    for (int32_t i = 1; i < butNotThisOne && i <= n; ++i)
        if (matches(i)) return i;
    return 0;
}

}  // namespace gemo
