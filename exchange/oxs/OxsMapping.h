#pragma once
// Open Cross Stitch charts to designs and back (plain C++).
//
// The canvas's holes count from 1. A chart's grid point (x, y) is the hole
// (x + 1, y + 1), so a chart cell (x, y) is the bar crossing between holes
// x+1..x+2 and y+1..y+2, and a chart of W x H cells is a design of W + 1 x
// H + 1 holes (and back). A full cross is a tent stitch and a reverse tent
// stitch over that crossing, a half stitch one of them; back stitches between
// whole grid points are back stitches between those holes; French knots sit
// in a hole, on the bar between two holes (a half grid point) or on a bar
// crossing (a cell's centre). Whatever the design cannot hold becomes the
// nearest stitch or is skipped, and the report says which and how many.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "OxsChart.h"

namespace gemo {
class Pattern;
}

namespace gemo::oxs {

// A chart that cannot become a design; what() says why, for the user.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kMaxChartSide = 5000;
inline constexpr int kMaxColours = 100;
// A counted text of the design file holds at most this many bytes.
inline constexpr size_t kMaxTextBytes = 32767;

struct ImportSettings {
    int16_t defaultMeshX = 7, defaultMeshY = 7;  // when the chart gives none
    // Names of the yarn lines the catalogue knows, in its order; a palette
    // item's maker prefix names the design's yarn line when it is one.
    std::vector<std::string> knownLines;
};

// What the conversion did beyond the exact mapping, one sentence a line,
// e.g. "12 quarter stitches became tent stitches". Empty when exact.
using Report = std::vector<std::string>;

// Checks the whole chart, then replaces `pattern` with it. Throws Refusal
// (and leaves `pattern` untouched) for a chart that is not one.
Report ChartToPattern(const Chart& chart, Pattern& pattern, const ImportSettings& settings);

struct ExportSettings {
    // The instructions as plain text (UTF-8) from the design's stored form;
    // without it plain stored text is taken as it is and RTF or HTML give "".
    std::function<std::string(const std::string&)> instructionsAsText;
    // Whole names of the yarn lines, to name the maker in the numbers.
    std::vector<std::string> knownLines;
};

// The design as a chart. Stitches a chart cannot hold (off the chart, a
// colour the palette lacks) are left out and reported.
Chart PatternToChart(const Pattern& pattern, const ExportSettings& settings, Report* report = nullptr);

// The maker and the number of a palette item's "number": the last word is
// the number, everything before it the maker.
void SplitNumber(const std::string& number, std::string& maker, std::string& code);

}  // namespace gemo::oxs
