// Open Cross Stitch charts and designs: the mapping both ways, what cannot be
// held and its report, refusals, messy files and the round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "exchange/oxs/OxsMapping.h"
#include "exchange/oxs/OxsXml.h"
#include "model/Colour.h"
#include "model/Pattern.h"
#include "support/MessageRecorder.h"

using namespace gemo;
using namespace gemo::oxs;

namespace {

StitchRecord rec(int sx, int sy, int sgp, int ex, int ey, int egp, int pal, int16_t type) {
    StitchRecord r;
    r.StartX = int16_t(sx), r.StartY = int16_t(sy), r.StartGP = int16_t(sgp);
    r.EndX = int16_t(ex), r.EndY = int16_t(ey), r.EndGP = int16_t(egp);
    r.PalIndex = uint8_t(pal), r.StitchType = type;
    return r;
}

std::vector<StitchRecord> liveStitches(const Pattern& p) {
    std::vector<StitchRecord> v;
    for (const StitchRecord& s : p.stitches())
        if (!s.IsDeleted) v.push_back(s);
    auto key = [](const StitchRecord& s) {
        return std::tuple(s.StartX, s.StartY, s.EndX, s.EndY, s.StartGP, s.EndGP, s.PalIndex, s.StitchType);
    };
    std::sort(v.begin(), v.end(), [&](const StitchRecord& a, const StitchRecord& b) { return key(a) < key(b); });
    return v;
}

// A 10 x 8 chart with the cloth and two colours.
Chart smallChart() {
    Chart c;
    c.width = 10, c.height = 8;
    PaletteItem cloth;
    cloth.index = 0, cloth.number = "cloth", cloth.name = "cloth", cloth.rgb = 0xFFFFFF;
    PaletteItem black;
    black.index = 1, black.number = "DMC 310", black.name = "Black", black.rgb = 0x000000;
    PaletteItem red;
    red.index = 2, red.number = "DMC 666", red.name = "Bright Red", red.rgb = 0xE31D42;
    c.palette = {cloth, black, red};
    return c;
}

ImportSettings settings() {
    ImportSettings s;
    s.knownLines = {"DMC Floss", "Anchor Floss", "DMC Tapestry Wool", "Red Heart Super Saver"};
    return s;
}

Report importChart(const Chart& chart, Pattern& p) { return ChartToPattern(chart, p, settings()); }

Pattern designWith(const std::vector<StitchRecord>& stitches) {
    Pattern p;
    p.Initialize(11, 9, 14, 14);  // the holes of smallChart()
    p.Pal.ClearPalette();
    p.Pal.AddPaletteEntry(RGB(0, 0, 0), "310 Black", -1);
    p.Pal.AddPaletteEntry(RGB(0xE3, 0x1D, 0x42), "666 Bright Red", -1);
    for (const StitchRecord& s : stitches)
        p.SetStitch(s.StartX, s.StartY, s.StartGP, s.EndX, s.EndY, s.EndGP, s.PalIndex, s.StitchType);
    return p;
}

// One chart element of each kind the design holds exactly.
struct ExactCase {
    const char* name;
    std::function<void(Chart&)> add;
    std::vector<StitchRecord> stitches;
};

}  // namespace

TEST(OxsMapping, EveryStitchTheDesignHoldsMapsExactlyBothWays) {
    testsupport::MessageRecorder quiet;
    const std::vector<ExactCase> cases = {
        {"full cross in cell (3, 4)", [](Chart& c) { c.full.push_back({3, 4, 1}); },
         {rec(4, 6, 12, 5, 5, 15, 1, STITCH_TENT), rec(4, 5, 17, 5, 6, 10, 1, STITCH_RTENT)}},
        {"half stitch / in cell (0, 0)", [](Chart& c) { c.parts.push_back({0, 0, 2, 0, 3}); },
         {rec(1, 2, 12, 2, 1, 15, 2, STITCH_TENT)}},
        {"half stitch \\ in cell (9, 7)", [](Chart& c) { c.parts.push_back({9, 7, 1, 0, 4}); },
         {rec(10, 8, 17, 11, 9, 10, 1, STITCH_RTENT)}},
        {"tent and reverse tent of two colours in one cell",
         [](Chart& c) { c.parts.push_back({5, 5, 1, 0, 3}), c.parts.push_back({5, 5, 2, 0, 4}); },
         {rec(6, 7, 12, 7, 6, 15, 1, STITCH_TENT), rec(6, 6, 17, 7, 7, 10, 2, STITCH_RTENT)}},
        {"back stitch across", [](Chart& c) { c.backs.push_back({2, 3, 3, 3, 1}); },
         {rec(3, 4, 14, 4, 4, 13, 1, STITCH_HORZ)}},
        {"back stitch down", [](Chart& c) { c.backs.push_back({10, 0, 10, 1, 2}); },
         {rec(11, 1, 16, 11, 2, 11, 2, STITCH_VERT)}},
        {"Gobelin stitch", [](Chart& c) { c.backs.push_back({1, 1, 4, 3, 1, "backstitch", true}); },
         {rec(2, 2, 17, 5, 4, 10, 1, STITCH_LONG)}},
        {"Gobelin stitch up to the right", [](Chart& c) { c.backs.push_back({0, 6, 2, 0, 2, "backstitch", true}); },
         {rec(1, 7, 12, 3, 1, 15, 2, STITCH_LONG)}},
        {"knot in a hole", [](Chart& c) { c.ornaments.push_back({2, 3, 1, "knot"}); },
         {rec(3, 4, 5, 3, 4, 0, 1, STITCH_FKNOT)}},
        {"knot on the bar across", [](Chart& c) { c.ornaments.push_back({2.5, 3, 1, "knot"}); },
         {rec(3, 4, 6, 4, 4, 0, 1, STITCH_FKNOT)}},
        {"knot on the bar down", [](Chart& c) { c.ornaments.push_back({2, 3.5, 1, "knot"}); },
         {rec(3, 4, 8, 3, 5, 0, 1, STITCH_FKNOT)}},
        {"knot on a crossing", [](Chart& c) { c.ornaments.push_back({2.5, 3.5, 2, "knot"}); },
         {rec(3, 4, 9, 4, 5, 0, 2, STITCH_FKNOT)}},
        {"knot on a crossing from its lower-left hole",
         [](Chart& c) { c.ornaments.push_back({2.5, 3.5, 2, "knot", true}); },
         {rec(3, 5, 3, 4, 4, 0, 2, STITCH_FKNOT)}},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart = smallChart();
        c.add(chart);
        Pattern imported;
        EXPECT_TRUE(importChart(chart, imported).empty());
        EXPECT_EQ(liveStitches(imported), liveStitches(designWith(c.stitches)));

        // And back: the design gives the chart's element.
        const Chart exported = PatternToChart(designWith(c.stitches), {});
        EXPECT_EQ(exported.full.size(), chart.full.size());
        for (size_t i = 0; i < std::min(exported.full.size(), chart.full.size()); ++i)
            EXPECT_EQ(std::tie(exported.full[i].x, exported.full[i].y, exported.full[i].palindex),
                      std::tie(chart.full[i].x, chart.full[i].y, chart.full[i].palindex));
        ASSERT_EQ(exported.parts.size(), chart.parts.size());
        for (size_t i = 0; i < chart.parts.size(); ++i)
            EXPECT_EQ(std::tie(exported.parts[i].x, exported.parts[i].y, exported.parts[i].palindex1,
                               exported.parts[i].direction),
                      std::tie(chart.parts[i].x, chart.parts[i].y, chart.parts[i].palindex1, chart.parts[i].direction));
        ASSERT_EQ(exported.backs.size(), chart.backs.size());
        for (size_t i = 0; i < chart.backs.size(); ++i) {
            const BackStitch &e = exported.backs[i], &b = chart.backs[i];
            // Written from the end the design starts at.
            EXPECT_EQ(std::minmax({std::pair(e.x1, e.y1), std::pair(e.x2, e.y2)}),
                      std::minmax({std::pair(b.x1, b.y1), std::pair(b.x2, b.y2)}));
            EXPECT_EQ(e.gobelin, b.gobelin);
            EXPECT_EQ(e.palindex, b.palindex);
        }
        ASSERT_EQ(exported.ornaments.size(), chart.ornaments.size());
        for (size_t i = 0; i < chart.ornaments.size(); ++i) {
            const Ornament &e = exported.ornaments[i], &o = chart.ornaments[i];
            EXPECT_EQ(std::tie(e.x, e.y, e.palindex, e.objecttype, e.fromLowerLeft),
                      std::tie(o.x, o.y, o.palindex, o.objecttype, o.fromLowerLeft));
        }
    }
}

TEST(OxsMapping, AChartWithStitchesOnEveryEdgeLiesWhollyOnTheCanvas) {
    testsupport::MessageRecorder quiet;
    // A cross in each corner cell, back stitches along the four borders and
    // knots in border holes, corners included (a knot on a border bar would
    // meet the back stitch there).
    Chart chart = smallChart();
    const int w = 10, h = 8;
    for (auto [x, y] : {std::pair(0, 0), std::pair(w - 1, 0), std::pair(0, h - 1), std::pair(w - 1, h - 1)})
        chart.full.push_back({x, y, 1});
    chart.backs.push_back({0, 0, w, 0, 2});
    chart.backs.push_back({0, h, w, h, 2});
    chart.backs.push_back({0, 0, 0, h, 2});
    chart.backs.push_back({w, 0, w, h, 2});
    for (auto [x, y] : {std::pair(0, 0), std::pair(0, 5), std::pair(4, 0), std::pair(w, h), std::pair(w, 3),
                        std::pair(6, h)})
        chart.ornaments.push_back({double(x), double(y), 2, "knot"});
    Pattern p;
    importChart(chart, p);

    // The chart's first and last cells are the first and last places the
    // stitch tool puts a tent stitch on this canvas.
    const int16_t right = p.GetPatternWidth(), bottom = p.GetPatternHeight();
    StitchRecord first = StitchFromZone(STITCH_TENT, 1, 1, 9), last = StitchFromZone(STITCH_TENT, right, bottom, 1);
    first.PalIndex = last.PalIndex = 1;
    const std::vector<StitchRecord> live = liveStitches(p);
    EXPECT_EQ(std::count(live.begin(), live.end(), first), 1);
    EXPECT_EQ(std::count(live.begin(), live.end(), last), 1);
    EXPECT_EQ(live.size(), 4u * 2 + 2 * (w + h) + 6);

    // Nothing lies on hole 0 or beyond the last hole.
    for (const StitchRecord& s : live) {
        SCOPED_TRACE("stitch (" + std::to_string(s.StartX) + ", " + std::to_string(s.StartY) + ") - (" +
                     std::to_string(s.EndX) + ", " + std::to_string(s.EndY) + ") of kind " + std::to_string(s.StitchType));
        EXPECT_TRUE(s.StartX >= 1 && s.EndX >= 1 && s.StartY >= 1 && s.EndY >= 1);
        EXPECT_TRUE(s.StartX <= right && s.EndX <= right && s.StartY <= bottom && s.EndY <= bottom);
    }
}

TEST(OxsMapping, AStitchOnHoleZeroLiesOffTheChartAndIsReported) {
    testsupport::MessageRecorder quiet;
    // A Gobelin stitch may start in row 0, above the canvas's first hole.
    Pattern design = designWith({rec(4, 4, 12, 5, 3, 15, 1, STITCH_TENT)});
    int16_t sx = 2, sy = 0, ex = 5, ey = 3;
    ASSERT_GT(design.SetLongStitch(sx, sy, ex, ey, 2), 0);
    Report report;
    const Chart chart = PatternToChart(design, {}, &report);
    EXPECT_EQ(report, Report{"1 stitch off the chart was left out"});
    EXPECT_TRUE(chart.backs.empty());
    ASSERT_EQ(chart.parts.size(), 1u);
    EXPECT_EQ(std::pair(chart.parts[0].x, chart.parts[0].y), std::pair(3, 2));
}

TEST(OxsMapping, WhatTheDesignCannotHoldBecomesTheNearestStitchAndIsReported) {
    testsupport::MessageRecorder quiet;
    struct Case {
        const char* name;
        std::function<void(Chart&)> add;
        std::vector<StitchRecord> stitches;
        Report report;
    };
    const std::vector<Case> cases = {
        {"quarter stitch at the upper left", [](Chart& c) { c.ornaments.push_back({2.25, 3.25, 1, "quarter"}); },
         {rec(3, 4, 17, 4, 5, 10, 1, STITCH_RTENT)}, {"1 quarter stitch became a reverse tent stitch"}},
        {"quarter stitches at the upper right",
         [](Chart& c) {
             c.ornaments.push_back({2.75, 3.25, 1, "quarter"});
             c.ornaments.push_back({4.5, 3, 1, "quarter"});
         },
         {rec(3, 5, 12, 4, 4, 15, 1, STITCH_TENT), rec(5, 5, 12, 6, 4, 15, 1, STITCH_TENT)},
         {"2 quarter stitches became tent stitches"}},
        {"three-quarter stitches of two colours", [](Chart& c) { c.parts.push_back({1, 1, 1, 2, 1}); },
         {rec(2, 2, 17, 3, 3, 10, 1, STITCH_RTENT)},
         {"1 three-quarter stitch became a reverse tent stitch",
          "1 three-quarter stitch sharing its square with another colour was skipped"}},
        {"three-quarter stitch divided by /", [](Chart& c) { c.parts.push_back({1, 1, 0, 2, 2}); },
         {rec(2, 3, 12, 3, 2, 15, 2, STITCH_TENT)}, {"1 three-quarter stitch became a tent stitch"}},
        {"beads", [](Chart& c) {
             c.ornaments.push_back({1, 1, 1, "bead"});
             c.ornaments.push_back({2, 1, 1, "bead3mm"});
             c.backs.push_back({1, 1, 3, 1, 2, "bugle"});
         },
         {}, {"3 beads were skipped"}},
        {"a button", [](Chart& c) { c.ornaments.push_back({1, 1, 1, "button6mm"}); }, {},
         {"1 \"button6mm\" ornament was skipped"}},
        {"back stitch from a half-hole position", [](Chart& c) { c.backs.push_back({1.5, 2, 3, 2, 1}); },
         {rec(3, 3, 14, 4, 3, 13, 1, STITCH_HORZ)},
         {"1 back stitch at half-hole positions moved to the nearest holes"}},
        {"back stitch shorter than a hole", [](Chart& c) { c.backs.push_back({2.5, 2, 2, 2, 1}); }, {},
         {"1 back stitch at half-hole positions moved to the nearest holes",
          "1 back stitch shorter than a hole was skipped"}},
        {"long straight back stitch", [](Chart& c) { c.backs.push_back({3, 2, 0, 2, 1}); },
         {rec(1, 3, 14, 2, 3, 13, 1, STITCH_HORZ), rec(2, 3, 14, 3, 3, 13, 1, STITCH_HORZ),
          rec(3, 3, 14, 4, 3, 13, 1, STITCH_HORZ)},
         {"1 back stitch over several holes became 3 back stitches"}},
        {"slanted back stitches", [](Chart& c) {
             c.backs.push_back({0, 0, 1, 1, 1});
             c.backs.push_back({4, 1, 3, 2, 1});
             c.backs.push_back({5, 0, 7, 1, 2});
         },
         {rec(1, 1, 17, 2, 2, 10, 1, STITCH_RTENT), rec(4, 3, 12, 5, 2, 15, 1, STITCH_TENT),
          rec(6, 1, 17, 8, 2, 10, 2, STITCH_LONG)},
         {"1 slanted back stitch became a tent stitch", "1 slanted back stitch became a reverse tent stitch",
          "1 slanted back stitch became a Gobelin stitch"}},
        {"knot at a quarter position", [](Chart& c) { c.ornaments.push_back({2.25, 3, 1, "knot"}); },
         {rec(3, 4, 5, 3, 4, 0, 1, STITCH_FKNOT)},
         {"1 French knot between half holes moved to the nearest hole, bar or crossing"}},
        {"knot in the middle of a full cross", [](Chart& c) {
             c.full.push_back({2, 3, 1});
             c.ornaments.push_back({2.5, 3.5, 2, "knot"});
         },
         {rec(3, 5, 12, 4, 4, 15, 1, STITCH_TENT), rec(3, 4, 17, 4, 5, 10, 1, STITCH_RTENT)},
         {"1 French knot was skipped: a stitch holds its place"}},
        {"knot in the middle of a half stitch takes the free form", [](Chart& c) {
             c.parts.push_back({2, 3, 1, 0, 4});
             c.ornaments.push_back({2.5, 3.5, 2, "knot"});
         },
         {rec(3, 4, 17, 4, 5, 10, 1, STITCH_RTENT), rec(3, 5, 3, 4, 4, 0, 2, STITCH_FKNOT)}, {}},
        {"stitches in the cloth's colour", [](Chart& c) {
             c.full.push_back({1, 1, 0});
             c.parts.push_back({1, 2, 0, 0, 3});
         },
         {}, {"2 stitches in the cloth's colour were left out"}},
        {"a half stitch over a full cross", [](Chart& c) {
             c.full.push_back({1, 1, 1});
             c.parts.push_back({1, 1, 2, 0, 3});
         },
         {rec(2, 3, 12, 3, 2, 15, 2, STITCH_TENT), rec(2, 2, 17, 3, 3, 10, 1, STITCH_RTENT)},
         {"1 stitch covered an earlier one in the same place and replaced it"}},
        {"a blended thread", [](Chart& c) { c.palette[2].blended = true; }, {},
         {"1 blended thread kept only its first colour"}},
        {"a mesh with a fraction", [](Chart& c) { c.stitchesPerInch = 14.5; }, {},
         {"14.5 stitches per inch became a mesh of 14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart = smallChart();
        c.add(chart);
        Pattern p;
        const Report report = importChart(chart, p);
        EXPECT_EQ(report, c.report);
        EXPECT_EQ(liveStitches(p), liveStitches(designWith(c.stitches)));
    }
}

TEST(OxsMapping, OverAHundredColoursUnusedOnesGoFirstThenTheRestTakeTheNearestKeptColour) {
    testsupport::MessageRecorder quiet;
    Chart chart = smallChart();
    chart.palette.resize(1);
    chart.width = 120;
    for (int i = 1; i <= 110; ++i) {
        PaletteItem item;
        item.index = i * 2;  // with gaps
        item.name = "Colour " + std::to_string(i);
        item.rgb = i <= 105 ? (i * 2) << 16 : ((i - 100) * 2) << 16 | 1;
        chart.palette.push_back(item);
        if (i != 50 && i != 51) chart.full.push_back({i, 0, i * 2});  // 50 and 51 unused
    }
    Pattern p;
    const Report report = importChart(chart, p);
    EXPECT_EQ(report, (Report{"2 unused colours were left out of the palette (a design holds 100)",
                              "8 colours beyond the 100 a design holds became the nearest kept colour (8 stitches)"}));
    ASSERT_EQ(p.Pal.GetEntriesCount(), 100);
    EXPECT_EQ(p.Pal.GetFlossShortDesc(50), "Colour 52");
    // Colour 110 (red 20, blue 1) is nearest to colour 10 (red 20).
    for (const StitchRecord& s : p.stitches())
        if (s.StartX == 111) EXPECT_EQ(p.Pal.GetFlossShortDesc(s.PalIndex), "Colour 10");
}

TEST(OxsMapping, ChartsThatAreNoDesignAreRefusedAndTheDesignStaysAsItWas) {
    testsupport::MessageRecorder quiet;
    struct Case {
        const char* name;
        std::function<void(Chart&)> change;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no width", [](Chart& c) { c.width = 0; },
         "The chart's width is 0 squares; a chart of 1 to 5,000 squares a side can be imported."},
        {"too high", [](Chart& c) { c.height = 5001; },
         "The chart's height is 5001 squares; a chart of 1 to 5,000 squares a side can be imported."},
        {"a stitch beyond the right edge", [](Chart& c) { c.full.push_back({10, 0, 1}); },
         "The stitch at (10, 0) lies outside the 10 x 8 chart."},
        {"a part stitch above the top", [](Chart& c) { c.parts.push_back({1, -1, 1, 0, 3}); },
         "The stitch at (1, -1) lies outside the 10 x 8 chart."},
        {"a back stitch beyond the bottom", [](Chart& c) { c.backs.push_back({1, 8, 1, 9, 1}); },
         "The stitch at (1, 9) lies outside the 10 x 8 chart."},
        {"a colour the palette lacks", [](Chart& c) { c.full.push_back({1, 1, 3}); },
         "The stitch at (1, 1) names palette item 3, which the palette does not have."},
        {"a knot of a colour the palette lacks", [](Chart& c) { c.ornaments.push_back({1.5, 1, 7, "knot"}); },
         "The stitch at (1.5, 1) names palette item 7, which the palette does not have."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart = smallChart();
        c.change(chart);
        Pattern p = designWith({rec(2, 3, 14, 3, 3, 13, 1, STITCH_HORZ)});
        p.Title = "Mine";
        const std::vector<unsigned char> before = p.bytesAsSaved();
        try {
            importChart(chart, p);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(p.bytesAsSaved(), before);
    }
}

TEST(OxsMapping, PaletteItemsKeepNumberNameAndColourAndNameTheYarnLine) {
    testsupport::MessageRecorder quiet;
    Chart chart = smallChart();
    chart.palette[1].number = "DMC    310";  // four spaces, as some programs write it
    PaletteItem anchor;
    anchor.index = 7, anchor.number = "Anchor 403", anchor.name = "403 Black", anchor.rgb = 0x1E1E1E;
    PaletteItem plain;
    plain.index = 9, plain.number = "", plain.name = "Sky", plain.rgb = 0x80C0FF;
    chart.palette.push_back(anchor);
    chart.palette.push_back(plain);
    chart.title = "Piggies";
    chart.author = "Ann";
    chart.copyright = "(c) Ann";
    chart.instructions = "Start in the middle.\nUse two strands.";
    chart.stitchesPerInch = 14;
    chart.stitchesPerInchY = 16;
    Pattern p;
    EXPECT_TRUE(importChart(chart, p).empty());
    ASSERT_EQ(p.Pal.GetEntriesCount(), 4);
    EXPECT_EQ(p.Pal.GetFlossShortDesc(1), "310 Black");
    EXPECT_EQ(p.Pal.GetFlossShortDesc(2), "666 Bright Red");
    EXPECT_EQ(p.Pal.GetFlossShortDesc(3), "403 Black");
    EXPECT_EQ(p.Pal.GetFlossShortDesc(4), "Sky");
    EXPECT_EQ(p.Pal.GetFlossRGB(2), RGB(0xE3, 0x1D, 0x42));
    EXPECT_EQ(p.Pal.GetManuDesc(1), "DMC Floss ");
    EXPECT_EQ(p.Pal.GetManuDesc(2), "Anchor Flo");
    EXPECT_EQ(p.Title, "Piggies");
    EXPECT_EQ(p.Author, "Ann");
    EXPECT_EQ(p.CopyRight, "(c) Ann");
    EXPECT_EQ(p.Instructions, "Start in the middle.\nUse two strands.");
    EXPECT_EQ(p.GetPatternClothCountX(), 14);
    EXPECT_EQ(p.GetPatternClothCountY(), 16);
    EXPECT_EQ(p.GetPatternWidth(), 11);
    EXPECT_EQ(p.GetPatternHeight(), 9);

    // Written, the maker and the number come back.
    const Chart out = PatternToChart(p, {{}, settings().knownLines});
    ASSERT_EQ(out.palette.size(), 5u);
    EXPECT_EQ(out.palette[0].index, 0);
    EXPECT_EQ(out.palette[1].number, "DMC Floss 310");
    EXPECT_EQ(out.palette[1].name, "310 Black");
    EXPECT_EQ(out.palette[2].rgb, 0xE31D42);
    EXPECT_EQ(out.palette[4].number, "");
}

namespace {

// A design of random representable stitches, palette, texts and cut lines.
Pattern randomDesign(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Pattern p;
    // At least two holes a side: the chart of a canvas one hole wide still
    // has a cell, which comes back as two holes.
    const int w = pick(2, 40), h = pick(2, 40);
    p.Initialize(int16_t(w), int16_t(h), int16_t(pick(3, 18)), int16_t(pick(3, 18)));
    p.Title = "Design " + std::to_string(seed) + " & <friends>";
    p.Author = "Zo\xeb";  // Windows-1252
    p.CopyRight = "\xa9 2024";
    p.Instructions = seed % 2 ? "Line one\r\nLine \"two\"\ttabbed" : "";
    p.Fabric = "Clear canvas";
    p.Pal.ClearPalette();
    const int colours = pick(1, 30);
    for (int i = 1; i <= colours; ++i)
        p.Pal.AddPaletteEntry(RGB(pick(0, 255), pick(0, 255), pick(0, 255)),
                              i % 3 ? std::to_string(pick(1, 9999)) + " Shade " + std::to_string(i) : "Plain " + std::to_string(i),
                              i % 4 ? -1 : RGB(i, i, i));
    p.Pal.SetManuDesc(1, seed % 3 ? "Red Heart Super Saver" : "");
    p.Pal.SetManuDesc(2, "Basic");
    if (seed % 2) p.Pal.SetSymbol(1, 40);
    for (int n = pick(0, 300); n > 0; --n) {
        const uint8_t pal = uint8_t(pick(1, colours));
        const int kind = pick(0, 5);
        // Anywhere on the canvas's holes 1..w and 1..h.
        const int x = pick(1, w), y = pick(1, h);
        if (kind == 0 && x < w && y < h) p.SetStitch(int16_t(x), int16_t(y + 1), 12, int16_t(x + 1), int16_t(y), 15, pal, STITCH_TENT);
        if (kind == 1 && x < w && y < h) p.SetStitch(int16_t(x), int16_t(y), 17, int16_t(x + 1), int16_t(y + 1), 10, pal, STITCH_RTENT);
        if (kind == 2 && x < w) p.SetStitch(int16_t(x), int16_t(y), 14, int16_t(x + 1), int16_t(y), 13, pal, STITCH_HORZ);
        if (kind == 3 && y < h) p.SetStitch(int16_t(x), int16_t(y), 16, int16_t(x), int16_t(y + 1), 11, pal, STITCH_VERT);
        if (kind == 4) {
            int16_t sx = int16_t(x), sy = int16_t(y), ex = int16_t(pick(1, w)), ey = int16_t(pick(1, h));
            p.SetLongStitch(sx, sy, ex, ey, pal);
        }
        if (kind == 5) {
            const int16_t zone = int16_t(pick(1, 9));
            const StitchRecord k = StitchFromZone(STITCH_FKNOT, int16_t(x), int16_t(y), zone);
            if (k.StartX >= 1 && k.EndX <= w && k.EndY >= 1 && k.EndY <= h && k.StartY >= 1 && k.StartY <= h)
                p.SetStitch(k.StartX, k.StartY, k.StartGP, k.EndX, k.EndY, k.EndGP, pal, STITCH_FKNOT);
        }
    }
    for (int n = pick(0, 5); n > 0; --n)
        p.logAutoOutlines(int16_t(pick(0, w)), int16_t(pick(0, h)), int16_t(pick(0, w)), int16_t(pick(0, h)));
    return p;
}

}  // namespace

TEST(OxsMapping, ExportThenImportGivesTheSameDesign) {
    testsupport::MessageRecorder quiet;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Pattern design = randomDesign(seed);
        Report written;
        const std::string text = WriteChart(PatternToChart(design, {{}, settings().knownLines}, &written));
        EXPECT_TRUE(written.empty());
        Pattern back;
        const Report read = importChart(ReadChart(text.data(), text.size()), back);
        EXPECT_TRUE(read.empty()) << (read.empty() ? "" : read[0]);
        EXPECT_EQ(liveStitches(back), liveStitches(design));
        EXPECT_EQ(back.GetPatternWidth(), design.GetPatternWidth());
        EXPECT_EQ(back.GetPatternHeight(), design.GetPatternHeight());
        EXPECT_EQ(back.GetPatternClothCountX(), design.GetPatternClothCountX());
        EXPECT_EQ(back.GetPatternClothCountY(), design.GetPatternClothCountY());
        EXPECT_EQ(std::tie(back.Title, back.Author, back.CopyRight, back.Instructions, back.Fabric),
                  std::tie(design.Title, design.Author, design.CopyRight, design.Instructions, design.Fabric));
        ASSERT_EQ(back.Pal.GetEntriesCount(), design.Pal.GetEntriesCount());
        for (int i = 1; i <= design.Pal.GetEntriesCount(); ++i) {
            const PaletteEntry &a = back.Pal.entries()[size_t(i - 1)], &b = design.Pal.entries()[size_t(i - 1)];
            EXPECT_EQ(std::tie(a.color, a.description, a.grayColor), std::tie(b.color, b.description, b.grayColor));
        }
        EXPECT_EQ(back.Pal.ownSymbols(), design.Pal.ownSymbols());
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(back.Pal.GetManuDesc(k), design.Pal.GetManuDesc(k));
        ASSERT_EQ(back.GetAutoOutlineCount(), design.GetAutoOutlineCount());
        for (int i = 1; i <= design.GetAutoOutlineCount(); ++i) EXPECT_EQ(back.cutLine(i), design.cutLine(i));
    }
}

namespace {

Chart readText(const std::string& text) { return ReadChart(text.data(), text.size()); }

std::string refusalOf(const std::string& text) {
    try {
        readText(text);
    } catch (const Refusal& e) {
        return e.what();
    }
    return "read";
}

}  // namespace

TEST(OxsFiles, MessyFilesOfOtherProgramsAreRead) {
    testsupport::MessageRecorder quiet;
    // A byte-order mark, attributes in any order, decimal commas, gaps in
    // the palette, extra sections and attributes, no part stitches, no knots.
    const std::string text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<chart>\n"
        " <format comments01=\"anything\"/>\n"
        " <properties software=\"Other\" chartheight=\"12\" chartwidth=\"20\" charttitle=\"K\xC3\xA4tzchen\""
        "  stitchesperinch=\"14,0\" palettecount=\"2\" extra=\"yes\"/>\n"
        " <palette>\n"
        "  <palette_item color=\"FFFFFF\" name=\"cloth\" number=\"cloth\" index=\"0\"/>\n"
        "  <palette_item strands=\"2\" color=\"2C3225\" index=\"3\" name=\"Black\" number=\"DMC    310\""
        "   printcolor=\"000000\" blendcolor=\"nil\" symbol=\"100\"/>\n"
        "  <palette_item index=\"8\" number=\"DMC 666\" name=\"Red\" color=\"#E31D42\"/>\n"
        " </palette>\n"
        " <fullstitches>\n"
        "  <stitch palindex=\"3\" y=\"2\" x=\"1\" marked=\"true\"/>\n"
        "  <stitch x=\"19\" y=\"11\" palindex=\"8\"></stitch>\n"
        " </fullstitches>\n"
        " <backstitches>\n"
        "  <backstitch x1=\"4,0\" y1=\"5\" x2=\"5\" y2=\"5\" palindex=\"8\" objecttype=\"backstitch\" sequence=\"0\"/>\n"
        " </backstitches>\n"
        " <commentboxes><commentbox boxwords=\"hello\"/></commentboxes>\n"
        " <somethingelse><stitch x=\"999\" y=\"999\" palindex=\"99\"/></somethingelse>\n"
        "</chart>\n";
    const Chart chart = readText(text);
    Pattern p;
    EXPECT_TRUE(importChart(chart, p).empty());
    EXPECT_EQ(p.GetPatternWidth(), 21);
    EXPECT_EQ(p.GetPatternHeight(), 13);
    EXPECT_EQ(p.GetPatternClothCountX(), 14);
    EXPECT_EQ(p.Title, "K\xE4tzchen");
    ASSERT_EQ(p.Pal.GetEntriesCount(), 2);
    EXPECT_EQ(p.Pal.GetFlossShortDesc(1), "310 Black");
    EXPECT_EQ(p.Pal.GetFlossRGB(2), RGB(0xE3, 0x1D, 0x42));
    EXPECT_EQ(liveStitches(p),
              liveStitches(designWith({rec(2, 4, 12, 3, 3, 15, 1, STITCH_TENT), rec(2, 3, 17, 3, 4, 10, 1, STITCH_RTENT),
                                       rec(20, 13, 12, 21, 12, 15, 2, STITCH_TENT),
                                       rec(20, 12, 17, 21, 13, 10, 2, STITCH_RTENT),
                                       rec(5, 6, 14, 6, 6, 13, 2, STITCH_HORZ)})));
}

TEST(OxsFiles, AChartWithoutPropertiesTakesTheSizeOfItsStitches) {
    testsupport::MessageRecorder quiet;
    const Chart chart = readText(
        "<chart><palette><palette_item index=\"0\" color=\"FFFFFF\"/><palette_item index=\"1\" color=\"000000\"/>"
        "</palette><fullstitches><stitch x=\"6\" y=\"2\" palindex=\"1\"/></fullstitches></chart>");
    Pattern p;
    ImportSettings s = settings();
    s.defaultMeshX = 10, s.defaultMeshY = 10;
    EXPECT_TRUE(ChartToPattern(chart, p, s).empty());
    EXPECT_EQ(p.GetPatternWidth(), 8);
    EXPECT_EQ(p.GetPatternHeight(), 4);
    EXPECT_EQ(p.GetPatternClothCountX(), 10);
}

TEST(OxsFiles, WhatIsNoOxsChartIsRefusedWithAClearMessage) {
    const std::string laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE chart [\n <!ENTITY lol \"lol\">\n"
        " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
        " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
        " <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
        " <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
        " <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
        " <!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
        " <!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n"
        "]>\n<chart><properties charttitle=\"&lol9;\" chartwidth=\"5\" chartheight=\"5\"/></chart>\n";
    const std::string external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE chart [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
        "<chart><properties charttitle=\"&secret;\"/></chart>\n";
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"not XML", "GIF89a\x01\x02 this is no chart",
         "The file is not an XML document: Start tag expected. (line 1)."},
        {"empty", "", "The file is not an XML document: Premature end of document. (line 1)."},
        {"another root", "<?xml version=\"1.0\"?><svg><chart/></svg>",
         "The file is no OXS chart: its root element is <svg>, not <chart>."},
        {"cut short", "<chart><fullstitches><stitch x=\"1\" y=\"1\" palindex=\"1\"/>",
         "The file is not an XML document: Premature end of document. (line 1)."},
        {"an entity of its own", laughs,
         "The file declares XML entities; an OXS chart has none, and they are not read."},
        {"an external entity", external,
         "The file declares XML entities; an OXS chart has none, and they are not read."},
        {"an undeclared entity", "<chart><properties charttitle=\"&secret;\"/></chart>",
         "The file is not an XML document: Entity 'secret' not declared. (line 1)."},
        {"a stitch without a place", "<chart><fullstitches><stitch y=\"1\" palindex=\"1\"/></fullstitches></chart>",
         "The <stitch> on line 1 has no x."},
        {"a number that is none", "<chart><fullstitches><stitch x=\"one\" y=\"1\" palindex=\"1\"/></fullstitches></chart>",
         "The x \"one\" of <stitch> on line 1 is no number."},
        {"a size that is none", "<chart><properties chartwidth=\"wide\"/></chart>",
         "The chartwidth \"wide\" of <properties> on line 1 is no number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusalOf(c.text), c.message);
    }
}
