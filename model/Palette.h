#pragma once
// The design's yarn palette: an ordered list of yarn colours (1-based), three
// manufacturer descriptions, the symbol font and its own changed flag. Texts
// are Windows-1252 bytes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/BinaryIO.h"
#include "model/Messages.h"

namespace gemo {

struct PaletteEntry {
    int32_t color = 0;
    std::string description;
    int32_t grayColor = -1;  // -1: not yet assigned
};

class Palette {
public:
    static constexpr const char* kMagic = "GMS FLOSS PALETTE 1!!!!!!";
    static constexpr size_t kMagicLength = 25;
    static constexpr size_t kRecordSize = 58;
    static constexpr size_t kOldRecordSize = 37;
    // How many symbols the program draws (numbered 0 .. kSymbolCount - 1).
    static constexpr int kSymbolCount = 120;

    Palette();

    int16_t GetEntriesCount() const { return static_cast<int16_t>(entries_.size()); }
    const std::vector<PaletteEntry>& entries() const { return entries_; }

    int16_t AddPaletteEntry(int32_t color, const std::string& desc, int32_t grayColor,
                            bool displayErrors = false);
    int16_t ChangePaletteEntry(int16_t paletteIndex, int32_t color, const std::string& desc,
                               int32_t grayScale);
    void RemovePaletteEntry(int16_t palIndex);
    void ClearPalette();

    int32_t GetFlossRGB(int floss) const;
    // The entry's gray colour; an entry without one (-1) is drawn in the gray
    // AutoSetGrayScaleColors would give it, while the palette keeps it unassigned.
    int32_t GetFlossGrayScaleRGB(int floss) const;
    std::string GetFlossShortDesc(int floss) const;
    std::string GetFlossLongDesc(int floss, int whichOne = 0) const;
    void SetFlossDesc(int floss, const std::string& description);
    void setGrayScale(int floss, int32_t newGrayScale);

    std::string GetManuDesc(int whichOne) const;
    void SetManuDesc(int whichOne, const std::string& desc);

    void SetSymbolFont(const std::string& name, bool bold, bool italic);
    const std::string& GetFontName() const { return fontName_; }
    bool GetFontBold() const { return fontBold_; }
    bool GetFontItalic() const { return fontItalic_; }
    int16_t GetFontCharSet() const { return fontCharSet_; }

    // The symbol that marks entry `floss` on charts (0 .. kSymbolCount - 1),
    // -1 outside 1..count. Unless the user chose symbols, entry i has symbol
    // i - 1, so every entry of a palette of up to kSymbolCount has its own.
    int GetSymbol(int floss) const;
    // Gives entry `floss` that symbol; an entry that had it takes the entry's
    // old symbol in exchange, so no two entries share one. Sets the changed flag.
    void SetSymbol(int floss, int symbol);
    // Whether the symbols differ from the automatic ones (then they are saved).
    bool hasOwnSymbols() const { return !ownSymbols_.empty(); }
    // The chosen symbols, one per entry, or empty when automatic.
    const std::vector<int16_t>& ownSymbols() const { return ownSymbols_; }
    // Takes symbols read from a file: one per entry, each drawn by the program
    // and no two alike (unless there are more entries than symbols). Anything
    // else is refused (false) and the symbols stay automatic.
    bool setOwnSymbols(const std::vector<int16_t>& symbols);

    int16_t GetClosest(int32_t pixel) const;
    int16_t AutoSetGrayScaleColors();
    void BuildStartupPalette();

    // The palette block. Named files are read and written whole; the pattern
    // file passes its reader or writer. Loading a named file shows its own
    // messages and returns false on failure.
    bool LoadFromDisk(const std::string& fileName);
    void LoadFromDisk(BinaryReader& in);  // throws FileError; clears the changed flag
    // 0 or the error number, shown with `errorIcon`.
    int SaveToDisk(const std::string& filePath, MsgIcon errorIcon = MsgIcon::Warning) const;
    void SaveToDisk(BinaryWriter& out);  // clears the changed flag
    void writeBlock(BinaryWriter& out) const;  // the same bytes, flag untouched
    int LoadOldPalette(const std::string& fileName);  // 0 on success, 1 on failure

    void CreateCopy(Palette& target) const;

    bool IsChanged() const { return changed_; }
    void SetChanged(bool value) { changed_ = value; }

    std::string FileName;

    // How the platform names a font's character set; 0 without one.
    static void setCharSetProvider(std::function<int16_t(const std::string&)> provider);

private:
    // Why a named palette file was not taken; an empty text shows nothing.
    struct LoadFailure {
        std::string text;
        MsgIcon icon = MsgIcon::Warning;
    };
    // Reads a named file without showing anything.
    std::optional<LoadFailure> readFile(const std::string& fileName);

    struct Bare {};
    explicit Palette(Bare) {}  // no start-up palette, no font lookup
    static Palette readBlock(BinaryReader& in);  // after the magic
    bool inRange(int floss) const { return floss >= 1 && floss <= GetEntriesCount(); }
    static int16_t automaticSymbol(size_t index) { return static_cast<int16_t>(index % kSymbolCount); }
    // Forgets chosen symbols that are the automatic ones anyway.
    void dropAutomaticSymbols();

    // The automatic rule's grays and the colours they were worked out from
    // (the rule reads only the colours), for entries without a gray colour.
    struct AutomaticGrays {
        std::vector<int32_t> colours, grays;
    };
    int32_t automaticGray(int floss) const;

    std::vector<PaletteEntry> entries_;
    std::string manu_[3];
    std::string fontName_;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    int16_t fontCharSet_ = 0;
    bool changed_ = false;
    mutable AutomaticGrays automaticGrays_;
    std::vector<int16_t> ownSymbols_;  // empty, or one per entry
};

// Clears `target` and appends each entry's display colour and description
// with gray colours unassigned; the entries keep their symbols.
void CopyPalette(const Palette& source, Palette& target);

}  // namespace gemo
