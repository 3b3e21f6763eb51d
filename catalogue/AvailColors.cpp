/*
 * Holds a yarn catalogue in memory as a list of yarn-line names and one flat list of yarns, each
 * tagged with the 1-based number of its line. Initialize reads a title, a line count, the line
 * names and then fixed-size yarn records, and SaveToFile writes the same layout back after copying
 * the old file aside. The per-yarn accessors take a 1-based index counted only among yarns of the
 * line set with SetActiveManufacturer, so that line must be chosen before they are called.
 */
#include "catalogue/AvailColors.h"

#include <algorithm>
#include <new>

#include "model/BinaryIO.h"
#include "model/Colour.h"
#include "model/FileIO.h"
#include "model/Messages.h"

namespace gemo {

AvailColors::AvailColors() = default;

bool AvailColors::Initialize(const std::string& availFile) {
    fileName_ = availFile;
    complete_ = false;
    try {
        Bytes data = readWholeFile(availFile);
        BinaryReader in(data);
        const std::string title = in.fixedText(kNameSize);
        const int16_t count = in.i16();
        const bool headerRead = !in.atEnd();
        // Nothing is taken from the file before its counts are checked, so a
        // damaged file leaves the catalogue empty rather than half-described.
        in.requireRecords(count, kNameSize, "yarn lists");
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(in.fixedText(kNameSize));
        if (headerRead) {
            title_ = trimSpaces(title);
            manuCount_ = count;
        }
        names_.clear();
        // Each yarn record is 35 bytes: ID 2, description 25, line number 2 and three colour
        // values of 2 each. Trailing bytes short of a whole record are not read, so 352 remaining
        // bytes give 10 records.
        const size_t records = in.remaining() / kEntrySize;
        // A file without yarn records leaves no yarns and no names, keeps the title and count just
        // read, and the load stays incomplete.
        if (records == 0) {
            messages().show("No floss found in the file " + availFile + "!", {}, MsgIcon::Error, MsgButtons::Ok);
            entries_.clear();
            return false;
        }
        std::vector<CatalogueEntry> read;
        read.reserve(records);
        for (size_t i = 0; i < records; ++i) {
            CatalogueEntry e;
            e.ID = in.i16();
            e.Desc = in.fixedText(kNameSize);
            e.Manufacturer = in.i16();
            e.Red = in.i16();
            e.Green = in.i16();
            e.Blue = in.i16();
            read.push_back(std::move(e));
        }
        names_ = std::move(names);
        entries_ = std::move(read);
        sortCategory_ = 1;
        complete_ = true;
        return true;
    } catch (const FileError& e) {
        showWarning(e.what());
        return false;
    }
}

int16_t AvailColors::SaveToFile(std::string& fileName) {
    if (fileName.empty()) fileName = fileName_;
    try {
        if (fileName == fileName_) {
            // Keep the previous catalogue as the backup; a missing file is no
            // error. A backup is never replaced by a file that could not be
            // read: it may hold the last good yarns.
            const std::string backup = endsWithNoCase(fileName, ".COL")
                                           ? fileName.substr(0, fileName.size() - 4) + ".BAK"
                                           : fileName + ".COL";
            // A .COL ending, in any case, becomes .BAK, so CATALOG.COL is copied to CATALOG.BAK.
            // Any other name gets .COL appended.
            if (complete_ || !fileExists(backup)) {
                try {
                    copyFile(fileName, backup);
                } catch (const FileError& e) {
                    if (e.number() != kErrFileNotFound) throw;
                }
            }
        }
        BinaryWriter out;
        out.fixedText(title_, kNameSize);
        out.i16(manuCount_);
        // Exactly manuCount_ names are written, blank where names_ is shorter, so a fresh
        // catalogue without names writes three blank 25-byte names.
        for (int i = 0; i < manuCount_; ++i)
            out.fixedText(i < static_cast<int>(names_.size()) ? names_[static_cast<size_t>(i)] : std::string(),
                          kNameSize);
        for (const CatalogueEntry& e : entries_) {
            out.i16(e.ID);
            out.fixedText(e.Desc, kNameSize);
            out.i16(e.Manufacturer);
            out.i16(e.Red);
            out.i16(e.Green);
            out.i16(e.Blue);
        }
        writeFileAtomically(fileName, out.bytes());
        // The file now holds exactly this catalogue.
        if (fileName == fileName_) complete_ = true;
        return 0;
    } catch (const FileError& e) {
        showWarning(e.what());
        return static_cast<int16_t>(e.number());
    } catch (const std::bad_alloc&) {
        showWarning(errorText(kErrOutOfMemory));
        return kErrOutOfMemory;
    }
}

std::string AvailColors::GetManuDesc(int16_t id) const {
    // Line numbers are 1-based and checked against the names held, not against manuCount_, so a
    // counted line without a name yields an empty string.
    if (id < 1 || id > static_cast<int>(names_.size())) return {};
    return names_[static_cast<size_t>(id - 1)];
}

int16_t AvailColors::AddManufacturer(const std::string& desc) {
    // A catalogue that read no file counts three yarn lists without names.
    ++manuCount_;
    // Growing names_ to the new count fills any earlier unnamed lines with empty strings, so the
    // new name sits at index manuCount_ - 1 and the returned number addresses it.
    names_.resize(static_cast<size_t>(manuCount_));
    names_.back() = padOrCut(desc, kNameSize);
    return manuCount_;
}

void AvailColors::DeleteManufacturer(int16_t id) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [id](const CatalogueEntry& e) { return e.Manufacturer == id; }),
                   entries_.end());
    for (CatalogueEntry& e : entries_)
        if (e.Manufacturer > id) --e.Manufacturer;
    if (id >= 1 && id <= manuCount_) {
        names_.resize(static_cast<size_t>(manuCount_));
        names_.erase(names_.begin() + (id - 1));
        --manuCount_;
    }
}

int AvailColors::slotOf(int index) const {
    if (index < 1) return -1;
    int seen = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Manufacturer == active_ && ++seen == index) return static_cast<int>(i);
    return -1;
}

const CatalogueEntry* AvailColors::entryAt(int index) const {
    int slot = slotOf(index);
    return slot < 0 ? nullptr : &entries_[static_cast<size_t>(slot)];
}

int16_t AvailColors::GetFlossCount() const {
    return static_cast<int16_t>(std::count_if(entries_.begin(), entries_.end(),
                                              [this](const CatalogueEntry& e) { return e.Manufacturer == active_; }));
}

std::string AvailColors::GetFlossDesc(int index) const {
    const CatalogueEntry* e = entryAt(index);
    return e ? trimSpaces(e->Desc) : std::string();
}

int32_t AvailColors::GetFlossRGB(int index) const {
    const CatalogueEntry* e = entryAt(index);
    if (!e) return 0;
    auto clamp = [](int16_t c) { return std::min<int>(c, 255); };
    return RGB(clamp(e->Red), clamp(e->Green), clamp(e->Blue));
}

int16_t AvailColors::GetFlossRed(int index) const {
    const CatalogueEntry* e = entryAt(index);
    return e ? e->Red : 0;
}

int16_t AvailColors::GetFlossGreen(int index) const {
    const CatalogueEntry* e = entryAt(index);
    return e ? e->Green : 0;
}

int16_t AvailColors::GetFlossBlue(int index) const {
    const CatalogueEntry* e = entryAt(index);
    return e ? e->Blue : 0;
}

void AvailColors::AddEntry(const std::string& desc, int16_t red, int16_t green, int16_t blue) {
    CatalogueEntry e;
    // The ID is one more than the number of yarns held across all lines, and the yarn joins the
    // active line at the end of the list.
    e.ID = static_cast<int16_t>(entries_.size() + 1);
    e.Desc = padOrCut(desc, kNameSize);
    e.Manufacturer = active_;
    e.Red = red, e.Green = green, e.Blue = blue;
    entries_.push_back(std::move(e));
}

void AvailColors::ModifyEntry(int index, const std::string& desc, int16_t red, int16_t green, int16_t blue) {
    int slot = slotOf(index);
    if (slot < 0) return;
    CatalogueEntry& e = entries_[static_cast<size_t>(slot)];
    e.Desc = padOrCut(trimSpaces(desc), kNameSize);
    e.Red = red, e.Green = green, e.Blue = blue;
}

void AvailColors::RemoveEntry(int index) {
    int slot = slotOf(index);
    if (slot >= 0) entries_.erase(entries_.begin() + slot);
}

}  // namespace gemo
