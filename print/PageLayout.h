#pragma once
// How a pattern is laid out on printed sheets: the usable room on a sheet,
// the division of the pattern into pages (down first, then across), the fit
// to one page, the margin check, the footer lines and the colour key. All
// measures are twips (1440 per inch); margins are inches. Texts are
// Windows-1252 bytes, measured by the printer's text-info font.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gemo {

class Pattern;

// The sheet: its full size and its printable area, in twips. The printable
// area is centred, so the unprintable offset is half the difference.
struct SheetSize {
    double width = 12240, height = 15840;  // US Letter
    double scaleWidth = 12240, scaleHeight = 15840;
    double offX() const { return (width - scaleWidth) / 2; }
    double offY() const { return (height - scaleHeight) / 2; }
};

// Text measured in the text-info font, in twips.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double textWidth(const std::string& ansi) const = 0;
    virtual double textHeight(const std::string& ansi) const = 0;
};

// The settings the layout reads.
struct LayoutSettings {
    double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;  // inches
    double gspi = 7.0;
    bool pageNumbers = true;
    // Cut lines are printed: the colour key keeps room for their entry.
    bool cutLines = false;
};

// The first and last squares of a page and where square (1, 1) would lie so
// that the page's first square falls at the top-left margin.
struct PageSquares {
    int16_t firstColumn = 1, firstRow = 1, lastColumn = 1, lastRow = 1;
    int32_t originX = 0, originY = 0;
};

// One entry of the colour key: the palette entry (0 for the cut lines'
// entry), the swatch's top-left corner and the text's left edge, in twips of
// the surface.
struct KeyEntry {
    int palIndex = 0;
    int32_t x = 0, y = 0;
    int32_t textX = 0;
    std::string text;  // short description and a space
};

struct FooterLines {
    std::vector<std::string> lines{std::string()};
    int16_t count = 0;
};

// The page number as it is printed: "Page " and the number.
std::string PageNumberText(int page);

// The colour key's entry for cut lines, beside a sample of the printed line.
inline constexpr const char* kCutLineKeyText = "Cut line";

class PageLayout {
public:
    // The largest page count a job may have; PatternPageCount gives it when
    // not one square fits.
    static constexpr int32_t kMaxPages = 999;

    PageLayout(const SheetSize& sheet, const LayoutSettings& settings, const TextMeasure& measure)
        : sheet_(sheet), settings_(settings), measure_(measure) {}

    const SheetSize& sheet() const { return sheet_; }
    const LayoutSettings& settings() const { return settings_; }
    void setGspi(double gspi) { settings_.gspi = gspi; }

    // Usable room for the grid. The height deducts the column numbers, the
    // page-number line, the colour key and the footer lines of the open
    // pattern (rebuilt here). The key's room is kept whether or not page
    // numbers are printed, so the key never covers the grid.
    int32_t UsablePrintWidth() const;
    int32_t UsablePrintHeight(Pattern& openPattern);

    // Whole-twip square sizes on paper for the print pattern's mesh.
    int16_t SquareWidth() const;
    int16_t SquareHeight(const Pattern& printPattern) const;
    // The sizes squares are drawn at on paper (GridPointXY's), which also
    // divide the pattern into pages, so a page's squares fill its room.
    double ExactSquareWidth() const;
    double ExactSquareHeight(const Pattern& printPattern) const;
    // Squares per page: the most whose total is strictly less than the room.
    static int32_t SquaresPerPage(int32_t room, int32_t square);
    int32_t ColumnsPerPage() const;
    int32_t RowsPerPage(const Pattern& printPattern, Pattern& openPattern);

    // Pages of the print pattern; kMaxPages when not one square fits. The
    // true count, which may be larger than kMaxPages, is TotalPages.
    int16_t PatternPageCount(const Pattern& printPattern, Pattern& openPattern);
    int64_t TotalPages(const Pattern& printPattern, Pattern& openPattern);
    // True when a square is larger than the usable room.
    bool SquareTooLarge(const Pattern& printPattern, Pattern& openPattern);
    // The origin puts the page's first square at the top-left margin when
    // squares are drawn `drawnWidth` x `drawnHeight` twips (0: the paper's
    // exact sizes; the preview draws at its own scale).
    PageSquares GetPageSquares(int32_t page, bool deviceIsPrinter, const Pattern& printPattern,
                               Pattern& openPattern, double drawnWidth = 0, double drawnHeight = 0);

    // The smallest whole GSPI at which the print pattern fits one page.
    int16_t FitPatternToPage(const Pattern& printPattern, Pattern& openPattern);

    // Margins below the printable border; empty when all margins are fine.
    struct MarginFix {
        double left, right, top, bottom;
    };
    std::optional<MarginFix> MarginsToAdjust() const;

    // Footer lines of the open pattern: title " by " author (or "Author: "),
    // then the copyright text, each wrapped to the footer's width.
    const FooterLines& BuildFooterLines(const Pattern& openPattern);
    const FooterLines& footer() const { return footer_; }
    int16_t WrapFooterLine(std::vector<std::string>& lines, int16_t index) const;

    // Height kept for the colour key (counts the open pattern's stitches, and
    // the cut lines' entry when cut lines are printed).
    int32_t MeasureColourKey(Pattern& openPattern) const;
    // While a job prints, the design does not change: the key's entries are
    // counted once for all its pages instead of on every page (KeyCountsHeld).
    void HoldKeyCounts(bool hold) {
        keyCountsHeld_ = hold;
        heldEntries_.reset();
    }
    // Where each used palette entry's swatch and text go, followed by the
    // cut lines' entry when cut lines are printed and the design has some.
    // `surfaceHeight` is the surface's own height (the sheet's on the
    // printer, where the unprintable offset is taken off).
    std::vector<KeyEntry> ColourKeyLayout(Pattern& openPattern, double surfaceHeight, bool deviceIsPrinter,
                                          bool designHasCutLines = false) const;

    // Footer text positions: left, top in twips of the surface.
    struct PlacedText {
        int32_t x = 0, y = 0;
        std::string text;
    };
    std::vector<PlacedText> FooterLayout(int page, double surfaceWidth, double surfaceHeight,
                                         bool deviceIsPrinter) const;

private:
    int32_t marginWidth() const;  // the sheet's width less the side margins
    double textHeightZero() const { return measure_.textHeight("0"); }

    SheetSize sheet_;
    LayoutSettings settings_;
    const TextMeasure& measure_;
    FooterLines footer_;
    // The palette entries with stitches, in palette order.
    std::vector<int> usedKeyEntries(Pattern& openPattern) const;
    bool keyCountsHeld_ = false;
    mutable std::optional<std::pair<const Pattern*, std::vector<int>>> heldEntries_;
};

// Holds the key's counts of a layout for as long as it lives.
class KeyCountsHeld {
public:
    explicit KeyCountsHeld(PageLayout& layout) : layout_(layout) { layout_.HoldKeyCounts(true); }
    ~KeyCountsHeld() { layout_.HoldKeyCounts(false); }
    KeyCountsHeld(const KeyCountsHeld&) = delete;
    KeyCountsHeld& operator=(const KeyCountsHeld&) = delete;

private:
    PageLayout& layout_;
};

}  // namespace gemo
