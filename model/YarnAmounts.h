#pragma once
// How much yarn each palette colour takes. Every stitch uses twice the length
// it covers on the mesh (once on the front, once travelling behind the canvas
// to the next stitch); a French knot uses a fixed length. The sum grows by the
// waste allowance, and every working strand adds two tails:
//
//   stitched = sum of 2 x covered length + knots x knot length
//   working  = stitched x (1 + waste / 100)
//   total    = working + strands x 2 x tail,  strands = ceil(working / strand length)
//
// The covered length runs from hole to hole: a square is 1 / mesh inches.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gemo {

class Pattern;

struct YarnSettings {
    double tailInches = 1.5;      // left at each end of a strand to weave in
    double wastePercent = 10;     // threading, mistakes, uneven tension
    double strandInches = 18;     // the length cut for one needleful
    double knotInches = 1;        // the yarn one French knot takes
};

// The usual skein length of a yarn's weight, told by the line's name:
// stranded floss comes in 8.7-yard skeins, worsted acrylic in 364-yard ones.
// A line the shipped table knows has its own (model/YarnLines.h).
double DefaultSkeinYards(const std::string& yarnLineName);

struct YarnAmount {
    int16_t palIndex = 0;
    // Live stitches by kind: tent, reverse tent, horizontal back, vertical
    // back, Gobelin, French knot.
    std::array<int32_t, 6> byKind{};
    int32_t stitches = 0;  // every live stitch of the colour, of any kind
    double inches = 0;
    double yards = 0;
    double metres = 0;
    int32_t skeins = 0;    // whole skeins to buy
};

// Index into YarnAmount::byKind of a stitch kind; -1 for other codes.
int YarnKindIndex(int16_t stitchType);

// The yarn of every palette entry that live stitches use, in palette order.
std::vector<YarnAmount> ComputeYarnAmounts(const Pattern& pattern, const YarnSettings& settings,
                                           double skeinYards);

// The yarn with the built-in settings and the skein length of the palette's
// yarn line (SkeinOfPalette), as gemo2-tool reports and prints it (it reads no
// settings store). `skeinYards`, when given, receives that skein length.
std::vector<YarnAmount> ComputeDefaultYarnAmounts(const Pattern& pattern, double* skeinYards = nullptr);

}  // namespace gemo
