// Reading and writing pattern files (versions 1 and 2; version 2 is written).
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "model/BinaryIO.h"
#include "model/FileIO.h"
#include "model/Messages.h"
#include "model/Pattern.h"
#include "model/StitchBytes.h"
#include "model/Version.h"

namespace gemo {

namespace {

int magicVersion(const unsigned char* start, size_t size) {
    if (size < Pattern::kMagicCompareLength) return 0;
    auto is = [&](const char* magic) { return std::memcmp(start, magic, Pattern::kMagicCompareLength) == 0; };
    return is(Pattern::kMagicV1) ? 1 : is(Pattern::kMagicV2) ? 2 : 0;
}

// A counted text of the file holds at most 32,767 bytes. A longer one is
// refused before anything is written, never cut.
void requireTextsFit(const std::pair<const char*, const std::string*> (&texts)[5]) {
    constexpr size_t kMaxText = 32767;
    for (const auto& [what, text] : texts) {
        if (text->size() <= kMaxText) continue;
        auto thousands = [](size_t n) {
            std::string digits = std::to_string(n);
            for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
                digits.insert(static_cast<size_t>(i), ",");
            return digits;
        };
        throw FileError(kErrInvalidFormat, std::string(what) + " " + thousands(text->size()) +
                                               " bytes, but a pattern file holds at most " + thousands(kMaxText) +
                                               " in a text; nothing was saved");
    }
}

// The symbols block after the cut lines, when there is one. A block that
// does not fit the palette is left unread: the symbols stay automatic.
void readSymbols(BinaryReader& in, Palette& palette) {
    if (in.remaining() < Pattern::kSymbolsMagicLength + 2) return;
    if (in.fixedText(Pattern::kSymbolsMagicLength) != Pattern::kSymbolsMagic) return;
    const int16_t count = in.i16();
    if (count != palette.GetEntriesCount() || in.remaining() < static_cast<size_t>(count) * 2) return;
    std::vector<int16_t> symbols(static_cast<size_t>(count));
    for (int16_t& s : symbols) s = in.i16();
    palette.setOwnSymbols(symbols);
}

}  // namespace

void Pattern::readVersion(BinaryReader& in, int version) {
    in.skip(kHeaderLength);
    if (version == 2) {
        fileVersion_ = in.i32();
        for (int32_t& w : headerWords_) w = in.i32();
    }
    in.skip(8);  // two reserved words
    const int16_t width = in.i16(), height = in.i16(), clothX = in.i16(), clothY = in.i16();
    // A design has at least one square and a mesh of at least one.
    if (width < 1 || height < 1 || clothX < 1 || clothY < 1)
        throw FileError(kErrInvalidFormat, "The file is damaged: it declares a design of " + std::to_string(width) +
                                               " x " + std::to_string(height) + " squares on a mesh of " +
                                               std::to_string(clothX) + " x " + std::to_string(clothY) + ".");
    std::string texts[5];
    for (std::string& t : texts) t = in.countedText();
    InitializeAutoOutlines();
    Initialize(width, height, clothX, clothY);
    Author = texts[0];
    CopyRight = texts[1];
    Title = texts[2];
    Fabric = texts[3];
    Instructions = texts[4];
    Pal.LoadFromDisk(in);

    const int32_t count = in.i32();
    in.requireRecords(count, kStitchRecordSize, "stitches");
    reserveStitches(static_cast<size_t>(count));
    const unsigned char* at = in.take(static_cast<size_t>(count) * kStitchRecordSize);
    for (int32_t i = 0; i < count; ++i, at += kStitchRecordSize) {
        const StitchRecord r = loadStitchRecord(at);
        // Deleted records are dropped; a record repeating the squares of an
        // earlier one replaces it.
        if (r.IsDeleted == 0) StoreStitch(r);
    }
    if (version == 2) {
        const int32_t cuts = in.i32();
        in.requireRecords(cuts, kCutLineRecordSize, "cut lines");
        cutLines_.reserve(static_cast<size_t>(cuts));
        for (int32_t i = 0; i < cuts; ++i) {
            CutLineRecord c;
            c.StartX = in.i16();
            c.StartY = in.i16();
            c.EndX = in.i16();
            c.EndY = in.i16();
            cutLines_.push_back(c);
        }
        readSymbols(in, Pal);
    }
}

void Pattern::readFrom(const Bytes& bytes) { readFrom(bytes.data(), bytes.size()); }

void Pattern::readFrom(const unsigned char* data, size_t size) {
    int version = magicVersion(data, size);
    if (version == 0) throw FileError(-1, "not a pattern file");
    BinaryReader in(data, size);
    readVersion(in, version);
    SetChanged(false);
}

Bytes Pattern::toBytes() {
    PurgeDeletedStitches();
    fileVersion_ = fileVersionWord();
    Pal.SetChanged(false);
    return bytesAsSaved();
}

Bytes Pattern::bytesAsSaved() const {
    BinaryWriter out;
    const auto live = static_cast<size_t>(std::count_if(stitches_.begin(), stitches_.end(),
                                                        [](const StitchRecord& s) { return s.IsDeleted == 0; }));
    out.reserve(2048 + Pal.entries().size() * Palette::kRecordSize + live * kStitchRecordSize +
                cutLines_.size() * kCutLineRecordSize);
    out.fixedText(kMagicV2, kHeaderLength);
    out.i32(fileVersionWord());
    for (int32_t w : headerWords_) out.i32(w);
    out.i32(0);
    out.i32(0);
    out.i16(width_);
    out.i16(height_);
    out.i16(clothX_);
    out.i16(clothY_);
    for (const std::string* t : {&Author, &CopyRight, &Title, &Fabric, &Instructions}) out.countedText(*t);
    Pal.writeBlock(out);
    out.i32(static_cast<int32_t>(live));
    unsigned char* at = out.extend(live * kStitchRecordSize);
    for (const StitchRecord& s : stitches_) {
        // Deleted slots are left out, as a purge before saving would.
        if (s.IsDeleted) continue;
        storeStitchRecord(at, s);
        at += kStitchRecordSize;
    }
    out.i32(GetAutoOutlineCount());
    for (const CutLineRecord& c : cutLines_) {
        out.i16(c.StartX);
        out.i16(c.StartY);
        out.i16(c.EndX);
        out.i16(c.EndY);
    }
    if (Pal.hasOwnSymbols()) {
        out.raw(kSymbolsMagic);
        out.i16(Pal.GetEntriesCount());
        for (int16_t s : Pal.ownSymbols()) out.i16(s);
    }
    return std::move(out.bytes());
}

int32_t Pattern::Load(const std::string& fileName) {
    try {
        const Bytes start = readFileStart(fileName, kMagicCompareLength);
        if (magicVersion(start.data(), start.size()) == 0) {
            showWarning(fileName + " is not a valid Gridloom pattern.");
            return -1;
        }
        // Read into a fresh document and take it over only when the whole file
        // was read, so a damaged file leaves the open design as it was.
        Pattern fresh;
        fresh.fileVersion_ = fileVersion_;
        std::copy(std::begin(headerWords_), std::end(headerWords_), std::begin(fresh.headerWords_));
        const FileBytes file = readWholeFileUncleared(fileName);
        fresh.readFrom(file.data.get(), file.size);
        StitchChangeRecorder* recorder = recorder_;
        *this = std::move(fresh);
        recorder_ = recorder;
        FileName = fileName;
        return 0;
    } catch (const FileError& e) {
        showWarning(e.what());
        return e.number();
    } catch (const std::bad_alloc&) {
        showWarning(errorText(kErrOutOfMemory));
        return kErrOutOfMemory;
    }
}

void Pattern::restoreFrom(const Bytes& bytes) {
    Pattern fresh;
    fresh.fileVersion_ = fileVersion_;
    std::copy(std::begin(headerWords_), std::end(headerWords_), std::begin(fresh.headerWords_));
    fresh.readFrom(bytes);
    StitchChangeRecorder* recorder = recorder_;
    const std::string name = FileName;
    const uint64_t cleanMark = cleanMark_;
    *this = std::move(fresh);
    recorder_ = recorder;
    FileName = name;
    cleanMark_ = cleanMark;
}

int Pattern::Save(const std::string& fileName, std::string* failure) {
    const std::string previousName = FileName;
    const bool paletteChanged = Pal.IsChanged();
    if (!fileName.empty()) FileName = fileName;
    // The caller that asks for the failure's text shows one message of its own.
    auto report = [failure](const std::string& text) {
        if (failure) *failure = text;
        else showWarning(text);
    };
    try {
        requireTextsFit({{"The instructions take", &Instructions},
                         {"The author's name takes", &Author},
                         {"The title takes", &Title},
                         {"The copyright text takes", &CopyRight},
                         {"The fabric text takes", &Fabric}});
        writeFileAtomically(FileName, toBytes());
        SetChanged(false);
        return 0;
    } catch (const FileError& e) {
        // A failed save keeps the design's name and changed state.
        FileName = previousName;
        Pal.SetChanged(paletteChanged);
        report(e.what());
        return e.number();
    } catch (const std::bad_alloc&) {
        // Building the file's bytes can need as much memory again as the design.
        FileName = previousName;
        Pal.SetChanged(paletteChanged);
        report(errorText(kErrOutOfMemory));
        return kErrOutOfMemory;
    }
}

}  // namespace gemo
