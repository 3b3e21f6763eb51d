#pragma once
// The detailed key: pages of their own after the pattern pages that list, for
// every palette entry the design uses, its swatch, yarn number and name,
// stitch count and the yarn to buy (yards, metres, skeins: the yarn amounts
// Tools -> Yarn Amounts shows), then the stitch kinds and the cut line as the
// pattern pages draw them. When the print pattern spans several pages, the
// first key page opens with the map of them (print/PageMap.h): the pattern
// pages keep the room and division they always have. The rows run on to as
// many pages as they need. Positions are twips of the sheet.
#include <QSizeF>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/YarnAmounts.h"
#include "print/PageLayout.h"
#include "print/PageMap.h"

namespace gemo {

class DrawSurface;
class GridGeometry;
class Pattern;

// The print dialog's "Detailed key" choice, kept for the run as its other
// choices without a settings key are.
bool& printDetailedKey();

// One line of the key: an entry's figures as printed.
struct DetailedKeyRow {
    int16_t palIndex = 0;  // 0 on the "In all" line
    int32_t y = 0;         // top of the line
    std::string number, name;  // Windows-1252; the name cut to its column
    int32_t stitches = 0;
    double yards = 0, metres = 0;
    int32_t skeins = 0;
    std::string stitchesText, yardsText, metresText, skeinsText;
};

// A stitch kind (or the cut line) drawn as on the pattern pages, with its
// name below: `x`, `y` is the top-left corner of its squares.
struct StitchSample {
    enum Kind { Tent, ReverseTent, BackStitch, Gobelin, FrenchKnot, CutLine };
    Kind kind = Tent;
    int32_t x = 0, y = 0;
    std::string label;
};

struct DetailedKeyPage {
    int32_t titleY = -1;                 // "Colour Key" on the first page
    std::optional<PageMapLayout> map;    // the first page, when the pattern spans pages
    int32_t headingY = -1;               // the column headings, -1 when the page has no rows
    std::vector<DetailedKeyRow> rows;    // entries, then the "In all" line
    int32_t samplesTitleY = -1;          // "Stitches" above the samples
    std::vector<StitchSample> samples;
};

// Left edges (and right edges of the figures) of the columns.
struct DetailedKeyColumns {
    int32_t symbol = 0, swatch = 0, number = 0, name = 0, nameWidth = 0;
    int32_t stitchesRight = 0, yardsRight = 0, metresRight = 0, skeinsRight = 0;
};

class DetailedKey {
public:
    // Squares a stitch sample takes across and down.
    static constexpr int kSampleSquares = 3;

    // `amounts` are the yarn amounts of the open pattern (ComputeYarnAmounts)
    // counted in skeins of `skeinYards` (0: the usual skein of the palette's
    // yarn line, as ComputeDefaultYarnAmounts counts); the map divides the
    // print pattern as `layout` does.
    DetailedKey(Pattern& openPattern, const Pattern& printPattern, std::vector<YarnAmount> amounts,
                PageLayout& layout, const TextMeasure& measure, double skeinYards = 0);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<DetailedKeyPage>& pages() const { return pages_; }
    const DetailedKeyColumns& columns() const { return columns_; }
    // The skein the rows count in, printed at the right of the title line:
    // "Skeins of Red Heart Super Saver: 364 yd (333 m)". Windows-1252.
    const std::string& skeinNote() const { return skeinNote_; }

    // Draws key page k (1-based) of the job page `jobPage` onto the surface
    // (`surfaceTwips`: the surface's own size, the sheet's on the printer).
    void RenderPage(DrawSurface& surface, QSizeF surfaceTwips, int k, int jobPage, Pattern& openPattern,
                    const Pattern& printPattern, GridGeometry& geometry, PageLayout& layout) const;

private:
    std::vector<DetailedKeyPage> pages_;
    DetailedKeyColumns columns_;
    int32_t rowHeight_ = 0;
    std::string skeinNote_;
};

// The yarn number of a palette description: its first word when that holds
// a digit ("150 Dusty Rose" gives "150", "B5200 Snow White" "B5200"); the
// name is the rest. A description without one is all name.
void SplitYarnDescription(const std::string& description, std::string& number, std::string& name);

// Tests look at each key page as it is rendered.
std::function<void(const DetailedKey&, int k)>& detailedKeyRenderedHook();

}  // namespace gemo
