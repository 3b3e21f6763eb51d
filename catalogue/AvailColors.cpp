#include "catalogue/AvailColors.h"

#include <algorithm>

#include "model/BinaryIO.h"
#include "model/Colour.h"
#include "model/FileIO.h"
#include "model/Messages.h"

namespace gemo {

AvailColors::AvailColors() = default;

bool AvailColors::Initialize(const std::string& availFile) {
    fileName_ = availFile;
    try {
        Bytes data = readWholeFile(availFile);
        BinaryReader in(data);
        std::string title = in.fixedText(kNameSize);
        int16_t count = in.i16();
        if (!in.atEnd()) {
            title_ = trimSpaces(title);
            manuCount_ = count;
        }
        names_.clear();
        // A count the file cannot hold is refused before anything is allocated.
        in.requireRecords(count, kNameSize, "yarn lists");
        in.skip(static_cast<size_t>(count) * kNameSize);
        const size_t records = in.remaining() / kEntrySize;
        if (records == 0) {
            messages().show("No floss found in the file " + availFile + "!", {}, MsgIcon::Error, MsgButtons::Ok);
            entries_.clear();
            return false;
        }
        BinaryReader again(data, kHeaderSize);
        for (int i = 0; i < count; ++i) names_.push_back(again.fixedText(kNameSize));
        std::vector<CatalogueEntry> read;
        read.reserve(records);
        for (size_t i = 0; i < records; ++i) {
            CatalogueEntry e;
            e.ID = again.i16();
            e.Desc = again.fixedText(kNameSize);
            e.Manufacturer = again.i16();
            e.Red = again.i16();
            e.Green = again.i16();
            e.Blue = again.i16();
            read.push_back(std::move(e));
        }
        entries_ = std::move(read);
        sortCategory_ = 1;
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
            // Keep the previous catalogue as the backup; a missing file is no error.
            const std::string backup = endsWithNoCase(fileName, ".COL")
                                           ? fileName.substr(0, fileName.size() - 4) + ".BAK"
                                           : fileName + ".COL";
            try {
                copyFile(fileName, backup);
            } catch (const FileError& e) {
                if (e.number() != kErrFileNotFound) throw;
            }
        }
        BinaryWriter out;
        out.fixedText(title_, kNameSize);
        out.i16(manuCount_);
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
        return 0;
    } catch (const FileError& e) {
        showWarning(e.what());
        return static_cast<int16_t>(e.number());
    }
}

std::string AvailColors::GetManuDesc(int16_t id) const {
    if (id < 1 || id > static_cast<int>(names_.size())) return {};
    return names_[static_cast<size_t>(id - 1)];
}

int16_t AvailColors::AddManufacturer(const std::string& desc) {
    // A catalogue that read no file counts three yarn lists without names.
    ++manuCount_;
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
