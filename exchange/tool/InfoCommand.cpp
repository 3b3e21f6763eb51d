/*
 * Describes one pattern, palette or catalogue file, either as a readable summary or, with --json,
 * as one JSON object. recognise picks the kind from the file's leading magic bytes, falling back
 * to the .COL extension for catalogues. runInfo then loads the file with the matching loader and
 * sends it to that kind's summary or JSON writer. Pattern output also includes yarn amounts
 * computed from the built-in yarn settings. Text read from the files is converted with ansiToUtf8,
 * and names are trimmed of trailing spaces, before being written.
 */
#include "InfoCommand.h"

#include <cstdio>
#include <cstring>
#include <ostream>

#include "JsonWriter.h"
#include "catalogue/AvailColors.h"
#include "model/BinaryIO.h"
#include "model/Cp1252.h"
#include "model/FileIO.h"
#include "model/Pattern.h"
#include "model/YarnAmounts.h"
#include "model/YarnLines.h"

namespace gemo::tool {

namespace {

enum class Kind { Unknown, Pattern, Palette, Catalogue };

// A file that cannot be read is still named a catalogue when it has a .COL extension, which passes
// it on to the catalogue loader. A readable file is checked for the two pattern magics and the
// palette magic before its extension is considered.
Kind recognise(const std::string& path) {
    Bytes start;
    try {
        start = readFileStart(path, Palette::kMagicLength);
    } catch (const FileError&) {
        return endsWithNoCase(path, ".COL") ? Kind::Catalogue : Kind::Unknown;
    }
    // The size test means a file shorter than a magic can never match it.
    auto startsWith = [&](const char* magic, size_t n) {
        return start.size() >= n && std::memcmp(start.data(), magic, n) == 0;
    };
    if (startsWith(Pattern::kMagicV1, Pattern::kMagicCompareLength) ||
        startsWith(Pattern::kMagicV2, Pattern::kMagicCompareLength))
        return Kind::Pattern;
    if (startsWith(Palette::kMagic, Palette::kMagicLength)) return Kind::Palette;
    if (endsWithNoCase(path, ".COL")) return Kind::Catalogue;
    return Kind::Unknown;
}

// The tool has no settings store: it uses the built-in yarn settings and the
// usual skein of the palette's yarn line (SkeinOfPalette).
std::vector<YarnAmount> yarnOf(const Pattern& p, double& skeinYards) {
    // skeinYards receives the skein length that the amounts were computed with.
    return ComputeDefaultYarnAmounts(p, &skeinYards);
}

std::string text(const std::string& ansi) { return ansiToUtf8(trimTrailingSpaces(ansi)); }

void writePaletteMembers(JsonWriter& j, const Palette& p) {
    j.key("manufacturers").beginArray();
    // A palette always lists three manufacturer names, numbered from 1.
    for (int i = 1; i <= 3; ++i) j.value(text(p.GetManuDesc(i)));
    j.endArray();
    j.key("fontName").value(ansiToUtf8(p.GetFontName()));
    j.key("fontBold").value(p.GetFontBold());
    j.key("fontItalic").value(p.GetFontItalic());
    j.key("entries").beginArray();
    for (const PaletteEntry& e : p.entries()) {
        j.beginObject();
        j.key("color").value(static_cast<int64_t>(e.color));
        j.key("description").value(ansiToUtf8(e.description));
        j.key("gray").value(static_cast<int64_t>(e.grayColor));
        j.endObject();
    }
    j.endArray();
}

// version is 1 or 2, depending on which pattern magic the file begins with.
std::string patternJson(const Pattern& p, int version) {
    JsonWriter j;
    j.beginObject();
    j.key("kind").value("pattern");
    j.key("version").value(version);
    j.key("width").value(p.GetPatternWidth());
    j.key("height").value(p.GetPatternHeight());
    j.key("clothCountX").value(p.GetPatternClothCountX());
    j.key("clothCountY").value(p.GetPatternClothCountY());
    j.key("author").value(ansiToUtf8(p.Author));
    j.key("copyright").value(ansiToUtf8(p.CopyRight));
    j.key("title").value(ansiToUtf8(p.Title));
    j.key("fabric").value(ansiToUtf8(p.Fabric));
    j.key("instructions").value(ansiToUtf8(p.Instructions));
    j.key("palette").beginObject();
    writePaletteMembers(j, p.Pal);
    j.endObject();
    j.key("stitches").beginArray();
    for (const StitchRecord& s : p.stitches()) {
        // Deleted stitch records are left out, so the array holds only live stitches.
        if (s.IsDeleted != 0) continue;
        j.beginObject();
        j.key("startX").value(s.StartX);
        j.key("startY").value(s.StartY);
        j.key("startGP").value(s.StartGP);
        j.key("endX").value(s.EndX);
        j.key("endY").value(s.EndY);
        j.key("endGP").value(s.EndGP);
        j.key("palIndex").value(static_cast<int>(s.PalIndex));
        j.key("type").value(s.StitchType);
        j.endObject();
    }
    j.endArray();
    j.key("cutLines").beginArray();
    // Cut lines are numbered from 1 and written as [startX, startY, endX, endY] arrays.
    for (int32_t i = 1; i <= p.GetAutoOutlineCount(); ++i) {
        const CutLineRecord& c = p.cutLine(i);
        j.beginArray().value(c.StartX).value(c.StartY).value(c.EndX).value(c.EndY).endArray();
    }
    j.endArray();
    // yarnLine describes the skein that SkeinOfPalette chooses for the palette's yarn line. It is
    // separate from the per-colour amounts that follow.
    const LineSkein skein = SkeinOfPalette(p.Pal);
    j.key("yarnLine").beginObject();
    j.key("name").value(ansiToUtf8(skein.lineName));
    j.key("skeinYards").value(skein.yards);
    j.key("skeinMetres").value(skein.metres);
    j.key("fromLabel").value(skein.fromLabel);
    j.endObject();
    double skeinYards = 0;
    j.key("yarn").beginArray();
    for (const YarnAmount& a : yarnOf(p, skeinYards)) {
        j.beginObject();
        j.key("palIndex").value(a.palIndex);
        j.key("stitches").value(a.stitches);
        j.key("yards").value(a.yards);
        j.key("metres").value(a.metres);
        j.key("skeins").value(a.skeins);
        j.endObject();
    }
    j.endArray();
    j.endObject();
    return j.str();
}

// A palette file gives the same members as a pattern's palette object, under the kind "palette".
std::string paletteJson(const Palette& p) {
    JsonWriter j;
    j.beginObject();
    j.key("kind").value("palette");
    writePaletteMembers(j, p);
    j.endObject();
    return j.str();
}

std::string catalogueJson(const AvailColors& c) {
    JsonWriter j;
    j.beginObject();
    j.key("kind").value("catalogue");
    j.key("title").value(ansiToUtf8(c.title()));
    j.key("manufacturers").beginArray();
    for (const std::string& name : c.manufacturerNames()) j.value(text(name));
    j.endArray();
    j.key("entries").beginArray();
    // Each entry keeps the number of the manufacturer it belongs to, with its colour split into
    // three channels.
    for (const CatalogueEntry& e : c.entries()) {
        j.beginObject();
        j.key("id").value(e.ID);
        j.key("description").value(text(e.Desc));
        j.key("manufacturer").value(e.Manufacturer);
        j.key("red").value(e.Red);
        j.key("green").value(e.Green);
        j.key("blue").value(e.Blue);
        j.endObject();
    }
    j.endArray();
    j.endObject();
    return j.str();
}

void paletteSummary(std::ostream& out, const Palette& p) {
    out << "Palette: " << p.GetEntriesCount() << " colours, symbol font " << ansiToUtf8(p.GetFontName()) << '\n';
    for (int i = 1; i <= p.GetEntriesCount(); ++i) {
        // Room for '#', six hex digits and the terminator.
        char hex[8];
        // Entries are listed from 1 but stored from 0. The colour keeps red in its low byte, so
        // 0x00336699 prints as #996633.
        const int32_t c = p.entries()[static_cast<size_t>(i - 1)].color;
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        out << "  " << i << "  " << hex << "  " << ansiToUtf8(p.entries()[static_cast<size_t>(i - 1)].description)
            << '\n';
    }
}

void yarnSummary(std::ostream& out, const Pattern& p) {
    double skeinYards = 0;
    const std::vector<YarnAmount> amounts = yarnOf(p, skeinYards);
    // A pattern with no yarn amounts prints no yarn section.
    if (amounts.empty()) return;
    const YarnSettings settings;
    out << "Yarn line: " << ansiToUtf8(SkeinSourceText(SkeinOfPalette(p.Pal))) << '\n';
    char line[160];
    std::snprintf(line, sizeof line,
                  "Yarn (%.4g in tails, %.4g%% waste, %.4g in strands, %.4g in a knot; skeins of %.4g yd):\n",
                  settings.tailInches, settings.wastePercent, settings.strandInches, settings.knotInches, skeinYards);
    out << line;
    // Names for the byKind counts, in the same order.
    static constexpr const char* kinds[6] = {"tent", "reverse tent", "horizontal back", "vertical back", "Gobelin",
                                             "French knot"};
    for (const YarnAmount& a : amounts) {
        std::snprintf(line, sizeof line, "  %d  %d %s  %.2f yd  %.2f m  %d %s  (", a.palIndex, a.stitches,
                      a.stitches == 1 ? "stitch" : "stitches", a.yards, a.metres, a.skeins,
                      a.skeins == 1 ? "skein" : "skeins");
        out << line;
        bool first = true;
        // known adds up every kind count, including zero counts that are not printed, and any
        // stitches beyond it are shown as "other". For example, 10 stitches of which 7 are tent
        // and 2 are French knot print as "7 tent, 2 French knot, 1 other".
        int32_t known = 0;
        for (size_t k = 0; k < a.byKind.size(); ++k) {
            known += a.byKind[k];
            if (a.byKind[k] == 0) continue;
            out << (first ? "" : ", ") << a.byKind[k] << ' ' << kinds[k];
            first = false;
        }
        if (a.stitches > known) out << (first ? "" : ", ") << a.stitches - known << " other";
        out << ")\n";
    }
}

void patternSummary(std::ostream& out, const Pattern& p, int version) {
    out << "Pattern file, version " << version << '\n'
        << "Size: " << p.GetPatternWidth() << " x " << p.GetPatternHeight() << " squares on "
        << p.GetPatternClothCountX() << " x " << p.GetPatternClothCountY() << " mesh\n"
        << "Title: " << ansiToUtf8(p.Title) << "\nAuthor: " << ansiToUtf8(p.Author)
        << "\nCopyright: " << ansiToUtf8(p.CopyRight) << "\nFabric: " << ansiToUtf8(p.Fabric) << '\n';
    int32_t live = 0;
    // Only records not marked deleted are counted.
    for (const StitchRecord& s : p.stitches()) live += s.IsDeleted == 0;
    out << "Stitches: " << live << "\nCut lines: " << p.GetAutoOutlineCount() << '\n';
    paletteSummary(out, p.Pal);
    yarnSummary(out, p);
}

// Takes the catalogue by non-const reference because GetFlossCount answers for the active
// manufacturer, which each pass of the loop sets in turn.
void catalogueSummary(std::ostream& out, AvailColors& c) {
    out << "Catalogue: " << ansiToUtf8(c.title()) << ", " << c.entries().size() << " yarns\n";
    for (int16_t m = 1; m <= static_cast<int16_t>(c.manufacturerNames().size()); ++m) {
        c.SetActiveManufacturer(m);
        out << "  " << m << "  " << text(c.GetManuDesc(m)) << ": " << c.GetFlossCount() << " yarns\n";
    }
}

}  // namespace

int runInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false;
    std::vector<std::string> files;
    // --json may appear anywhere. Every other argument, including any other one that starts with a
    // dash, counts as a file name.
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else
            files.push_back(a);
    }
    if (files.size() != 1) {
        err << "usage: gemo2-tool info [--json] FILE\n";
        return 2;
    }
    const std::string& path = files.front();
    // A pipe or a device would be waited on for ever; a folder holds no file.
    if (isSpecialFile(path)) {
        err << notRegularFileText(path) << '\n';
        return 1;
    }
    // Kind::Unknown breaks out of the switch to the messages that follow it.
    switch (recognise(path)) {
    case Kind::Pattern: {
        Pattern p;
        // A failed Load returns 1 here with no message added.
        if (p.Load(path) != 0) return 1;
        // The start of the file is read again after the load to tell which of the two pattern
        // magics it has. Anything that does not match the first magic is taken as version 2.
        const Bytes magic = readFileStart(path, Pattern::kMagicCompareLength);
        const int version = std::memcmp(magic.data(), Pattern::kMagicV1, Pattern::kMagicCompareLength) == 0 ? 1 : 2;
        if (json)
            out << patternJson(p, version) << '\n';
        else
            patternSummary(out, p, version);
        return 0;
    }
    case Kind::Palette: {
        Palette p;
        // A palette or catalogue that fails to load returns 1 here with no further message.
        if (!p.LoadFromDisk(path)) return 1;
        if (json)
            out << paletteJson(p) << '\n';
        else
            paletteSummary(out, p);
        return 0;
    }
    case Kind::Catalogue: {
        AvailColors c;
        if (!c.Initialize(path)) return 1;
        if (json)
            out << catalogueJson(c) << '\n';
        else
            catalogueSummary(out, c);
        return 0;
    }
    case Kind::Unknown:
        break;
    }
    // An unrecognised path is reported as not found when it does not exist, and otherwise as a
    // file of no known kind.
    if (!fileExists(path))
        err << path << ": " << errorText(kErrFileNotFound) << '\n';
    else
        err << path << " is not a pattern, palette or catalogue file.\n";
    return 1;
}

}  // namespace gemo::tool
