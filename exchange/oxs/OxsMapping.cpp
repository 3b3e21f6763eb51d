/*
 * Converts between a parsed chart and a design in both directions. On import, ChartToPattern first
 * indexes the palette and checks every stitch's colour and position, throwing Refusal before the
 * design is touched. It then picks at most kMaxColours colours, initialises the design, and
 * translates each full, part, back stitch and ornament into the design's stitch records. Every
 * change or loss is tallied in a Counts value that phrase turns into the returned Report.
 * PatternToChart goes the other way: holes become chart points, a tent and a reverse tent of one
 * colour on a cell become a full stitch, and lines and knots become back stitches and ornaments.
 */
#include "OxsMapping.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "model/Cp1252.h"
#include "model/Pattern.h"
#include "model/Rounding.h"
#include "model/YarnLines.h"

namespace gemo::oxs {

namespace {

// ---- the stitches of a cell, a line and a knot -------------------------------

// The canvas's holes count from 1: a chart's grid point x is hole x + 1, so
// chart cell x is the bar crossing between holes x + 1 and x + 2, and a chart
// of W x H cells needs a canvas of W + 1 x H + 1 holes.
constexpr int kFirstHole = 1;

// Packs hole positions, grid-point codes, palette entry and type into one stitch record; every
// value is narrowed by a plain cast.
StitchRecord record(int sx, int sy, int sgp, int ex, int ey, int egp, int pal, int16_t type) {
    StitchRecord r;
    r.StartX = static_cast<int16_t>(sx);
    r.StartY = static_cast<int16_t>(sy);
    r.StartGP = static_cast<int16_t>(sgp);
    r.EndX = static_cast<int16_t>(ex);
    r.EndY = static_cast<int16_t>(ey);
    r.EndGP = static_cast<int16_t>(egp);
    r.PalIndex = static_cast<uint8_t>(pal);
    r.StitchType = type;
    return r;
}

// A tent stitch stores its lower-left hole first.
StitchRecord tentIn(int x, int y, int pal) { return record(x, y + 1, 12, x + 1, y, 15, pal, STITCH_TENT); }
// A reverse tent runs from the cell's upper-left hole to its lower-right one.
StitchRecord reverseTentIn(int x, int y, int pal) { return record(x, y, 17, x + 1, y + 1, 10, pal, STITCH_RTENT); }

// A line between two holes as a Gobelin stitch is stored: from its left end,
// or its upper end in one column; the design turns a one-step line into the
// tent, reverse tent or back stitch it is.
StitchRecord lineBetween(int ax, int ay, int bx, int by, int pal) {
    // Orders the ends so the left one, or the upper one in a single column, comes first; e.g.
    // (5,3)→(2,7) becomes (2,7)→(5,3), which takes the last branch because the first end lies
    // lower.
    if (bx < ax || (bx == ax && by < ay)) std::swap(ax, bx), std::swap(ay, by);
    int sgp, egp;
    if (ax == bx) sgp = 16, egp = 11;
    else if (ay == by) sgp = 14, egp = 13;
    else if (ay < by) sgp = 17, egp = 10;
    else sgp = 12, egp = 15;
    return record(ax, ay, sgp, bx, by, egp, pal, STITCH_LONG);
}

// A knot at half grid point (hx / 2, hy / 2): in a hole, on the bar between
// two holes, or on a bar crossing (stored from its upper-left hole, or from
// its lower-left one).
StitchRecord knotAt(int hx, int hy, bool fromLowerLeft, int pal) {
    // hx and hy are in half holes, so the shift gives the whole hole and the low bit says whether
    // the knot lies midway; e.g. hx 7, hy 4 gives hole (3,2) with midX set, the bar between holes
    // (3,2) and (4,2).
    const int a = hx >> 1, b = hy >> 1;
    const bool midX = hx & 1, midY = hy & 1;
    if (!midX && !midY) return record(a, b, 5, a, b, 0, pal, STITCH_FKNOT);
    if (midX && !midY) return record(a, b, 6, a + 1, b, 0, pal, STITCH_FKNOT);
    if (!midX && midY) return record(a, b, 8, a, b + 1, 0, pal, STITCH_FKNOT);
    if (fromLowerLeft) return record(a, b + 1, 3, a + 1, b, 0, pal, STITCH_FKNOT);
    return record(a, b, 9, a + 1, b + 1, 0, pal, STITCH_FKNOT);
}

// ---- texts --------------------------------------------------------------------

std::string lower(std::string s) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    // The length runs from the first to the last non-blank character; e.g. "  ab " gives a = 2,
    // last = 3, length 2, "ab". An all-blank or empty text gives an empty result.
    return s.substr(a, s.find_last_not_of(" \t\r\n") + 1 - a);
}

// e.g. 1 gives "1 bead", 3 gives "3 beads".
std::string counted(long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string number(double v) {
    char buf[32];
    // %g keeps up to six significant digits and drops a trailing ".0", so 14 prints as "14" and
    // 14.5 as "14.5".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

bool whole(double v) { return std::floor(v) == v; }

// The whole name of the yarn line a maker prefix names: the line of that
// name, else the first whose name begins with it as a word; empty when none.
std::string knownLine(const std::vector<std::string>& lines, const std::string& maker) {
    const std::string m = lower(maker);
    if (m.empty()) return {};
    for (const std::string& l : lines)
        if (lower(l) == m) return l;
    for (const std::string& l : lines)
        if (lower(l).rfind(m + " ", 0) == 0) return l;
    return {};
}

// ---- what the import did, counted ---------------------------------------------

struct Counts {
    // Each field tallies one kind of change made during import; phrase reports only the nonzero
    // ones.
    long quarterTent = 0, quarterReverse = 0;
    long threeQuarterTent = 0, threeQuarterReverse = 0, threeQuarterSecond = 0;
    long halfTwoColours = 0, partUnknown = 0;
    long beads = 0;
    // Keyed by the ornament's type exactly as the chart spells it, so types differing only in case
    // are reported separately.
    std::map<std::string, long> otherOrnaments;
    long knotsMoved = 0, knotsSkipped = 0;
    long backsMoved = 0, backsTooShort = 0;
    long backsSplit = 0, backsSplitPieces = 0;
    long slantTent = 0, slantReverse = 0, slantGobelin = 0;
    long cloth = 0, replaced = 0;
    long blended = 0, noColour = 0, badIndex = 0;
    long unusedDropped = 0, beyondMax = 0, beyondMaxStitches = 0;
    bool textsChanged = false;
    std::vector<std::string> cutTexts;
    // Holds only the first mesh that had to be rounded.
    std::string meshNote;
};

// The report's order is fixed here, whatever order the changes happened in, and each count picks
// its singular or plural wording.
Report phrase(const Counts& c) {
    Report r;
    auto add = [&r](long n, const std::string& text) {
        if (n > 0) r.push_back(text);
    };
    add(c.quarterTent, counted(c.quarterTent, "quarter stitch became a tent stitch", "quarter stitches became tent stitches"));
    add(c.quarterReverse, counted(c.quarterReverse, "quarter stitch became a reverse tent stitch",
                                  "quarter stitches became reverse tent stitches"));
    add(c.threeQuarterTent, counted(c.threeQuarterTent, "three-quarter stitch became a tent stitch",
                                    "three-quarter stitches became tent stitches"));
    add(c.threeQuarterReverse, counted(c.threeQuarterReverse, "three-quarter stitch became a reverse tent stitch",
                                       "three-quarter stitches became reverse tent stitches"));
    add(c.threeQuarterSecond,
        counted(c.threeQuarterSecond, "three-quarter stitch sharing its square with another colour was skipped",
                "three-quarter stitches sharing their squares with another colour were skipped"));
    add(c.halfTwoColours, counted(c.halfTwoColours, "half stitch with two colours kept its first colour",
                                  "half stitches with two colours kept their first colour"));
    add(c.partUnknown, counted(c.partUnknown, "part stitch of an unknown direction was skipped",
                               "part stitches of an unknown direction were skipped"));
    add(c.beads, counted(c.beads, "bead was skipped", "beads were skipped"));
    for (const auto& [type, n] : c.otherOrnaments)
        add(n, std::to_string(n) + " \"" + type + "\" " + (n == 1 ? "ornament was skipped" : "ornaments were skipped"));
    add(c.knotsMoved, counted(c.knotsMoved, "French knot between half holes moved to the nearest hole, bar or crossing",
                              "French knots between half holes moved to the nearest hole, bar or crossing"));
    add(c.knotsSkipped, counted(c.knotsSkipped, "French knot was skipped: a stitch holds its place",
                                "French knots were skipped: stitches hold their places"));
    add(c.backsMoved, counted(c.backsMoved, "back stitch at half-hole positions moved to the nearest holes",
                              "back stitches at half-hole positions moved to the nearest holes"));
    add(c.backsTooShort, counted(c.backsTooShort, "back stitch shorter than a hole was skipped",
                                 "back stitches shorter than a hole were skipped"));
    // e.g. "2 back stitches over several holes became 7 back stitches", where 7 is the total of
    // pieces.
    add(c.backsSplit, counted(c.backsSplit, "back stitch over several holes", "back stitches over several holes") +
                          " became " + counted(c.backsSplitPieces, "back stitch", "back stitches"));
    add(c.slantTent, counted(c.slantTent, "slanted back stitch became a tent stitch",
                             "slanted back stitches became tent stitches"));
    add(c.slantReverse, counted(c.slantReverse, "slanted back stitch became a reverse tent stitch",
                                "slanted back stitches became reverse tent stitches"));
    add(c.slantGobelin, counted(c.slantGobelin, "slanted back stitch became a Gobelin stitch",
                                "slanted back stitches became Gobelin stitches"));
    add(c.cloth, counted(c.cloth, "stitch in the cloth's colour was left out", "stitches in the cloth's colour were left out"));
    add(c.replaced, counted(c.replaced, "stitch covered an earlier one in the same place and replaced it",
                            "stitches covered earlier ones in the same places and replaced them"));
    add(c.blended, counted(c.blended, "blended thread kept only its first colour", "blended threads kept only their first colour"));
    add(c.noColour, counted(c.noColour, "palette item without a colour became magenta",
                            "palette items without a colour became magenta"));
    add(c.badIndex, counted(c.badIndex, "palette item repeating an index was skipped",
                            "palette items repeating an index were skipped"));
    add(c.unusedDropped, counted(c.unusedDropped, "unused colour was left out of the palette",
                                 "unused colours were left out of the palette") +
                             " (a design holds " + std::to_string(kMaxColours) + ")");
    add(c.beyondMax, counted(c.beyondMax, "colour", "colours") + " beyond the " + std::to_string(kMaxColours) +
                         " a design holds became the nearest kept colour (" +
                         counted(c.beyondMaxStitches, "stitch", "stitches") + ")");
    // The notes about mesh, cut texts and changed characters always come last.
    if (!c.meshNote.empty()) r.push_back(c.meshNote);
    for (const std::string& t : c.cutTexts) r.push_back(t);
    if (c.textsChanged) r.push_back("Characters the design's texts cannot hold became \"?\"");
    return r;
}

// ---- checking the chart -------------------------------------------------------

std::string at(double x, double y) { return "(" + number(x) + ", " + number(y) + ")"; }

// A given side keeps only its whole part (20.7 becomes 20); without one the side is the stitches'
// extent rounded up, at least 1 (12.5 gives 13). Because the test is negated, a NaN side is
// refused too, and the refusal quotes the value the chart gave.
int wholeSide(std::optional<double> given, double extent, const char* what) {
    double side = given ? *given : std::max(1.0, std::ceil(extent));
    if (given && !whole(side)) side = std::floor(side);
    if (!(side >= 1 && side <= kMaxChartSide))
        throw Refusal(std::string("The chart's ") + what + " is " + number(given ? *given : side) +
                      " squares; a chart of 1 to 5,000 squares a side can be imported.");
    return static_cast<int>(side);
}

// An absent value, one outside 0.5 up to 32767.5, or NaN keeps the fallback mesh. Otherwise the
// count is rounded to a whole mesh (18.2 gives 18), and only the first rounding is noted.
int16_t meshOf(std::optional<double> spi, int16_t fallback, Counts& counts) {
    if (!spi || !(*spi >= 0.5 && *spi < 32767.5)) return fallback;
    const auto mesh = static_cast<int16_t>(roundHalfEven(*spi));
    if (mesh != *spi && counts.meshNote.empty())
        counts.meshNote = number(*spi) + " stitches per inch became a mesh of " + std::to_string(mesh);
    return mesh;
}

// Converting back and comparing finds characters the design's single-byte texts cannot hold.
// Over-long texts are cut by bytes, with one report line for each text cut.
std::string designText(const std::string& utf8, const char* what, Counts& counts) {
    std::string ansi = utf8ToAnsi(utf8);
    if (ansiToUtf8(ansi) != utf8) counts.textsChanged = true;
    if (ansi.size() > kMaxTextBytes) {
        ansi.resize(kMaxTextBytes);
        counts.cutTexts.push_back(std::string("The ") + what + " were cut to the 32,767 bytes a design holds");
    }
    return ansi;
}

}  // namespace

// The last space or tab splits the trimmed number; e.g. " X Y 310 " gives maker "X Y" and code
// "310". Without a blank the maker is empty and the code is the whole text; an empty number leaves
// both empty.
void SplitNumber(const std::string& number, std::string& maker, std::string& code) {
    const std::string t = trim(number);
    const size_t space = t.find_last_of(" \t");
    if (space == std::string::npos) {
        maker.clear();
        code = t;
        return;
    }
    maker = trim(t.substr(0, space));
    code = t.substr(space + 1);
}

Report ChartToPattern(const Chart& chart, Pattern& pattern, const ImportSettings& settings) {
    Counts counts;

    // The palette: index -> item, the first of each index.
    std::map<int, size_t> byIndex;
    // An item without an index takes its position in the list. Negative or repeated indexes are
    // counted and skipped, so the first item of each index is the one kept.
    for (size_t i = 0; i < chart.palette.size(); ++i) {
        const int index = chart.palette[i].index.value_or(static_cast<int>(i));
        if (index < 0 || !byIndex.emplace(index, i).second) ++counts.badIndex;
    }
    std::map<int, long> uses;  // material index -> stitches naming it
    // The place is put into words only for a refusal.
    auto colour = [&](int index, double x, double y) {
        if (index != 0 && !byIndex.count(index))
            throw Refusal("The stitch at " + at(x, y) + " names palette item " + std::to_string(index) +
                          ", which the palette does not have.");
        if (index != 0) ++uses[index];
    };

    // A cell at x reaches x + 1, while back stitch ends and ornaments are grid points and reach
    // their own value; the extent only matters when the chart gives no width or height.
    double extentX = 0, extentY = 0;
    for (const FullStitch& s : chart.full) extentX = std::max(extentX, s.x + 1.0), extentY = std::max(extentY, s.y + 1.0);
    for (const PartStitch& s : chart.parts) extentX = std::max(extentX, s.x + 1.0), extentY = std::max(extentY, s.y + 1.0);
    for (const BackStitch& s : chart.backs)
        extentX = std::max({extentX, s.x1, s.x2}), extentY = std::max({extentY, s.y1, s.y2});
    for (const Ornament& o : chart.ornaments) extentX = std::max(extentX, o.x), extentY = std::max(extentY, o.y);
    // Both sides are settled, or refused, before any stitch is checked.
    const int width = wholeSide(chart.width, extentX, "width");
    const int height = wholeSide(chart.height, extentY, "height");

    // Cells must lie in 0 to side − 1; points may lie anywhere from 0 up to the side itself, the
    // far edge of the grid, and NaN fails the negated test.
    auto cellInside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            throw Refusal("The stitch at " + at(x, y) + " lies outside the " + std::to_string(width) + " x " +
                          std::to_string(height) + " chart.");
    };
    auto pointInside = [&](double x, double y) {
        if (!(x >= 0 && y >= 0 && x <= width && y <= height))
            throw Refusal("The stitch at " + at(x, y) + " lies outside the " + std::to_string(width) + " x " +
                          std::to_string(height) + " chart.");
    };
    // Every stitch is checked in turn and the first failure throws, so a bad chart never reaches
    // the design.
    for (const FullStitch& s : chart.full) cellInside(s.x, s.y), colour(s.palindex, s.x, s.y);
    for (const PartStitch& s : chart.parts)
        cellInside(s.x, s.y), colour(s.palindex1, s.x, s.y), colour(s.palindex2, s.x, s.y);
    for (const BackStitch& s : chart.backs)
        pointInside(s.x1, s.y1), pointInside(s.x2, s.y2), colour(s.palindex, s.x1, s.y1);
    for (const Ornament& o : chart.ornaments) pointInside(o.x, o.y), colour(o.palindex, o.x, o.y);

    // Materials in index order; over the design's limit, unused ones go
    // first, then the last ones become their nearest kept colour.
    std::vector<int> materials;
    // byIndex is ordered, so materials ascend by index; the cloth's index 0 is left out.
    for (const auto& [index, slot] : byIndex)
        if (index > 0) materials.push_back(index);
    // Unused colours are dropped only when there are too many; if the used ones still exceed the
    // limit, the loop below maps the extra ones.
    if (materials.size() > static_cast<size_t>(kMaxColours)) {
        std::vector<int> used;
        for (int m : materials)
            if (uses.count(m)) used.push_back(m);
        counts.unusedDropped = static_cast<long>(materials.size() - used.size());
        materials = std::move(used);
    }
    // A palette item without a colour reads as 0xFF00FF, magenta.
    auto rgbOf = [&](int index) {
        const PaletteItem& item = chart.palette[byIndex.at(index)];
        return item.rgb.value_or(0xFF00FF);
    };
    std::unordered_map<int, int> entryOf;  // material index -> palette entry
    const size_t kept = std::min(materials.size(), static_cast<size_t>(kMaxColours));
    // The kept materials take palette entries 1 to kept, in index order.
    for (size_t i = 0; i < kept; ++i) entryOf[materials[i]] = static_cast<int>(i + 1);
    // Each extra colour takes the kept entry with the smallest sum of squared byte differences;
    // e.g. 0x102030 against 0x112232 gives 1 + 4 + 4 = 9. The strict comparison lets the earliest
    // entry win a tie.
    for (size_t i = kept; i < materials.size(); ++i) {
        const int32_t c = rgbOf(materials[i]);
        long best = -1;
        int bestEntry = 1;
        for (size_t k = 0; k < kept; ++k) {
            const int32_t e = rgbOf(materials[k]);
            const long dr = ((c >> 16) & 255) - ((e >> 16) & 255), dg = ((c >> 8) & 255) - ((e >> 8) & 255),
                       db = (c & 255) - (e & 255);
            const long d = dr * dr + dg * dg + db * db;
            if (best < 0 || d < best) best = d, bestEntry = static_cast<int>(k + 1);
        }
        entryOf[materials[i]] = bestEntry;
        ++counts.beyondMax;
        // count is checked first so that operator[] adds no entry for an unused material.
        counts.beyondMaxStitches += uses.count(materials[i]) ? uses[materials[i]] : 0;
    }

    // Everything is checked: the design is replaced from here on.
    const int16_t meshX = meshOf(chart.stitchesPerInch, settings.defaultMeshX, counts);
    const int16_t meshY =
        chart.stitchesPerInchY ? meshOf(chart.stitchesPerInchY, settings.defaultMeshY, counts)
                               : (chart.stitchesPerInch ? meshX : settings.defaultMeshY);
    // The canvas is one hole larger than the chart on each side, as kFirstHole describes.
    pattern.Initialize(static_cast<int16_t>(width + kFirstHole), static_cast<int16_t>(height + kFirstHole), meshX, meshY);
    pattern.Title = designText(chart.title, "title", counts);
    pattern.Author = designText(chart.author, "author", counts);
    pattern.CopyRight = designText(chart.copyright, "copyright", counts);
    // With the program's own block, instructions and fabric come from it; otherwise only the
    // chart's general instructions are taken.
    if (chart.own.present) {
        pattern.Instructions = designText(chart.own.instructions, "instructions", counts);
        pattern.Fabric = designText(chart.own.fabric, "fabric", counts);
    } else {
        pattern.Instructions = designText(chart.instructions, "instructions", counts);
    }

    Palette& pal = pattern.Pal;
    // With no colours to keep, the palette is not cleared here.
    if (!materials.empty()) {
        pal.ClearPalette();
        std::vector<std::string> makers;
        std::vector<int16_t> symbols;
        for (size_t i = 0; i < kept; ++i) {
            const PaletteItem& item = chart.palette[byIndex.at(materials[i])];
            std::string maker, code;
            SplitNumber(item.number, maker, code);
            const std::string name = trim(item.name);
            std::string desc;
            // e.g. number "X 310" with name "Black" gives "310 Black"; a name already "310 Black"
            // or "310" stays as it is; an empty name gives "310"; an empty code gives just the
            // name.
            if (code.empty() || name == code || name.rfind(code + " ", 0) == 0) desc = name.empty() ? code : name;
            else desc = name.empty() ? code : code + " " + name;
            if (!item.rgb) ++counts.noColour;
            if (item.blended) ++counts.blended;
            const int32_t rgb = rgbOf(materials[i]);
            // Swaps the outer two bytes for the order the design's palette stores.
            const int32_t bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
            // A missing gray value is passed as -1.
            pal.AddPaletteEntry(bgr, utf8ToAnsi(desc), item.gray.value_or(-1), false);
            // The symbols are set only when every kept item had one (see below); otherwise the
            // palette keeps its own.
            if (item.symbol) symbols.push_back(static_cast<int16_t>(*item.symbol));
            // Maker prefixes are widened to the known line they name. Distinct names are kept in
            // order of first appearance, and only the first three fill the manufacturer slots.
            const std::string line = knownLine(settings.knownLines, maker);
            const std::string makerName = line.empty() ? maker : line;
            if (!makerName.empty() && std::find(makers.begin(), makers.end(), makerName) == makers.end())
                makers.push_back(makerName);
        }
        for (int k = 1; k <= 3; ++k) {
            // The own block's stored makers take precedence over the ones gathered from item
            // numbers.
            if (chart.own.present) pal.SetManuDesc(k, utf8ToAnsi(chart.own.makers[k - 1]));
            else pal.SetManuDesc(k, k <= static_cast<int>(makers.size()) ? utf8ToAnsi(makers[k - 1]) : std::string());
        }
        if (symbols.size() == kept) pal.setOwnSymbols(symbols);
    }
    // The symbol font is taken only from the own block.
    if (chart.own.present && !chart.own.fontName.empty())
        pal.SetSymbolFont(utf8ToAnsi(chart.own.fontName), chart.own.fontBold, chart.own.fontItalic);

    // Full stitches count twice because each becomes a tent and a reverse tent record.
    pattern.reserveStitches(chart.full.size() * 2 + chart.parts.size() + chart.backs.size() + chart.ornaments.size());
    // A stitch stored over another leaves the other's record deleted.
    auto place = [&](const StitchRecord& r) {
        pattern.SetStitch(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, r.PalIndex, r.StitchType);
    };
    // Every nonzero index a stitch names was mapped above, so this lookup finds an entry.
    auto entry = [&](int index) { return entryOf.at(index); };

    for (const FullStitch& s : chart.full) {
        if (s.palindex == 0) {
            ++counts.cloth;
            continue;
        }
        // A full stitch is stored as both diagonals of its cell, in the same colour.
        place(tentIn(s.x + kFirstHole, s.y + kFirstHole, entry(s.palindex)));
        place(reverseTentIn(s.x + kFirstHole, s.y + kFirstHole, entry(s.palindex)));
    }
    for (const PartStitch& s : chart.parts) {
        // The first nonzero colour is the one kept; a second, different colour is dropped.
        const int first = s.palindex1 != 0 ? s.palindex1 : s.palindex2;
        // The direction is tested before the colour, so an unknown direction with no colour counts
        // as unknown, not as cloth.
        if (s.direction < 1 || s.direction > 4) {
            ++counts.partUnknown;
            continue;
        }
        if (first == 0) {
            ++counts.cloth;
            continue;
        }
        const bool second = s.palindex1 != 0 && s.palindex2 != 0 && s.palindex2 != s.palindex1;
        // The half stitches are exact; a three-quarter stitch becomes the half
        // stitch along the diagonal that divides the square.
        const bool tent = s.direction == 2 || s.direction == 3;
        if (s.direction >= 3) {
            if (second) ++counts.halfTwoColours;
        } else {
            ++(tent ? counts.threeQuarterTent : counts.threeQuarterReverse);
            if (second) ++counts.threeQuarterSecond;
        }
        const int x = s.x + kFirstHole, y = s.y + kFirstHole;
        place(tent ? tentIn(x, y, entry(first)) : reverseTentIn(x, y, entry(first)));
    }
    for (const BackStitch& s : chart.backs) {
        const std::string type = lower(s.objecttype);
        // Beads are any type starting with "bead" or exactly "bugle", ignoring case, and they are
        // skipped before their colour is looked at.
        if (type.rfind("bead", 0) == 0 || type == "bugle") {
            ++counts.beads;
            continue;
        }
        if (s.palindex == 0) {
            ++counts.cloth;
            continue;
        }
        const int pal = entry(s.palindex);
        // A stitch with any fractional end is counted once, then every end is rounded to a hole.
        if (!whole(s.x1) || !whole(s.y1) || !whole(s.x2) || !whole(s.y2)) ++counts.backsMoved;
        const int ax = static_cast<int>(roundHalfEven(s.x1)) + kFirstHole;
        const int ay = static_cast<int>(roundHalfEven(s.y1)) + kFirstHole;
        const int bx = static_cast<int>(roundHalfEven(s.x2)) + kFirstHole;
        const int by = static_cast<int>(roundHalfEven(s.y2)) + kFirstHole;
        // Ends that round to the same hole leave nothing to stitch.
        if (ax == bx && ay == by) {
            ++counts.backsTooShort;
            continue;
        }
        // A Gobelin line stays a single long stitch whatever its length.
        if (s.gobelin) {
            place(lineBetween(ax, ay, bx, by, pal));
            continue;
        }
        // e.g. holes (3,5) to (7,5): dx 4, dy 0, so four horizontal pieces 3→4 through 6→7 are
        // placed and counted as one split of 4 pieces. A line over one bar is not counted as
        // split.
        const int dx = std::abs(bx - ax), dy = std::abs(by - ay);
        if (dx == 0 || dy == 0) {
            // Back stitches run over one bar: a longer line is a row of them.
            const int n = std::max(dx, dy);
            if (n > 1) ++counts.backsSplit, counts.backsSplitPieces += n;
            const int x0 = std::min(ax, bx), y0 = std::min(ay, by);
            for (int k = 0; k < n; ++k)
                place(dy == 0 ? record(x0 + k, y0, 14, x0 + k + 1, y0, 13, pal, STITCH_HORZ)
                              : record(x0, y0 + k, 16, x0, y0 + k + 1, 11, pal, STITCH_VERT));
            continue;
        }
        // Other slanted lines stay one long record. A one-step diagonal whose ordered start lies
        // lower counts as a tent, otherwise as a reverse tent, matching what the design makes of
        // it.
        const StitchRecord line = lineBetween(ax, ay, bx, by, pal);
        if (dx == 1 && dy == 1) ++(line.StartY > line.EndY ? counts.slantTent : counts.slantReverse);
        else ++counts.slantGobelin;
        place(line);
    }
    for (const Ornament& o : chart.ornaments) {
        const std::string type = lower(o.objecttype);
        if (type.rfind("bead", 0) == 0 || type == "bugle") {
            ++counts.beads;
            continue;
        }
        // Only knots and quarters are placed; any other ornament is tallied under its own
        // spelling.
        if (type != "knot" && type != "quarter") {
            ++counts.otherOrnaments[o.objecttype];
            continue;
        }
        if (o.palindex == 0) {
            ++counts.cloth;
            continue;
        }
        const int pal = entry(o.palindex);
        if (type == "quarter") {
            // The half stitch through the quarter's corner of its square.
            const int x = std::min(static_cast<int>(std::floor(o.x)), width - 1) + kFirstHole;
            const int y = std::min(static_cast<int>(std::floor(o.y)), height - 1) + kFirstHole;
            const bool left = o.x - std::floor(o.x) < 0.5 || o.x >= width;
            const bool top = o.y - std::floor(o.y) < 0.5 || o.y >= height;
            if (left == top) ++counts.quarterReverse, place(reverseTentIn(x, y, pal));
            else ++counts.quarterTent, place(tentIn(x, y, pal));
            continue;
        }
        // Knots snap to half holes; one at 2.3 doubles to 4.6 and counts as moved.
        if (!whole(o.x * 2) || !whole(o.y * 2)) ++counts.knotsMoved;
        // In half holes.
        const int hx = static_cast<int>(roundHalfEven(o.x * 2)) + 2 * kFirstHole;
        const int hy = static_cast<int>(roundHalfEven(o.y * 2)) + 2 * kFirstHole;
        StitchRecord knot = knotAt(hx, hy, o.fromLowerLeft, pal);
        // On a bar crossing, if the preferred diagonal's place already holds a stitch the other
        // diagonal is tried; if that one is taken too, or the knot is not on a crossing, the knot
        // is skipped.
        if (pattern.FindAStitchAt(knot.StartX, knot.StartY, knot.EndX, knot.EndY) > 0 && (hx & 1) && (hy & 1))
            knot = knotAt(hx, hy, !o.fromLowerLeft, pal);
        if (pattern.FindAStitchAt(knot.StartX, knot.StartY, knot.EndX, knot.EndY) > 0) {
            ++counts.knotsSkipped;
            continue;
        }
        place(knot);
    }

    // Counted after every stitch is placed: each record deleted by a later stitch in its place
    // counts once.
    counts.replaced = static_cast<long>(std::count_if(pattern.stitches().begin(), pattern.stitches().end(),
                                                      [](const StitchRecord& s) { return s.IsDeleted; }));
    for (const CutLineRecord& c : chart.own.cutLines) {
        // Shifting to holes stops at the largest int16_t.
        auto hole = [](int16_t v) { return static_cast<int16_t>(std::min(v + kFirstHole, 32767)); };
        pattern.logAutoOutlines(hole(c.StartX), hole(c.StartY), hole(c.EndX), hole(c.EndY));
    }
    pattern.StartRunOfStitches();
    return phrase(counts);
}

Chart PatternToChart(const Pattern& pattern, const ExportSettings& settings, Report* report) {
    Chart chart;
    // The chart's cells are the canvas's bar crossings; a canvas one hole wide
    // or high still gives a chart of one cell.
    const int width = std::max(1, pattern.GetPatternWidth() - kFirstHole);
    const int height = std::max(1, pattern.GetPatternHeight() - kFirstHole);
    chart.width = width;
    chart.height = height;
    chart.title = ansiToUtf8(pattern.Title);
    chart.author = ansiToUtf8(pattern.Author);
    chart.copyright = ansiToUtf8(pattern.CopyRight);
    // Without a converter, the stored instructions are taken only when they neither start like RTF
    // nor hold a '<'; otherwise the general instructions stay empty, while the own block below
    // keeps the stored text as it is.
    if (settings.instructionsAsText) chart.instructions = settings.instructionsAsText(pattern.Instructions);
    else if (pattern.Instructions.rfind("{\\rtf", 0) != 0 && pattern.Instructions.find('<') == std::string::npos)
        chart.instructions = ansiToUtf8(pattern.Instructions);
    chart.stitchesPerInch = pattern.GetPatternClothCountX();
    chart.stitchesPerInchY = pattern.GetPatternClothCountY();

    const Palette& pal = pattern.Pal;
    // The first manufacturer slot is widened to the first known line whose name starts with it,
    // ignoring case and compared in the design's encoding; an empty slot is never widened.
    const std::string manu = trim(pal.GetManuDesc(1));
    std::string maker = trim(ansiToUtf8(manu));
    for (const std::string& l : settings.knownLines)
        if (!manu.empty() && lower(utf8ToAnsi(l)).rfind(lower(manu), 0) == 0) {
            maker = l;
            break;
        }
    // The cloth is always palette item 0, in white, ahead of the colours.
    PaletteItem cloth;
    cloth.index = 0;
    cloth.number = "cloth";
    cloth.name = "cloth";
    cloth.rgb = 0xFFFFFF;
    chart.palette.push_back(cloth);
    const int colours = pal.GetEntriesCount();
    for (int i = 1; i <= colours; ++i) {
        const PaletteEntry& e = pal.entries()[static_cast<size_t>(i - 1)];
        PaletteItem item;
        item.index = i;
        item.name = ansiToUtf8(e.description);
        // The number is the description's first word when it holds a digit.
        const std::string first = item.name.substr(0, item.name.find(' '));
        const bool isCode = std::any_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (isCode) item.number = maker.empty() ? first : maker + " " + first;
        // Swaps the outer bytes back to the chart's order.
        item.rgb = ((e.color & 0xFF) << 16) | (e.color & 0xFF00) | ((e.color >> 16) & 0xFF);
        if (e.grayColor != -1) item.gray = e.grayColor;
        if (pal.hasOwnSymbols()) item.symbol = pal.GetSymbol(i);
        chart.palette.push_back(std::move(item));
    }

    chart.own.present = true;
    for (int k = 0; k < 3; ++k) chart.own.makers[k] = ansiToUtf8(trim(pal.GetManuDesc(k + 1)));
    chart.own.fontName = ansiToUtf8(pal.GetFontName());
    chart.own.fontBold = pal.GetFontBold();
    chart.own.fontItalic = pal.GetFontItalic();
    chart.own.fabric = ansiToUtf8(pattern.Fabric);
    chart.own.instructions = ansiToUtf8(pattern.Instructions);
    // Cut lines count from 1; each point moves back by one hole, stopping at the smallest int16_t.
    for (int32_t i = 1; i <= pattern.GetAutoOutlineCount(); ++i) {
        const CutLineRecord& c = pattern.cutLine(i);
        auto point = [](int16_t v) { return static_cast<int16_t>(std::max(v - kFirstHole, -32768)); };
        chart.own.cutLines.push_back({point(c.StartX), point(c.StartY), point(c.EndX), point(c.EndY)});
    }

    // Tent and reverse tent stitches of one colour on one cell are a full
    // cross; otherwise each is a half stitch.
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> tentColour(cells, 0), reverseColour(cells, 0), done(cells, 0);
    enum class Cell { None, Tent, Reverse };
    // Only one-step diagonals stored the way tentIn and reverseTentIn store them are cells; any
    // other shape, or a cell off the chart, gives None and is left out as off the chart.
    auto cellOf = [&](const StitchRecord& s, int& x, int& y) {
        Cell kind = Cell::None;
        if (s.StitchType == STITCH_TENT && s.EndX == s.StartX + 1 && s.StartY == s.EndY + 1)
            kind = Cell::Tent, x = s.StartX - kFirstHole, y = s.EndY - kFirstHole;
        else if (s.StitchType == STITCH_RTENT && s.EndX == s.StartX + 1 && s.EndY == s.StartY + 1)
            kind = Cell::Reverse, x = s.StartX - kFirstHole, y = s.StartY - kFirstHole;
        if (kind != Cell::None && (x < 0 || y < 0 || x >= width || y >= height)) return Cell::None;
        return kind;
    };
    long offChart = 0, noColour = 0, unknownKind = 0;
    for (const StitchRecord& s : pattern.stitches()) {
        int x = 0, y = 0;
        // The first pass skips deleted records and colours outside the palette; the second pass
        // counts the latter.
        if (s.IsDeleted || s.PalIndex < 1 || s.PalIndex > colours) continue;
        const Cell kind = cellOf(s, x, y);
        const size_t c = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
        if (kind == Cell::Tent) tentColour[c] = s.PalIndex;
        else if (kind == Cell::Reverse) reverseColour[c] = s.PalIndex;
    }
    chart.full.reserve(pattern.stitches().size() / 2);
    auto holeInside = [&](int x, int y) {
        x -= kFirstHole, y -= kFirstHole;
        return x >= 0 && y >= 0 && x <= width && y <= height;
    };
    for (const StitchRecord& s : pattern.stitches()) {
        if (s.IsDeleted) continue;
        if (s.PalIndex < 1 || s.PalIndex > colours) {
            ++noColour;
            continue;
        }
        int x = 0, y = 0;
        switch (s.StitchType) {
        case STITCH_TENT:
        case STITCH_RTENT: {
            const Cell kind = cellOf(s, x, y);
            if (kind == Cell::None) {
                ++offChart;
                break;
            }
            const size_t c = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            // e.g. tent 2 and reverse 2 on a cell give one full stitch of colour 2, while tent 2
            // and reverse 3 give two half stitches, directions 3 and 4, the half-stitch directions
            // the import reads back.
            if (tentColour[c] != 0 && tentColour[c] == reverseColour[c]) {
                if (!done[c]) chart.full.push_back({x, y, s.PalIndex});
                done[c] = 1;
            } else {
                chart.parts.push_back({x, y, s.PalIndex, 0, kind == Cell::Tent ? 3 : 4});
            }
            break;
        }
        case STITCH_HORZ:
        case STITCH_VERT:
        case STITCH_LONG: {
            // Both ends must lie on the grid, from 0 to the side in each direction.
            if (!holeInside(s.StartX, s.StartY) || !holeInside(s.EndX, s.EndY)) {
                ++offChart;
                break;
            }
            BackStitch b;
            b.x1 = s.StartX - kFirstHole, b.y1 = s.StartY - kFirstHole;
            b.x2 = s.EndX - kFirstHole, b.y2 = s.EndY - kFirstHole;
            b.palindex = s.PalIndex;
            // Only long stitches are marked Gobelin; horizontal and vertical records become plain
            // back stitches.
            b.gobelin = s.StitchType == STITCH_LONG;
            chart.backs.push_back(b);
            break;
        }
        case STITCH_FKNOT: {
            // Codes 1 to 9 form a three-by-three grid: (StartGP − 1) % 3 and / 3 give offsets of
            // −1, 0 or +1 half hole around the start hole. This undoes knotAt; e.g. code 6 at hole
            // (4,2) gives hx 7, hy 2, the point (3.5, 1).
            if (s.StartGP < 1 || s.StartGP > 9) {
                ++unknownKind;
                break;
            }
            // In half grid points.
            const int hx = 2 * (s.StartX - kFirstHole) + (s.StartGP - 1) % 3 - 1;
            const int hy = 2 * (s.StartY - kFirstHole) + (s.StartGP - 1) / 3 - 1;
            if (hx < 0 || hy < 0 || hx > 2 * width || hy > 2 * height) {
                ++offChart;
                break;
            }
            Ornament o;
            o.x = hx / 2.0, o.y = hy / 2.0;
            o.palindex = s.PalIndex;
            o.objecttype = "knot";
            // Only a knot on a crossing whose record ends above its start comes from the
            // lower-left form knotAt stores.
            o.fromLowerLeft = (hx & 1) && (hy & 1) && s.EndY < s.StartY;
            chart.ornaments.push_back(o);
            break;
        }
        default: ++unknownKind;
        }
    }
    // The counts are reported only when the caller passed a report.
    if (report) {
        if (offChart > 0) report->push_back(counted(offChart, "stitch off the chart was left out", "stitches off the chart were left out"));
        if (noColour > 0)
            report->push_back(counted(noColour, "stitch without a palette colour was left out",
                                      "stitches without a palette colour were left out"));
        if (unknownKind > 0)
            report->push_back(counted(unknownKind, "stitch of an unknown kind was left out",
                                      "stitches of an unknown kind were left out"));
    }
    return chart;
}

}  // namespace gemo::oxs
