#pragma once
// The yarn catalogue: yarn lines (manufacturers) and their yarn colours, read
// from and written to the catalogue file. Shared by Gemo2 and Skeinwright.
// Texts are Windows-1252 bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace gemo {

struct CatalogueEntry {
    int16_t ID = 0;
    std::string Desc;  // 25 characters, space-padded
    int16_t Manufacturer = 0;
    int16_t Red = 0, Green = 0, Blue = 0;
};

class AvailColors {
public:
    static constexpr size_t kHeaderSize = 27;
    static constexpr size_t kNameSize = 25;
    static constexpr size_t kEntrySize = 35;

    AvailColors();

    // Shows its own messages; returns whether any yarn was read.
    bool Initialize(const std::string& availFile);
    // Whether the catalogue file was read whole (or has been saved since).
    // Saving over a file that could not be read replaces yarns that never
    // reached memory, so the editor asks first, and the backup of the last
    // good file is kept.
    bool loadedCompletely() const { return complete_; }
    // 0, or the error number after a message. An empty name saves under the
    // catalogue's own name and returns it in `fileName`.
    int16_t SaveToFile(std::string& fileName);

    const std::string& GetFileName() const { return fileName_; }
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }

    int16_t GetManuCount() const { return manuCount_; }
    std::string GetManuDesc(int16_t id) const;
    int16_t AddManufacturer(const std::string& desc);
    // Removes the yarn line and its yarns; the later yarn lines move down one
    // number, their yarns with them, so names and yarns stay paired.
    void DeleteManufacturer(int16_t id);

    void SetActiveManufacturer(int16_t manu) { active_ = manu; }
    int16_t activeManufacturer() const { return active_; }
    int16_t GetFlossCount() const;
    std::string GetFlossDesc(int index) const;
    int32_t GetFlossRGB(int index) const;
    int16_t GetFlossRed(int index) const;
    int16_t GetFlossGreen(int index) const;
    int16_t GetFlossBlue(int index) const;
    void AddEntry(const std::string& desc, int16_t red, int16_t green, int16_t blue);
    void ModifyEntry(int index, const std::string& desc, int16_t red, int16_t green, int16_t blue);
    void RemoveEntry(int index);
    void SortByCategory(int16_t categoryId) { sortCategory_ = categoryId; }
    int16_t sortCategory() const { return sortCategory_; }

    const std::vector<CatalogueEntry>& entries() const { return entries_; }
    const std::vector<std::string>& manufacturerNames() const { return names_; }

private:
    // Slot in entries_ of the index-th yarn of the active manufacturer, or -1.
    int slotOf(int index) const;
    const CatalogueEntry* entryAt(int index) const;

    std::string fileName_;
    std::string title_ = "Vaduded Erazer Yarn File";
    int16_t manuCount_ = 3;
    std::vector<std::string> names_;
    std::vector<CatalogueEntry> entries_;
    int16_t active_ = 1;
    int16_t sortCategory_ = 0;
    bool complete_ = false;
};

}  // namespace gemo
