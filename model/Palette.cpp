/*
 * Keeps a design's yarn palette and reads and writes it in two binary layouts. Entries are stored
 * 0-based in entries_ but every floss argument is 1-based, and most edits set changed_, which
 * loading and the pattern-writer save clear. Symbols stay automatic (index modulo kSymbolCount)
 * until an edit materialises ownSymbols_, and dropAutomaticSymbols returns to automatic whenever
 * the list matches that rule again. A new palette starts from Default.GMYarn in the data folder,
 * else from twenty built-in colours.
 */
#include "model/Palette.h"

#include <cmath>
#include <optional>
#include <sys/stat.h>
#include <utility>

#include "model/Colour.h"
#include "model/FileIO.h"
#include "model/Messages.h"
#include "model/Options.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

// Empty until setCharSetProvider installs one; SetSymbolFont then records character set 0.
std::function<int16_t(const std::string&)>& charSetProvider() {
    static std::function<int16_t(const std::string&)> provider;
    return provider;
}

// On 8-bit displays colours are handed to drawing as palette-relative values.
int32_t displayColour(int32_t c) { return screenBitsPerPixel() == 8 ? c + 0x02000000 : c; }

struct StartupColour {
    const char* name;
    int r, g, b;
};

// The colours a new palette gets when no default file is taken, in this order;
// AutoSetGrayScaleColors then gives them their grays.
constexpr StartupColour kStartup[20] = {
    {"Black", 0, 0, 0},         {"White", 255, 255, 255},   {"Red", 255, 0, 0},
    {"Green", 0, 255, 0},       {"Blue", 0, 0, 255},        {"Light Blue", 0, 255, 255},
    {"Yellow", 255, 255, 0},    {"Orange", 255, 102, 0},    {"Purple", 153, 0, 204},
    {"Brown", 153, 102, 51},    {"Pink", 255, 153, 204},    {"Sand", 255, 204, 153},
    {"Silver", 153, 153, 153},  {"Violet", 204, 102, 204},  {"Peach", 255, 153, 102},
    {"Gold", 204, 153, 51},     {"Walnut", 102, 51, 0},     {"Forest Green", 0, 51, 51},
    {"Deep Purple", 51, 0, 102}, {"Deep Blue", 51, 0, 204},
};

// Every new design reads the default palette file, so a damaged one is
// reported once, naming it, and not again until the file changes.
void warnAboutDefaultPalette(const std::string& file, const std::string& reason) {
    // The last identity warned about: the path, plus size and modification time when stat
    // succeeds, so a rewritten file is reported again while an unchanged one stays silent.
    static std::string warnedAbout;
    struct stat st {};
    std::string identity = file;
    if (::stat(file.c_str(), &st) == 0)
        identity += '|' + std::to_string(st.st_size) + '|' + std::to_string(st.st_mtim.tv_sec) + '.' +
                    std::to_string(st.st_mtim.tv_nsec);
    if (identity == warnedAbout) return;
    warnedAbout = identity;
    std::string text = "The default palette file " + file + " could not be read";
    std::string why = reason;
    while (!why.empty() && why.back() == '.') why.pop_back();
    text += why.empty() ? "." : ": " + why + ".";
    text += "\n\nNew patterns start with the basic colors until a palette is saved as the default again.";
    showWarning(text);
}

}  // namespace

void Palette::setCharSetProvider(std::function<int16_t(const std::string&)> provider) {
    charSetProvider() = std::move(provider);
}

// The manufacturer texts are set before BuildStartupPalette, which may replace them from the file;
// the options' symbol font is applied after it and overrides the file's font. Both steps set
// changed_, so it is cleared last.
Palette::Palette() {
    manu_[0] = padOrCut("Needloft", 10);
    manu_[1] = padOrCut("Basic Colors", 10);
    manu_[2] = padOrCut("", 10);
    BuildStartupPalette();
    const Options& o = options();
    SetSymbolFont(o.SymbolFontName, o.SymbolFontBold, o.SymbolFontItalic);
    changed_ = false;
}

int16_t Palette::AddPaletteEntry(int32_t color, const std::string& desc, int32_t grayColor, bool) {
    // At 32767 entries, the most an int16 count holds, nothing is added and a nonzero code is
    // returned.
    if (entries_.size() >= 32767) return 10;
    // With chosen symbols in use each new entry needs one: it takes the lowest symbol no entry
    // has, or, when all kSymbolCount are taken, the automatic one for its index (entry 121 gets
    // 120 % 120 = 0).
    if (!ownSymbols_.empty()) {
        // A new entry takes the first symbol no entry has.
        std::vector<bool> taken(kSymbolCount, false);
        for (int16_t s : ownSymbols_) taken[static_cast<size_t>(s)] = true;
        int16_t free = automaticSymbol(entries_.size());
        for (int i = 0; i < kSymbolCount; ++i)
            if (!taken[static_cast<size_t>(i)]) {
                free = static_cast<int16_t>(i);
                break;
            }
        ownSymbols_.push_back(free);
    }
    entries_.push_back({color, desc, grayColor});
    changed_ = true;
    return 0;
}

int16_t Palette::ChangePaletteEntry(int16_t paletteIndex, int32_t color, const std::string& desc,
                                    int32_t grayScale) {
    if (!inRange(paletteIndex)) return 0;  // callers pass a valid index
    PaletteEntry& e = entries_[paletteIndex - 1];
    e.color = color;
    e.description = desc;
    // A gray of -1 keeps the entry's current gray rather than unassigning it.
    if (grayScale != -1) e.grayColor = grayScale;
    changed_ = true;
    return 0;
}

void Palette::RemovePaletteEntry(int16_t palIndex) {
    if (palIndex > GetEntriesCount() || palIndex < 1) return;
    // The entries after it keep their symbols, so a chart printed before
    // still reads the same.
    if (ownSymbols_.empty() && palIndex < GetEntriesCount())
        for (size_t i = 0; i < entries_.size(); ++i) ownSymbols_.push_back(automaticSymbol(i));
    // Removing any entry but the last first materialises the automatic symbols: of five automatic
    // entries (0..4), removing entry 2 leaves 0, 2, 3, 4. Removing the last moves no other entry's
    // automatic symbol.
    entries_.erase(entries_.begin() + (palIndex - 1));
    if (!ownSymbols_.empty()) {
        ownSymbols_.erase(ownSymbols_.begin() + (palIndex - 1));
        dropAutomaticSymbols();
    }
    changed_ = true;
}

void Palette::ClearPalette() {
    entries_.clear();
    ownSymbols_.clear();
    changed_ = true;
}

int32_t Palette::GetFlossRGB(int floss) const {
    return inRange(floss) ? displayColour(entries_[floss - 1].color) : 0;
}

int32_t Palette::GetFlossGrayScaleRGB(int floss) const {
    if (!inRange(floss)) return 0;
    const int32_t gray = entries_[floss - 1].grayColor;
    return displayColour(gray == -1 ? automaticGray(floss) : gray);
}

int32_t Palette::automaticGray(int floss) const {
    // Worked out again only when a colour changed, so a whole design drawn
    // in gray sorts the palette once.
    AutomaticGrays& cache = automaticGrays_;
    // The cache matches only when the count and every colour agree with the entries now; any
    // added, removed or recoloured entry rebuilds it.
    bool current = cache.colours.size() == entries_.size();
    for (size_t i = 0; current && i < entries_.size(); ++i) current = cache.colours[i] == entries_[i].color;
    if (!current) {
        // The rule runs on a bare copy so this const palette keeps its grays and flag; the copy
        // gives every entry a gray, so cache.grays has one per entry.
        Palette ruled{Bare{}};
        ruled.entries_ = entries_;
        ruled.AutoSetGrayScaleColors();
        cache.colours.clear();
        cache.grays.clear();
        for (const PaletteEntry& e : ruled.entries_) {
            cache.colours.push_back(e.color);
            cache.grays.push_back(e.grayColor);
        }
    }
    return cache.grays[static_cast<size_t>(floss - 1)];
}

std::string Palette::GetFlossShortDesc(int floss) const {
    return inRange(floss) ? trimSpaces(entries_[floss - 1].description) : std::string();
}

std::string Palette::GetFlossLongDesc(int floss, int) const { return GetFlossShortDesc(floss); }

void Palette::SetFlossDesc(int floss, const std::string& description) {
    if (!inRange(floss)) return;
    entries_[floss - 1].description = description;
    changed_ = true;
}

void Palette::setGrayScale(int floss, int32_t newGrayScale) {
    if (!inRange(floss)) return;
    entries_[floss - 1].grayColor = newGrayScale;
    changed_ = true;
}

std::string Palette::GetManuDesc(int whichOne) const {
    return whichOne >= 1 && whichOne <= 3 ? manu_[whichOne - 1] : std::string();
}

void Palette::SetManuDesc(int whichOne, const std::string& desc) {
    if (whichOne >= 1 && whichOne <= 3) manu_[whichOne - 1] = padOrCut(desc, 10);
    changed_ = true;
}

void Palette::SetSymbolFont(const std::string& name, bool bold, bool italic) {
    fontName_ = name;
    fontBold_ = bold;
    fontItalic_ = italic;
    fontCharSet_ = charSetProvider() ? charSetProvider()(name) : 0;
    changed_ = true;
}

int Palette::GetSymbol(int floss) const {
    if (!inRange(floss)) return -1;
    const auto i = static_cast<size_t>(floss - 1);
    return ownSymbols_.empty() ? automaticSymbol(i) : ownSymbols_[i];
}

void Palette::SetSymbol(int floss, int symbol) {
    if (!inRange(floss) || symbol < 0 || symbol >= kSymbolCount) return;
    // The automatic symbols are materialised so the swap has a list to work on: with three
    // automatic entries {0,1,2}, SetSymbol(1, 2) gives entry 3 the old 0 and entry 1 the 2,
    // leaving {2,1,0}.
    if (ownSymbols_.empty())
        for (size_t i = 0; i < entries_.size(); ++i) ownSymbols_.push_back(automaticSymbol(i));
    const auto at = static_cast<size_t>(floss - 1);
    const int16_t old = ownSymbols_[at];
    for (int16_t& s : ownSymbols_)
        if (s == symbol) s = old;
    ownSymbols_[at] = static_cast<int16_t>(symbol);
    dropAutomaticSymbols();
    changed_ = true;
}

bool Palette::setOwnSymbols(const std::vector<int16_t>& symbols) {
    if (symbols.size() != entries_.size()) return false;
    std::vector<bool> taken(kSymbolCount, false);
    // Duplicates are refused only when the palette fits within kSymbolCount; a longer one must
    // repeat symbols. The changed flag is left alone.
    const bool unique = entries_.size() <= static_cast<size_t>(kSymbolCount);
    for (int16_t s : symbols) {
        if (s < 0 || s >= kSymbolCount) return false;
        if (unique && taken[static_cast<size_t>(s)]) return false;
        taken[static_cast<size_t>(s)] = true;
    }
    ownSymbols_ = symbols;
    dropAutomaticSymbols();
    return true;
}

void Palette::dropAutomaticSymbols() {
    for (size_t i = 0; i < ownSymbols_.size(); ++i)
        if (ownSymbols_[i] != automaticSymbol(i)) return;
    ownSymbols_.clear();
}

int16_t Palette::GetClosest(int32_t pixel) const {
    // Each channel is weighted as c × c / 255, so gaps between light values count more than
    // between dark ones: 255 stays 255, 128 becomes about 64.25.
    auto scaled = [](int c) { return c * (c / 255.0); };
    double r = roundHalfEven(scaled(RedOf(pixel)));
    double g = roundHalfEven(scaled(GreenOf(pixel)));
    double b = roundHalfEven(scaled(BlueOf(pixel)));
    // The distance sums the three weighted gaps, rounded half-even after each step, and a partial
    // sum above the best skips the entry early. 768 exceeds the largest sum (3 × 255), so the
    // first entry is always taken, ties keep the earlier entry, and an empty palette gives 0.
    int16_t best = 0;
    double bestDistance = 768;
    for (int i = 1; i <= GetEntriesCount(); ++i) {
        int32_t c = entries_[i - 1].color;
        double t = roundHalfEven(std::fabs(r - scaled(RedOf(c))));
        if (t > bestDistance) continue;
        double u = roundHalfEven(std::fabs(g - scaled(GreenOf(c))) + t);
        if (u > bestDistance) continue;
        double d = roundHalfEven(std::fabs(b - scaled(BlueOf(c))) + u);
        if (d < bestDistance) {
            best = static_cast<int16_t>(i);
            bestDistance = d;
        }
    }
    return best;
}

int16_t Palette::AutoSetGrayScaleColors() {
    const int n = GetEntriesCount();
    std::vector<double> lightness(n + 1);
    std::vector<int> order(n + 1);
    for (int i = 1; i <= n; ++i) {
        int32_t c = entries_[i - 1].color;
        // Arrays run 1..n with slot 0 unused; lightness is the channel average, e.g. (255 + 0 + 0)
        // / 3 = 85.
        lightness[i] = roundHalfEven((RedOf(c) + GreenOf(c) + BlueOf(c)) / 3.0);
        order[i] = i;
    }
    // This exact exchange sort decides the ranks of equal lightnesses.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (lightness[j] < lightness[i]) {
                std::swap(lightness[i], lightness[j]);
                std::swap(order[i], order[j]);
            }
    // New gray values are a change to save like any other.
    auto assign = [this](int index, int32_t gray) {
        if (entries_[index].grayColor == gray) return;
        entries_[index].grayColor = gray;
        changed_ = true;
    };
    // A lone entry gets black; otherwise rank j of n gets (j − 1) / (n − 1) × 255 rounded
    // half-even, so of three entries the darkest gets 0, the middle 127.5 → 128, the lightest 255.
    if (n == 1) {
        assign(0, RGB(0, 0, 0));
    } else {
        for (int j = 1; j <= n; ++j) {
            int v = static_cast<int>(roundHalfEven((j - 1) / static_cast<double>(n - 1) * 255));
            assign(order[j] - 1, RGB(v, v, v));
        }
    }
    return 0;
}

void Palette::BuildStartupPalette() {
    // Without a data folder (tools that only read files) there is no start-up file.
    const std::string& folder = options().DataFolder;
    const std::string file = folder.empty() ? std::string() : joinPath(folder, "Default.GMYarn");
    if (!file.empty() && fileExists(file)) {
        const std::optional<LoadFailure> failure = readFile(file);
        // A default file that loads ends here with its entries and grays, leaving changed_ set by
        // readFile.
        if (!failure) return;
        // A failure with an empty text is reported too, as a plain "could not be read."
        warnAboutDefaultPalette(file, failure->text);
    }
    ClearPalette();
    for (const auto& c : kStartup) AddPaletteEntry(RGB(c.r, c.g, c.b), c.name, -1);
    AutoSetGrayScaleColors();
    changed_ = false;
}

void Palette::writeBlock(BinaryWriter& out) const {
    // After the magic: an int16 count, three 10-byte manufacturer texts, the counted font name cut
    // to 32767 bytes, bold and italic as -1 or 0, then per entry a 4-byte colour, 50-byte
    // description and 4-byte gray, 58 bytes each. Chosen symbols are not in this block.
    out.raw(kMagic);
    out.i16(GetEntriesCount());
    for (const auto& m : manu_) out.fixedText(m, 10);
    std::string font = fontName_.size() > 32767 ? fontName_.substr(0, 32767) : fontName_;
    out.countedText(font);
    out.i16(fontBold_ ? -1 : 0);
    out.i16(fontItalic_ ? -1 : 0);
    for (const auto& e : entries_) {
        out.i32(e.color);
        out.fixedText(e.description, 50);
        out.i32(e.grayColor);
    }
}

Palette Palette::readBlock(BinaryReader& in) {
    // Read into a separate palette so a damaged block leaves the target as it was.
    Palette p{Bare{}};
    // The count comes before the texts and is handed to requireRecords with the 58-byte record
    // size before any entry is read; any nonzero flag reads as set.
    int16_t n = in.i16();
    for (auto& m : p.manu_) m = in.fixedText(10);
    p.fontName_ = in.countedText();
    p.fontBold_ = in.i16() != 0;
    p.fontItalic_ = in.i16() != 0;
    in.requireRecords(n, kRecordSize, "palette colours");
    p.entries_.clear();
    p.entries_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        PaletteEntry e;
        e.color = in.i32();
        e.description = trimSpaces(in.fixedText(50));
        e.grayColor = in.i32();
        p.entries_.push_back(std::move(e));
    }
    return p;
}

void Palette::LoadFromDisk(BinaryReader& in) {
    if (in.remaining() < kMagicLength || in.fixedText(kMagicLength) != kMagic)
        throw FileError(kErrInvalidFormat, "Invalid File Format");
    Palette p = readBlock(in);
    // Moving the read palette in would replace FileName and the character set too, so both are
    // kept and restored.
    std::string keepName = FileName;
    int16_t keepCharSet = fontCharSet_;
    // The font fields are taken as read, without asking for the character set again.
    *this = std::move(p);
    FileName = keepName;
    fontCharSet_ = keepCharSet;
    changed_ = false;
}

std::optional<Palette::LoadFailure> Palette::readFile(const std::string& fileName) {
    try {
        Bytes data = readWholeFile(fileName);
        // A file starting with the magic is taken whole; one whose length is not a multiple of 37
        // is refused without an icon; any other is read in the older layout.
        if (data.size() >= kMagicLength &&
            std::equal(data.begin(), data.begin() + kMagicLength, kMagic)) {
            BinaryReader in(data, kMagicLength);
            Palette p = readBlock(in);
            std::string keepName = FileName;
            int16_t keepCharSet = fontCharSet_;
            *this = std::move(p);
            FileName = keepName;
            fontCharSet_ = keepCharSet;
            changed_ = true;  // the entries were replaced
            return std::nullopt;
        }
        if (data.size() % kOldRecordSize != 0) return LoadFailure{"Invalid File Format", MsgIcon::None};
        if (LoadOldPalette(fileName) != 0) return LoadFailure{"Invalid File Format", MsgIcon::Warning};
        return LoadFailure{};  // an older palette file, read but not taken as the palette
    } catch (const FileError& e) {
        return LoadFailure{e.what(), MsgIcon::Warning};
    }
}

bool Palette::LoadFromDisk(const std::string& fileName) {
    const std::optional<LoadFailure> failure = readFile(fileName);
    // An empty failure text shows nothing yet still returns false.
    if (failure && !failure->text.empty()) messages().show(failure->text, {}, failure->icon, MsgButtons::Ok);
    return !failure;
}

int Palette::LoadOldPalette(const std::string& fileName) {
    try {
        Bytes data = readWholeFile(fileName);
        BinaryReader in(data);
        std::vector<PaletteEntry> read;
        // Each older record is 37 bytes: a 4-byte colour, three int16 fields, a 25-byte
        // description and 2 skipped bytes; a trailing partial record is ignored. Records whose
        // three int16 fields are all zero are dropped, and the rest get gray -1.
        while (in.remaining() >= kOldRecordSize) {
            int32_t color = in.i32();
            int16_t a = in.i16(), b = in.i16(), c = in.i16();
            std::string desc = in.fixedText(25);
            in.skip(2);
            if (a != 0 || b != 0 || c != 0) read.push_back({color, trimSpaces(desc), -1});
        }
        // Entries are replaced only after the whole file was read, so a file error leaves the
        // palette as it was.
        entries_ = std::move(read);
        ownSymbols_.clear();
        changed_ = false;
        return 0;
    } catch (const FileError& e) {
        showWarning(e.what());
        return 1;
    }
}

int Palette::SaveToDisk(const std::string& filePath, MsgIcon errorIcon) const {
    try {
        BinaryWriter out;
        writeBlock(out);
        // writeFileAtomically leaves the previous file intact on failure; being const, this
        // overload never touches the changed flag.
        writeFileAtomically(filePath, out.bytes());
        return 0;
    } catch (const FileError& e) {
        // A file error is shown with the caller's icon and its number returned; running out of
        // memory is always a warning.
        messages().show(e.what(), {}, errorIcon, MsgButtons::Ok);
        return e.number();
    } catch (const std::bad_alloc&) {
        showWarning(errorText(kErrOutOfMemory));
        return kErrOutOfMemory;
    }
}

void Palette::SaveToDisk(BinaryWriter& out) {
    writeBlock(out);
    changed_ = false;
}

void Palette::CreateCopy(Palette& target) const {
    // While target.ownSymbols_ is empty AddPaletteEntry assigns no symbols, so the source's list
    // is copied whole afterwards; grays and descriptions keep their stored values, and
    // SetSymbolFont asks the provider for the target's character set.
    target.entries_.clear();
    target.ownSymbols_.clear();
    for (int i = 0; i < 3; ++i) target.manu_[i] = manu_[i];
    target.SetSymbolFont(fontName_, fontBold_, fontItalic_);
    target.FileName = FileName;
    for (const auto& e : entries_) target.AddPaletteEntry(e.color, e.description, e.grayColor);
    target.ownSymbols_ = ownSymbols_;
    target.changed_ = true;
}

void CopyPalette(const Palette& source, Palette& target) {
    target.ClearPalette();
    // GetFlossRGB gives the display colour, so on an 8-bit display the copies carry the
    // palette-relative form.
    for (int i = 1; i <= source.GetEntriesCount(); ++i)
        target.AddPaletteEntry(source.GetFlossRGB(i), source.GetFlossShortDesc(i), -1);
    // An automatic source has an empty list, which setOwnSymbols refuses for a non-empty palette,
    // so the target stays automatic too.
    target.setOwnSymbols(source.ownSymbols());
}

}  // namespace gemo
