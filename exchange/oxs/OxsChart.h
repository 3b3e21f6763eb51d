#pragma once
// An Open Cross Stitch chart as its file holds it, before it becomes a design
// (OxsMapping) or after a design became one, and before it is written
// (OxsWriter). Plain C++: tests build charts without XML.
//
// Chart coordinates: a cell (x, y) counts from 0 at the top left; the grid
// points between cells are numbered so that cell (x, y) lies between points
// x..x+1 and y..y+1. Back stitches and ornaments sit at grid points, halves
// included (x + 0.5 is the middle of a cell's edge or the cell's centre).
// Texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/StitchRecord.h"

namespace gemo::oxs {

struct PaletteItem {
    std::optional<int> index;  // none: the item's place in the palette (0 the cloth)
    std::string number;        // maker and number, e.g. "DMC 310"
    std::string name;
    std::optional<int32_t> rgb;  // 0xRRGGBB; none when the file gives no colour
    bool blended = false;        // a second thread is blended in (blendcolor)
    // Our own attributes, which other programs ignore.
    std::optional<int32_t> gray;  // the entry's gray colour (0x00BBGGRR)
    std::optional<int> symbol;    // the entry's chosen symbol
};

struct FullStitch {
    int x = 0, y = 0, palindex = 0;
};

// direction 1: palindex1 the lower-left half, palindex2 the upper-right half
// (divided by "\"); 2: palindex1 the upper-left, palindex2 the lower-right
// (divided by "/"); 3: a half stitch "/"; 4: a half stitch "\".
struct PartStitch {
    int x = 0, y = 0, palindex1 = 0, palindex2 = 0, direction = 0;
};

struct BackStitch {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int palindex = 0;
    std::string objecttype = "backstitch";
    bool gobelin = false;  // our marker: a Gobelin stitch written as a back stitch
};

struct Ornament {
    double x = 0, y = 0;
    int palindex = 0;
    std::string objecttype;  // "knot", "bead", "quarter", ...
    // Our marker on a knot at a bar crossing stored from its lower-left
    // square (the form a tent stitch's squares take).
    bool fromLowerLeft = false;
};

// Our own section: what the design holds beyond the chart. Other programs
// skip it.
struct OwnSection {
    bool present = false;
    std::string makers[3];  // the palette's manufacturer descriptions
    std::string fontName;
    bool fontBold = false, fontItalic = false;
    std::string fabric;
    std::string instructions;  // as the design stores them (RTF, HTML or text)
    std::vector<CutLineRecord> cutLines;
};

struct Chart {
    std::optional<double> width, height;  // squares; none when not given
    std::string title, author, copyright, instructions;
    std::optional<double> stitchesPerInch, stitchesPerInchY;
    std::vector<PaletteItem> palette;  // in file order, the cloth included
    std::vector<FullStitch> full;
    std::vector<PartStitch> parts;
    std::vector<BackStitch> backs;
    std::vector<Ornament> ornaments;
    OwnSection own;
};

}  // namespace gemo::oxs
