/*
 * Works out, in twips, where the print pattern goes on each sheet: the room that margins, grid
 * numbers, page numbers, footer and colour key leave, how many squares fit across and down, which
 * squares a page shows and where its origin lies, and where key entries and footer lines go.
 * UsablePrintHeight measures the key and rebuilds footer_ through BuildFooterLines.
 * ColourKeyLayout and FooterLayout read that footer_, so they follow a height call for the same
 * pattern. While keyCountsHeld_ is set, the used palette entries are held per pattern, so repeated
 * measuring skips the recount.
 */
#include "print/PageLayout.h"

#include <algorithm>
#include <cmath>

#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int32_t rounded(double v) { return static_cast<int32_t>(roundHalfEven(v)); }

// Only spaces are stripped; a string of spaces alone gives an empty string.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// Palette entries that have stitches, in palette order (after CountStitches).
std::vector<int> usedEntries(const Pattern& p) {
    // Index 0 is never listed here: the key uses it for the cut lines' entry.
    std::vector<int> used;
    for (int i = 1; i <= p.Pal.GetEntriesCount(); ++i)
        if (p.GetColorCount(0, i) != 0) used.push_back(i);
    return used;
}

// The most steps whose total is strictly less than the limit, leaving room
// for the closing grid line. At a whole GSPI both are whole numbers, so an
// exact multiple is found exactly.
int32_t stepsBelow(double limit, double step) {
    // The negated tests also turn a NaN limit or step into 0.
    if (!(limit > 0) || !(step > 0)) return 0;
    // The floor is only an estimate, capped below the int32 limit; the two loops correct it for
    // rounding error. Example: a limit of 7200 with a step of 1440 starts at 5, but 5 × 1440 is
    // not below 7200, so the result is 4.
    double n = std::min(std::floor(limit / step), 2147483646.0);
    while (n > 0 && n * step >= limit) --n;
    while ((n + 1) * step < limit && n < 2147483646.0) ++n;
    return static_cast<int32_t>(n);
}

}  // namespace

std::string PageNumberText(int page) { return "Page " + std::to_string(page); }

int32_t PageLayout::marginWidth() const {
    // The width between the left and right margins; margins are in inches, 1440 twips each.
    return rounded(sheet_.width - settings_.leftMargin * 1440 - settings_.rightMargin * 1440);
}

int32_t PageLayout::UsablePrintWidth() const {
    // Room for the row numbers printed beside the grid.
    return marginWidth() - rounded(measure_.textWidth("0000"));
}

int32_t PageLayout::UsablePrintHeight(Pattern& openPattern) {
    int32_t h = rounded(sheet_.height - settings_.topMargin * 1440 - settings_.bottomMargin * 1440);
    const double t = textHeightZero();
    h = rounded(h - t / 2 - t);  // the column numbers below the grid
    // Page numbers take two text lines at the foot.
    if (settings_.pageNumbers) h = rounded(h - 2 * t);
    h -= MeasureColourKey(openPattern);
    // Besides giving the footer's line count, this refills footer_, which ColourKeyLayout and
    // FooterLayout read later.
    BuildFooterLines(openPattern);
    if (footer_.count > 0) {
        h = rounded(h - t * footer_.count);
        // The page number shares the last footer line.
        if (settings_.pageNumbers) h = rounded(h + t);
    }
    return h;
}

int16_t PageLayout::SquareWidth() const { return static_cast<int16_t>(rounded(1440 / settings_.gspi)); }

// Scaled by the mesh ratio so squares keep the canvas's proportion: a mesh of 10 across and 12
// down with 144-twip columns gives 120-twip rows.
int16_t PageLayout::SquareHeight(const Pattern& p) const {
    return static_cast<int16_t>(
        rounded(static_cast<double>(p.GetPatternClothCountX()) / p.GetPatternClothCountY() * SquareWidth()));
}

double PageLayout::ExactSquareWidth() const { return 1440 / settings_.gspi; }

// Unrounded, like ExactSquareWidth; GetPageSquares multiplies these by a column or row count, so
// any rounding here would grow with that count.
double PageLayout::ExactSquareHeight(const Pattern& p) const {
    return static_cast<double>(p.GetPatternClothCountX()) / p.GetPatternClothCountY() * 1440 / settings_.gspi;
}

int32_t PageLayout::ColumnsPerPage() const {
    // n squares of 1440 / GSPI twips fit when n x 1440 < room x GSPI.
    return stepsBelow(UsablePrintWidth() * settings_.gspi, 1440);
}

int32_t PageLayout::RowsPerPage(const Pattern& printPattern, Pattern& openPattern) {
    const double meshX = printPattern.GetPatternClothCountX(), meshY = printPattern.GetPatternClothCountY();
    // A row is 1440 × meshX / (meshY × GSPI) twips tall; both sides are multiplied out so no
    // division blurs an exact fit. The mesh comes from the print pattern, while the room is what
    // the open pattern's key and footer leave.
    return stepsBelow(UsablePrintHeight(openPattern) * settings_.gspi * meshY, 1440 * meshX);
}

// Example: a room of 1000 with 100-twip squares gives 9, since an exact fit loses one square to
// the closing line; a room of 1050 gives 10. A nonpositive room or square gives 0.
int32_t PageLayout::SquaresPerPage(int32_t room, int32_t square) {
    if (square <= 0 || room <= 0) return 0;
    int32_t n = room / square;
    // The closing grid line needs room after the last square.
    if (room % square == 0) --n;
    return n;
}

int64_t PageLayout::TotalPages(const Pattern& printPattern, Pattern& openPattern) {
    const int32_t cols = ColumnsPerPage();
    const int32_t rows = RowsPerPage(printPattern, openPattern);
    // When not even one square fits across or down, the count is kMaxPages.
    if (cols <= 0 || rows <= 0) return kMaxPages;
    const int64_t pw = printPattern.GetPatternWidth(), ph = printPattern.GetPatternHeight();
    // Strips across times strips down, each rounded up, computed in 64 bits so the product cannot
    // overflow: 250 columns at 100 a page and 130 rows at 60 a page give 3 × 3 = 9.
    return (pw / cols + (pw % cols != 0 ? 1 : 0)) * (ph / rows + (ph % rows != 0 ? 1 : 0));
}

int16_t PageLayout::PatternPageCount(const Pattern& printPattern, Pattern& openPattern) {
    // Held to 32767 to fit the 16-bit count.
    return static_cast<int16_t>(std::min<int64_t>(TotalPages(printPattern, openPattern), 32767));
}

bool PageLayout::SquareTooLarge(const Pattern& printPattern, Pattern& openPattern) {
    return ColumnsPerPage() <= 0 || RowsPerPage(printPattern, openPattern) <= 0;
}

PageSquares PageLayout::GetPageSquares(int32_t page, bool deviceIsPrinter, const Pattern& printPattern,
                                       Pattern& openPattern, double drawnWidth, double drawnHeight) {
    // Drawn sizes, when positive, replace the exact ones.
    const double sw = drawnWidth > 0 ? drawnWidth : ExactSquareWidth();
    const double sh = drawnHeight > 0 ? drawnHeight : ExactSquareHeight(printPattern);
    // At least 1 each, so the divisions below never divide by zero, even when no square fits.
    const int32_t cols = std::max(1, ColumnsPerPage());
    const int32_t rows = std::max(1, RowsPerPage(printPattern, openPattern));
    const int32_t pw = printPattern.GetPatternWidth(), ph = printPattern.GetPatternHeight();
    // Pages run down each strip of columns, then on to the next strip.
    const int32_t rowStrips = std::max(1, ph / rows + (ph % rows != 0 ? 1 : 0));
    const int32_t index = std::max(0, page - 1);
    // Example: with 3 row strips, 100 columns and 60 rows a page, page 5 is index 4, which is
    // strip 1 across (column 101) and strip 1 down (row 61).
    const int32_t c0 = 1 + (index / rowStrips) * cols, r0 = 1 + (index % rowStrips) * rows;
    PageSquares s;
    // A page past the end is clamped to the last square; an empty pattern still gives square 1.
    s.firstColumn = static_cast<int16_t>(std::min(c0, std::max(pw, 1)));
    s.firstRow = static_cast<int16_t>(std::min(r0, std::max(ph, 1)));
    s.lastColumn = static_cast<int16_t>(std::min(s.firstColumn + cols - 1, pw));
    s.lastRow = static_cast<int16_t>(std::min(s.firstRow + rows - 1, ph));
    // The origin is where column 1 would lie, so firstColumn lands on the left margin and the
    // squares before it fall off the sheet.
    double x = settings_.leftMargin * 1440 - sw * (s.firstColumn - 1);
    double y = settings_.topMargin * 1440 - sh * (s.firstRow - 1);
    if (deviceIsPrinter) x -= sheet_.offX(), y -= sheet_.offY();
    s.originX = rounded(x);
    s.originY = rounded(y);
    return s;
}

int16_t PageLayout::FitPatternToPage(const Pattern& printPattern, Pattern& openPattern) {
    const int32_t w = UsablePrintWidth(), h = UsablePrintHeight(openPattern);
    const int32_t pw = printPattern.GetPatternWidth(), ph = printPattern.GetPatternHeight();
    int32_t t = 0;
    // t is the twips per square allowed by the tighter dimension: a box wider in proportion than
    // the pattern is limited by its height. Example: a 10000 × 12000 box and a 100 × 100 pattern
    // are limited by width, so t is 100 and 1440 / 100 rounds up to a GSPI of 15.
    if (h > 0 && static_cast<double>(w) / h > static_cast<double>(pw) / ph) t = h / ph;
    else t = w / pw;
    // Not even a twip per square: the finest scale the box takes.
    if (t < 1) t = 1;
    // Rounded up so no square exceeds t twips; capped at 1440, one twip a square.
    return static_cast<int16_t>(std::min(1440 / t + (1440 % t != 0 ? 1 : 0), 1440));
}

std::optional<PageLayout::MarginFix> PageLayout::MarginsToAdjust() const {
    // Each minimum margin is half the difference between the sheet and its scale size, in inches.
    // Nothing is returned when every margin already meets its minimum; otherwise each margin is
    // raised to at least its minimum.
    const double minX = (sheet_.width - sheet_.scaleWidth) / 1440 / 2;
    const double minY = (sheet_.height - sheet_.scaleHeight) / 1440 / 2;
    const LayoutSettings& s = settings_;
    if (s.leftMargin >= minX && s.rightMargin >= minX && s.topMargin >= minY && s.bottomMargin >= minY)
        return std::nullopt;
    return MarginFix{std::max(s.leftMargin, minX), std::max(s.rightMargin, minX), std::max(s.topMargin, minY),
                     std::max(s.bottomMargin, minY)};
}

const FooterLines& PageLayout::BuildFooterLines(const Pattern& p) {
    // Rebuilt from scratch on every call, so a removed title or author leaves no old line.
    footer_ = FooterLines{};
    std::vector<std::string>& lines = footer_.lines;
    if (!trimmed(p.Title).empty()) lines[0] = p.Title;
    // A title T and author A give "T by A"; an author alone gives "Author: A".
    if (!trimmed(p.Author).empty()) lines[0] = lines[0].empty() ? "Author: " + p.Author : lines[0] + " by " + p.Author;
    if (!lines[0].empty()) footer_.count = WrapFooterLine(lines, 0);
    if (!trimmed(p.CopyRight).empty()) {
        lines.resize(static_cast<size_t>(footer_.count) + 1);
        lines[static_cast<size_t>(footer_.count)] = p.CopyRight;
        footer_.count = WrapFooterLine(lines, footer_.count);
    }
    return footer_;
}

int16_t PageLayout::WrapFooterLine(std::vector<std::string>& lines, int16_t index) const {
    double available = marginWidth();
    // A footer line never runs into the page number.
    if (settings_.pageNumbers) available -= measure_.textWidth("  Page 000");
    size_t i = static_cast<size_t>(index);
    // Each remainder is inserted after its line and checked in turn, so a long line breaks as
    // often as it needs to.
    while (i < lines.size() && measure_.textWidth(lines[i]) > available) {
        const std::string line = lines[i];
        // len shrinks to the longest prefix that fits, keeping at least one character so every
        // pass moves on.
        size_t len = line.size();
        while (len > 1 && measure_.textWidth(line.substr(0, len)) > available) --len;
        // Break after the last space that fits, else after the last character.
        size_t p = len;
        while (p > 0 && line[p - 1] != ' ') --p;
        // With no space in the fitting prefix, the break falls mid-word.
        if (p == 0) p = len;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, line.substr(p));
        lines[i] = trimmed(line.substr(0, p));
        ++i;
    }
    return static_cast<int16_t>(i + 1);
}

std::vector<int> PageLayout::usedKeyEntries(Pattern& openPattern) const {
    // The hold is keyed by the pattern's address; while it is held, later stitch edits are not
    // recounted.
    if (keyCountsHeld_ && heldEntries_ && heldEntries_->first == &openPattern) return heldEntries_->second;
    // The counts are refreshed before usedEntries reads them.
    openPattern.CountStitches();
    std::vector<int> used = usedEntries(openPattern);
    if (keyCountsHeld_) heldEntries_.emplace(&openPattern, used);
    return used;
}

int32_t PageLayout::MeasureColourKey(Pattern& openPattern) const {
    const std::vector<int> used = usedKeyEntries(openPattern);
    // Room for the cut lines' entry is kept whenever they are printed, so the
    // pages stay the same whether or not lines are generated before printing.
    const bool cutLines = settings_.cutLines;
    // With nothing to list, the key still takes a 200-twip gap.
    if (used.empty() && !cutLines) return 200;
    int32_t c = 0;
    for (int i : used)
        c = std::max(c, rounded(measure_.textWidth(openPattern.Pal.GetFlossShortDesc(i) + " ") + 300 + 200));
    if (cutLines) c = std::max(c, rounded(measure_.textWidth(std::string(kCutLineKeyText) + " ") + 300 + 200));
    // Cells per row, at least one even when a cell is wider than the margins allow.
    const int32_t k = std::max(1, marginWidth() / std::max(1, c));
    const int32_t n = static_cast<int32_t>(used.size()) + (cutLines ? 1 : 0);
    // Rows are rounded up: 7 entries at 3 to a row need 3 rows.
    const int32_t rows = n / k + (n % k != 0 ? 1 : 0);
    // A row is the text height but no less than 300 twips, and 200 twips are added below all rows.
    const int32_t r = std::max(rounded(measure_.textHeight("X")), 300);
    return r * rows + 200;
}

std::vector<KeyEntry> PageLayout::ColourKeyLayout(Pattern& openPattern, double surfaceHeight, bool deviceIsPrinter,
                                                  bool designHasCutLines) const {
    std::vector<int> used = usedKeyEntries(openPattern);
    // The cut lines' entry comes last; MeasureColourKey kept its room.
    const bool cutLines = settings_.cutLines && designHasCutLines;
    // Index 0 stands for the cut lines and is placed only when the design has them.
    if (cutLines) used.push_back(0);
    std::vector<KeyEntry> entries;
    if (used.empty()) return entries;
    auto text = [&](int i) {
        return i == 0 ? std::string(kCutLineKeyText) : openPattern.Pal.GetFlossShortDesc(i);
    };
    const int32_t d = marginWidth();
    int32_t c = 0;
    for (int i : used) c = std::max(c, rounded(measure_.textWidth(text(i)) + 300 + 200));
    const int32_t k = std::max(1, d / std::max(1, c));
    const int32_t n = static_cast<int32_t>(used.size());
    const int32_t rows = n / k + (n % k != 0 ? 1 : 0);
    const int32_t r = std::max(rounded(measure_.textHeight("X")), 300);
    const int32_t keyHeight = rows * r + 200;
    double x0 = settings_.leftMargin * 1440;
    // The key's bottom sits on top of the footer lines, which sit on the bottom margin.
    double y = surfaceHeight - settings_.bottomMargin * 1440 - footer_.count * textHeightZero() - keyHeight;
    if (deviceIsPrinter) x0 -= sheet_.offX(), y -= sheet_.offY();
    int32_t xr = 0;
    for (int i : used) {
        KeyEntry e;
        e.palIndex = i;
        e.x = rounded(x0 + xr);
        e.y = rounded(y);
        e.textX = e.x + 310;
        e.text = text(i) + " ";
        entries.push_back(e);
        xr += c;
        // The next cell starts a new row when it would run past the margin width.
        if (xr + c > d) xr = 0, y += r;
    }
    return entries;
}

std::vector<PageLayout::PlacedText> PageLayout::FooterLayout(int page, double surfaceWidth, double surfaceHeight,
                                                             bool deviceIsPrinter) const {
    std::vector<PlacedText> placed;
    const double t = textHeightZero();
    double bottom = surfaceHeight - settings_.bottomMargin * 1440;
    double left = settings_.leftMargin * 1440, right = surfaceWidth - settings_.rightMargin * 1440;
    if (deviceIsPrinter) bottom -= sheet_.offY(), left -= sheet_.offX(), right -= sheet_.offX();
    if (settings_.pageNumbers) {
        const std::string text = PageNumberText(page);
        // The page number is right-aligned on the bottom text line.
        placed.push_back({rounded(right - measure_.textWidth(text)), rounded(bottom - t), text});
    }
    for (int i = 0; i < footer_.count && i < static_cast<int>(footer_.lines.size()); ++i)
        placed.push_back({rounded(left), rounded(bottom - (footer_.count - i) * t), footer_.lines[static_cast<size_t>(i)]});
    return placed;
}

}  // namespace gemo
