#pragma once
// The design document: size in squares, mesh counts, texts, the palette, the
// stitch list and the cut-line list. Every change to a design goes through
// these operations. Indexes into the lists are 1-based and stay stable until
// a purge. Texts are Windows-1252 bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Palette.h"
#include "model/StitchIndex.h"
#include "model/StitchRecord.h"

namespace gemo {

class BinaryReader;
class BinaryWriter;

// Names one arrangement of a stitch list. Every construction, copy and renewal
// takes a number never used before in the run, so a cache of stitch
// positions can tell whether the list it was built from is still the same.
class StitchLayoutStamp {
public:
    StitchLayoutStamp() : value_(next()) {}
    StitchLayoutStamp(const StitchLayoutStamp&) : value_(next()) {}
    StitchLayoutStamp& operator=(const StitchLayoutStamp&) {
        value_ = next();
        return *this;
    }
    void renew() { value_ = next(); }
    uint64_t value() const { return value_; }
    // A number never handed out before in the run.
    static uint64_t next();

private:
    uint64_t value_;
};

class Pattern {
public:
    static constexpr const char* kMagicV1 = "Tapestrywoven 1 PatFile";
    static constexpr const char* kMagicV2 = "Tapestrywoven 2 PatFile";
    static constexpr size_t kMagicCompareLength = 23;
    static constexpr size_t kHeaderLength = 256;
    static constexpr size_t kStitchRecordSize = 17;
    static constexpr size_t kCutLineRecordSize = 8;
    // The palette's chosen symbols follow the cut lines, where readers that
    // stop after the counted records never look: this text, an int16 count
    // (the palette's entries) and an int16 symbol per entry. A design with the
    // automatic symbols writes nothing there.
    static constexpr const char* kSymbolsMagic = "GMS PALETTE SYMBOLS 1!!!";
    static constexpr size_t kSymbolsMagicLength = 24;

    Pattern();

    Palette Pal;
    std::string FileName;
    std::string Author, CopyRight, Title, Instructions, Fabric;

    // Life cycle and properties.
    void Initialize(int16_t width, int16_t height, int16_t clothX, int16_t clothY);
    void Resize(int16_t width, int16_t height, int16_t clothX, int16_t clothY);
    int16_t GetPatternWidth() const { return width_; }
    int16_t GetPatternHeight() const { return height_; }
    int16_t GetPatternClothCountX() const { return clothX_; }
    int16_t GetPatternClothCountY() const { return clothY_; }
    void SetPatternClothCountX(int16_t count);
    void SetPatternClothCountY(int16_t count);
    bool IsChanged() const { return changed_ || Pal.IsChanged(); }
    void SetChanged(bool flag);
    // A number that changes whenever a changed design is declared unchanged
    // (saved, opened), never repeated in a run: a record of what was saved
    // is current while it stays the same.
    uint64_t cleanMark() const { return cleanMark_; }

    // Files. Load returns 0, -1 for a file that is no pattern, or the error
    // number; the open design is untouched unless the load succeeds. Save
    // returns 0 or the error number; the previous file is never damaged.
    // Both show their own messages; Save puts its failure's text in
    // `failure` instead when given one.
    int32_t Load(const std::string& fileName);
    int Save(const std::string& fileName = {}, std::string* failure = nullptr);
    // Whole-file forms without messages; they throw FileError.
    void readFrom(const std::vector<unsigned char>& bytes);
    void readFrom(const unsigned char* data, size_t size);
    std::vector<unsigned char> toBytes();
    // The bytes a save would write now, without purging the deleted slots
    // (indexes held by tools stay valid).
    std::vector<unsigned char> bytesAsSaved() const;
    // Takes over the design held in `bytes` (a snapshot made by toBytes),
    // keeping the recorder; throws FileError and leaves the design untouched
    // when the bytes do not read.
    void restoreFrom(const std::vector<unsigned char>& bytes);
    int32_t fileVersion() const { return fileVersion_; }

    // Stitch access.
    int32_t StitchCount() const { return static_cast<int32_t>(stitches_.size()); }
    const StitchRecord& stitch(int32_t index) const { return stitches_[index - 1]; }
    const std::vector<StitchRecord>& stitches() const { return stitches_; }
    // Stays the same while stitches are only appended or flagged deleted;
    // changes when slots are removed, reordered or replaced.
    uint64_t StitchLayoutStampValue() const { return layoutStamp_.value(); }
    int16_t LoadStitchStartX(int32_t id) const { return stitch(id).StartX; }
    int16_t LoadStitchStartY(int32_t id) const { return stitch(id).StartY; }
    int16_t LoadStitchStartGP(int32_t id) const { return stitch(id).StartGP; }
    int16_t LoadStitchEndX(int32_t id) const { return stitch(id).EndX; }
    int16_t LoadStitchEndY(int32_t id) const { return stitch(id).EndY; }
    int16_t LoadStitchEndGP(int32_t id) const { return stitch(id).EndGP; }
    uint8_t LoadStitchPaletteIndex(int32_t id) const { return stitch(id).PalIndex; }
    int16_t LoadStitchStitchType(int32_t id) const { return stitch(id).StitchType; }
    bool IsStitchDeleted(int32_t id) const;

    // Room for `count` more stitches in the list and its index, so a long run
    // of stores (a load, an import) never moves what is already stored.
    void reserveStitches(size_t count);
    // Stores `other`'s live stitches in list order, as SetStitch would one by
    // one. A design of `other`'s size without stitches and without a recorder
    // takes a copy of the list and its index at once when every stitch of
    // `other` is live and stored as SetStitch stores it.
    void copyLiveStitches(const Pattern& other);
    // Stores the records in order, as SetStitch would one by one (a later
    // stitch on the same squares replaces an earlier one). A design without
    // stitches and without a recorder takes the list as it is and indexes it
    // in one pass.
    void storeStitches(std::vector<StitchRecord> records);

    int32_t SetStitch(int16_t startX, int16_t startY, int16_t startGP, int16_t endX, int16_t endY,
                      int16_t endGP, uint8_t palIndex, int16_t stitchType, bool isDeleted = false);
    int32_t SetStitchByType(int16_t stitchType, int16_t patX, int16_t patY, int16_t zone,
                            uint8_t paletteIndex);
    // The four coordinates are swapped in place when drawn right to left.
    int32_t SetLongStitch(int16_t& startX, int16_t& startY, int16_t& endX, int16_t& endY,
                          uint8_t paletteIndex);
    bool DeleteStitch(int16_t patX, int16_t patY, int16_t gridPoint, int16_t stitchType,
                      int16_t endX = 0, int16_t endY = 0, int16_t endGridPoint = 0);
    bool DeleteStitchByIndex(int32_t index);
    // Deletes every live stitch whose both squares lie in the rectangle
    // (inclusive), in list order, as DeleteStitchByIndex would one by one.
    void DeleteStitchesWithin(int16_t left, int16_t top, int16_t right, int16_t bottom);
    void PurgeDeletedStitches();
    // Where the stitch in `slot` stands, for putting it back after removal.
    StitchPlace placeOf(int32_t slot) const;
    // Puts a removed stitch back where it stood, replacing the live stitch
    // on its squares; changes are reported like any other.
    void RestoreStitch(const StitchRecord& record, const StitchPlace& place);
    int32_t FindAStitchAt(int16_t startX, int16_t startY, int16_t endX, int16_t endY) const;
    bool IsLongStitchAt(int16_t startX, int16_t startY, int16_t endX, int16_t endY) const;
    bool IsStitchAt(int16_t patX, int16_t patY, int16_t outlineType) const;
    int32_t FindALongStitch(int16_t patX, int16_t patY, int16_t patZ, int32_t butNotThisOne) const;
    void ChangeStitchColor(int32_t index, uint8_t newColor);
    // The palette entry of the live stitch stored last on the square, 255 when
    // there is none (the status bar names that yarn).
    int32_t GetStitchColor(int16_t patX, int16_t patY, int32_t index, int16_t typeFlag) const;

    // Stitch run rectangle: the squares touched since the run started.
    void StartRunOfStitches();
    int16_t GetStitchRunRectLeft() const { return static_cast<int16_t>(runLeft_); }
    int16_t GetStitchRunRectTop() const { return static_cast<int16_t>(runTop_); }
    int16_t GetStitchRunRectRight() const { return static_cast<int16_t>(runRight_); }
    int16_t GetStitchRunRectBottom() const { return static_cast<int16_t>(runBottom_); }

    // Colours.
    void CountStitches();
    double GetColorCount(int16_t typeFlag, int index) const;
    int32_t GetPaletteStitchCount(int palIndex);
    void RemoveColor(int palIndex);
    void ClearUnusedPaletteColors();
    void ChangeColor(uint8_t oldCol, uint8_t newCol);
    void MapPalette(const std::vector<uint8_t>& palMap);
    void FixStitches();

    // Whole design.
    void GetPatternRect(int16_t& left, int16_t& top, int16_t& right, int16_t& bottom) const;
    void MoveArea(int16_t xOffset, int16_t yOffset);
    void Center(int16_t flag);

    // Cut lines (storage).
    void InitializeAutoOutlines();
    int32_t GetAutoOutlineCount() const { return static_cast<int32_t>(cutLines_.size()); }
    const CutLineRecord& cutLine(int32_t index) const { return cutLines_[index - 1]; }
    void GetAutoOutLine(int32_t index, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) const;
    void logAutoOutlines(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void UndoCutLine();
    // Removes the first record equal to the four values, in the same order;
    // false when none matches. The caller keeps the values for undo.
    bool DeleteCutLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    // A record with an end on square (x, y), searching after butNotThisOne
    // and then from the start (skipping it); 0 when none.
    int32_t FindACutLine(int16_t x, int16_t y, int32_t butNotThisOne) const;

    // The undo recorder told about stored and removed stitches; may be null.
    void setRecorder(StitchChangeRecorder* recorder) { recorder_ = recorder; }

private:
    int32_t StoreStitch(StitchRecord record);
    // A one-step Gobelin stitch is stored as the stitch of that step's kind.
    static void storedKind(StitchRecord& record);
    void widenRun(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int margin);
    void rebuildIndex();
    void readVersion(BinaryReader& in, int version);

    int16_t width_ = 0, height_ = 0, clothX_ = 0, clothY_ = 0;
    std::vector<StitchRecord> stitches_;
    StitchLayoutStamp layoutStamp_;
    std::vector<CutLineRecord> cutLines_;
    StitchIndex live_;  // squares -> slot of the live stitch there
    int32_t deletedCount_ = 0;
    bool changed_ = false;
    uint64_t cleanMark_ = StitchLayoutStamp::next();
    int32_t runLeft_ = 0, runTop_ = 0, runRight_ = 0, runBottom_ = 0;
    std::vector<int32_t> colorCounts_;
    int32_t fileVersion_ = 0;
    int32_t headerWords_[3] = {0, 0, 0};
    StitchChangeRecorder* recorder_ = nullptr;
};

// The record for a click in zone 1-9 of square (x, y); zeros for an unknown
// kind or zone.
StitchRecord StitchFromZone(int16_t stitchType, int16_t x, int16_t y, int16_t zone);

// Despite its name: the smallest element of the list (0 for an empty list).
int16_t MAX(const std::vector<int16_t>& values);

}  // namespace gemo
