/*
 * Lays out and draws the detailed colour key: one line per yarn with symbol, swatch, number, name,
 * stitches, yards, metres and skeins, then a total line, a page map and drawings of each stitch
 * kind. The constructor does all the measuring and paging once: it builds the skein note, the rows
 * and their text, the column edges from the widest texts, and a list of pages. These pages hold
 * the y positions of the title, heading, rows and samples. RenderPage then draws page k from those
 * stored positions, turning sheet twips into device pixels, and calls the rendered hook
 * afterwards. SplitYarnDescription splits a yarn description into its number and its name for the
 * rows.
 */
#include "print/DetailedKey.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "grid/CutLineDrawing.h"
#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "grid/PrintJobValues.h"
#include "grid/StitchDrawing.h"
#include "grid/SymbolDrawing.h"
#include "model/Cp1252.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"
#include "model/YarnLines.h"
#include "print/KeySwatch.h"
#include "print/TextMeasure.h"

namespace gemo {

namespace {

// Rounds halves to the even neighbour before truncating to int32_t, e.g. 2.5 gives 2 and 3.5 gives
// 4.
int32_t rounded(double v) { return static_cast<int32_t>(roundHalfEven(v)); }

QString fromAnsi(const std::string& s) { return QString::fromStdString(ansiToUtf8(s)); }

// Fixed two decimals, e.g. 3.456 gives "3.46" and 2 gives "2.00".
std::string twoDecimals(double v) { return QString::number(v, 'f', 2).toStdString(); }

constexpr int32_t kSwatch = 300;     // the swatch's side, as in the colour key
constexpr int32_t kColumnGap = 240;  // between columns

const char* const kTitle = "Colour Key";
const char* const kHeadNumber = "No.";
const char* const kHeadName = "Yarn";
const char* const kHeadStitches = "Stitches";
const char* const kHeadYards = "Yards";
const char* const kHeadMetres = "Metres";
const char* const kHeadSkeins = "Skeins";
const char* const kSamplesTitle = "Stitches";

// The longest start of `text` that fits `width`, with "..." when cut.
std::string fitted(const std::string& text, double width, const TextMeasure& measure) {
    // Text that fits comes back unchanged; otherwise one byte at a time goes from the end until
    // the rest plus "..." fits.
    if (measure.textWidth(text) <= width) return text;
    std::string cut = text;
    while (!cut.empty() && measure.textWidth(cut + "...") > width) cut.pop_back();
    // When not even "..." fits, the result is empty rather than a bare ellipsis.
    return cut.empty() ? std::string() : cut + "...";
}

// A small design of one stitch kind (or a cut line) on kSampleSquares
// squares, in one dark yarn, on the open pattern's mesh.
void buildSample(Pattern& sample, StitchSample::Kind kind, const Pattern& open) {
    // The sample pattern is n + 2 squares each way; the stitches below use squares 2 to n, or
    // start at 1 where a run or long stitch needs it.
    const int16_t n = DetailedKey::kSampleSquares;
    // A square of room all round: the stitch rules refuse stitches at the edge.
    sample.Initialize(n + 2, n + 2, std::max<int16_t>(1, open.GetPatternClothCountX()),
                      std::max<int16_t>(1, open.GetPatternClothCountY()));
    // After clearing, the sample's palette has this one entry only.
    sample.Pal.ClearPalette();
    sample.Pal.AddPaletteEntry(0x8C5A00, "Sample", -1);  // a dark blue
    // Gives the single entry its gray level from its colour.
    sample.Pal.AutoSetGrayScaleColors();
    // Stitches run from hole to hole, the middles of the squares.
    switch (kind) {
    case StitchSample::Tent:
    case StitchSample::ReverseTent: {
        const int16_t type = kind == StitchSample::Tent ? STITCH_TENT : STITCH_RTENT;
        // Fills squares 2..n in both directions, (n - 1) x (n - 1) stitches.
        for (int16_t y = 2; y <= n; ++y)
            for (int16_t x = 2; x <= n; ++x) sample.SetStitchByType(type, x, y, 5, 1);
        break;
    }
    case StitchSample::BackStitch:
        // A horizontal run along y = 1 from x = 2 to n, then a vertical run at x = n from y = 1 to
        // n - 1, meeting at a corner.
        for (int16_t x = 2; x <= n; ++x) sample.SetStitchByType(STITCH_HORZ, x, 1, 8, 1);
        for (int16_t y = 1; y < n; ++y) sample.SetStitchByType(STITCH_VERT, n, y, 8, 1);
        break;
    case StitchSample::Gobelin:
        // One long stitch per column, from y = 1 to y = n.
        for (int16_t x = 1; x <= n; ++x) {
            int16_t sx = x, sy = 1, ex = x, ey = n;
            sample.SetLongStitch(sx, sy, ex, ey, 1);
        }
        break;
    case StitchSample::FrenchKnot:
        // A diagonal of French knots at (i, i) for i from 2 to n.
        for (int16_t i = 2; i <= n; ++i) sample.SetStitchByType(STITCH_FKNOT, i, i, 5, 1);
        break;
    case StitchSample::CutLine:
        // Two cut-line segments: along y = 2 from x = 1 to n, then down x = n from y = 2 to n + 1.
        sample.logAutoOutlines(1, 2, n, 2);
        sample.logAutoOutlines(n, 2, n, n + 1);
        break;
    }
}

}  // namespace

// A function-local static, so there is one switch for the whole program, false until a caller sets
// it through the returned reference.
bool& printDetailedKey() {
    static bool on = false;
    return on;
}

// Empty by default; RenderPage calls it with the key and the 1-based page number only when it has
// been set.
std::function<void(const DetailedKey&, int)>& detailedKeyRenderedHook() {
    static std::function<void(const DetailedKey&, int)> hook;
    return hook;
}

// E.g. "  310 Black  " gives number "310" and name "Black" (trailing blanks cut); "Ecru white" has
// no digit in its first word, so number is empty and name is "Ecru white"; an all-blank
// description empties both.
void SplitYarnDescription(const std::string& description, std::string& number, std::string& name) {
    const size_t start = description.find_first_not_of(' ');
    if (start == std::string::npos) {
        number.clear();
        name.clear();
        return;
    }
    // find gives npos for a one-word description, and min clamps it to the length, so first is the
    // whole word.
    const size_t end = std::min(description.find(' ', start), description.size());
    const std::string first = description.substr(start, end - start);
    const bool hasDigit =
        std::any_of(first.begin(), first.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!hasDigit) {
        number.clear();
        name = description.substr(start);
    } else {
        number = first;
        const size_t rest = description.find_first_not_of(' ', end);
        name = rest == std::string::npos ? std::string() : description.substr(rest);
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
}

DetailedKey::DetailedKey(Pattern& openPattern, const Pattern& printPattern, std::vector<YarnAmount> amounts,
                         PageLayout& layout, const TextMeasure& measure, double skeinYards) {
    {
        const LineSkein skein = SkeinOfPalette(openPattern.Pal);
        // A positive skeinYards overrides the yarn line's own skein length.
        const double yards = skeinYards > 0 ? skeinYards : skein.yards;
        // The label's metres while the skein is the label's; else worked out.
        const double metres = skein.fromLabel && yards == skein.yards ? skein.metres : yards * 0.9144;
        auto number = [](double v, const char* format) {
            char text[32];
            std::snprintf(text, sizeof text, format, v);
            return std::string(text);
        };
        // "%.6g" drops trailing zeros, so 8.7 yards prints as "8.7" rather than "8.700000".
        skeinNote_ = "Skeins of " + (skein.lineName.empty() ? std::string("this yarn") : skein.lineName) + ": " +
                     number(yards, "%.6g") + " yd (" + number(metres, "%.4g") + " m)";
    }
    const SheetSize& sheet = layout.sheet();
    const LayoutSettings& settings = layout.settings();
    const double t = measure.textHeight("0");
    // A row is as tall as the taller of a text line and the 300-twip swatch, plus 90 twips of
    // space.
    rowHeight_ = std::max(rounded(measure.textHeight("X")), kSwatch) + 90;
    // Margins are in inches; 1440 twips make an inch.
    const int32_t left = rounded(settings.leftMargin * 1440);
    const int32_t right = rounded(sheet.width - settings.rightMargin * 1440);
    const int32_t top = rounded(settings.topMargin * 1440);
    // The footer lines and the page number stay where the pattern pages have them.
    const FooterLines& footer = layout.BuildFooterLines(openPattern);
    // Keeps clear, above the bottom margin, one text line per footer line (at least one), one
    // more, and half a line: with two footer lines and t = 240 that is 3 * 240 + 120 = 840 twips.
    const int32_t bottom =
        rounded(sheet.height - settings.bottomMargin * 1440 - t * (std::max<int>(footer.count, 1) + 1) - t / 2);

    // The lines of the key.
    std::vector<DetailedKeyRow> rows;
    double yards = 0, metres = 0;
    int32_t stitches = 0, skeins = 0;
    // The totals add up every amount while the rows are built.
    for (const YarnAmount& a : amounts) {
        DetailedKeyRow r;
        r.palIndex = a.palIndex;
        SplitYarnDescription(openPattern.Pal.GetFlossShortDesc(a.palIndex), r.number, r.name);
        r.stitches = a.stitches;
        r.yards = a.yards;
        r.metres = a.metres;
        r.skeins = a.skeins;
        rows.push_back(r);
        stitches += a.stitches, yards += a.yards, metres += a.metres, skeins += a.skeins;
    }
    // The total line is added only when there is at least one yarn, so an empty key has no rows at
    // all.
    if (!rows.empty()) {
        DetailedKeyRow total;
        total.name = "In all";
        total.stitches = stitches, total.yards = yards, total.metres = metres, total.skeins = skeins;
        rows.push_back(total);
    }
    for (DetailedKeyRow& r : rows) {
        r.stitchesText = std::to_string(r.stitches);
        r.yardsText = twoDecimals(r.yards);
        r.metresText = twoDecimals(r.metres);
        r.skeinsText = std::to_string(r.skeins);
    }

    // Columns: symbol, swatch, number, name, then the figures flush right.
    auto widest = [&](const char* head, std::string DetailedKeyRow::*field) {
        double w = measure.textWidth(head);
        for (const DetailedKeyRow& r : rows) w = std::max(w, measure.textWidth(r.*field));
        return rounded(w);
    };
    // Symbol, swatch, number and name columns run rightwards from the left margin; the four figure
    // columns run leftwards from the right margin, each right edge being the previous one minus
    // that column's widest text and the gap.
    columns_.symbol = left;
    columns_.swatch = left + kSwatch + 90;
    columns_.number = columns_.swatch + kSwatch + 150;
    columns_.name = columns_.number + widest(kHeadNumber, &DetailedKeyRow::number) + kColumnGap;
    columns_.skeinsRight = right;
    columns_.metresRight = columns_.skeinsRight - widest(kHeadSkeins, &DetailedKeyRow::skeinsText) - kColumnGap;
    columns_.yardsRight = columns_.metresRight - widest(kHeadMetres, &DetailedKeyRow::metresText) - kColumnGap;
    columns_.stitchesRight = columns_.yardsRight - widest(kHeadYards, &DetailedKeyRow::yardsText) - kColumnGap;
    // The name gets whatever width is left between its start and the stitches column, never below
    // 0; names that do not fit are cut by fitted.
    columns_.nameWidth = std::max(
        0, columns_.stitchesRight - widest(kHeadStitches, &DetailedKeyRow::stitchesText) - kColumnGap - columns_.name);
    for (DetailedKeyRow& r : rows) r.name = fitted(r.name, columns_.nameWidth, measure);

    // The first page: title, map, then the lines as far as they go.
    pages_.emplace_back();
    int32_t y = top;
    pages_.back().titleY = y;
    y += rounded(2 * t);
    // The map may use up to two fifths of the height left below the title.
    const int32_t mapRoom = (bottom - y) * 2 / 5;
    pages_.back().map = LayoutPageMap(printPattern, openPattern, layout, left, y, right - left, mapRoom);
    // When a map was laid out, the rows start one text line below it.
    if (pages_.back().map) y += pages_.back().map->height + rounded(t);
    for (const DetailedKeyRow& row : rows) {
        DetailedKeyPage* page = &pages_.back();
        // On a page whose heading is not yet placed, a new page starts when the heading and a
        // first row would not both fit and the page already holds a map, so a heading is never
        // left alone under the map.
        if (page->headingY < 0 && y + 2 * rowHeight_ > bottom && (page->map || page->headingY >= 0)) {
            pages_.emplace_back();
            page = &pages_.back();
            y = top;
        } else if (page->headingY >= 0 && y + rowHeight_ > bottom) {
            pages_.emplace_back();
            page = &pages_.back();
            y = top;
        }
        // The heading takes the first row slot of every page that has rows.
        if (page->headingY < 0) {
            page->headingY = y;
            y += rowHeight_;
        }
        DetailedKeyRow placed = row;
        placed.y = y;
        page->rows.push_back(placed);
        y += rowHeight_;
    }

    // The stitch kinds and the cut line, at the print scale, flowing across.
    const double sw = layout.SquareWidth(), sh = layout.SquareHeight(openPattern);
    const int32_t sampleWidth = rounded(kSampleSquares * sw), sampleHeight = rounded(kSampleSquares * sh);
    const std::pair<StitchSample::Kind, const char*> kinds[] = {
        {StitchSample::Tent, "Tent"},       {StitchSample::ReverseTent, "Reverse tent"},
        {StitchSample::BackStitch, "Back stitch"}, {StitchSample::Gobelin, "Gobelin"},
        {StitchSample::FrenchKnot, "French knot"}, {StitchSample::CutLine, "Cut line"}};
    const int32_t lineHeight = sampleHeight + rounded(t) + 200;
    std::vector<StitchSample> samples;
    int32_t x = left, line = 0;
    for (const auto& [kind, label] : kinds) {
        // Each slot is the wider of the sample and its label plus 360 twips; a slot that passes
        // the right margin wraps to a new line unless it is the first of its line, e.g. with 10800
        // twips of width and 2000-twip slots, five fit and the sixth wraps.
        const int32_t width = std::max(sampleWidth, rounded(measure.textWidth(label))) + 360;
        if (x > left && x + width > right) x = left, ++line;
        // y is only the line's offset here; the block's top is added once the block is placed.
        samples.push_back({kind, x, line * lineHeight, label});
        x += width;
    }
    // The block's height is the title (1.5 lines) plus every sample line.
    const int32_t samplesHeight = rounded(1.5 * t) + (line + 1) * lineHeight;
    y += rounded(t / 2);
    // The samples move to a new page only when they would cross the bottom and the current page
    // already holds more than two and a half lines below its top.
    if (y + samplesHeight > bottom && y > top + rounded(2.5 * t)) {
        pages_.emplace_back();
        y = top;
    }
    // The samples always go on the last page.
    DetailedKeyPage& last = pages_.back();
    last.samplesTitleY = y;
    y += rounded(1.5 * t);
    for (StitchSample& s : samples) {
        s.y += y;
        last.samples.push_back(s);
    }
}

void DetailedKey::RenderPage(DrawSurface& surface, QSizeF surfaceTwips, int k, int jobPage, Pattern& openPattern,
                             const Pattern& printPattern, GridGeometry& geometry, PageLayout& layout) const {
    // k is 1-based; an out-of-range k draws nothing and the hook is not called.
    if (k < 1 || k > PageCount()) return;
    const DetailedKeyPage& page = pages_[static_cast<size_t>(k - 1)];
    const bool printer = surface.deviceIsPrinter();
    // On a printer the geometry takes the printer's scale, and positions are moved by the sheet's
    // offsets, so sheet twips land on the device's own origin.
    if (printer) geometry.setPrinterTwipsPerPixel(surface.device().tppX, surface.device().tppY);
    const double shiftX = printer ? layout.sheet().offX() : 0, shiftY = printer ? layout.sheet().offY() : 0;
    const double tx = surface.twipsPerPixelX(), ty = surface.twipsPerPixelY();
    QPainter& p = surface.painter();
    // The painter's state is saved here and restored before the hook runs.
    p.save();
    const QFont font = TextInfoFont(options());
    QFont bold = font;
    bold.setBold(true);
    const FontTextMeasure measure(font), boldMeasure(bold);
    // Text whose top-left corner is (x, y) twips of the sheet.
    auto text = [&](double x, double y, const std::string& s, const QFont& f) {
        p.setFont(f);
        p.setPen(Qt::black);
        const QFontMetricsF m(f, p.device());
        // drawText places the baseline, so the ascent is added to put the text's top at y.
        p.drawText(QPointF((x - shiftX) / tx, (y - shiftY) / ty + m.ascent()), fromAnsi(s));
    };
    auto rightAligned = [&](double right, double y, const std::string& s, const QFont& f, const FontTextMeasure& m) {
        text(right - m.textWidth(s), y, s, f);
    };
    const double t = measure.textHeight("0");

    // Only the first page has a title position set by the constructor.
    if (page.titleY >= 0) {
        std::string title = kTitle;
        // Trailing blanks are cut; for an all-blank title find_last_not_of gives npos, and npos +
        // 1 wraps to 0, giving an empty name and no ": " suffix.
        const std::string name = openPattern.Title.substr(0, openPattern.Title.find_last_not_of(' ') + 1);
        if (!name.empty()) title += ": " + name;
        // The skein note keeps the right of the line; a long title gives way.
        const double noteWidth = measure.textWidth(skeinNote_);
        text(columns_.symbol, page.titleY,
             fitted(title, std::max(0.0, columns_.skeinsRight - noteWidth - kColumnGap - columns_.symbol), boldMeasure),
             bold);
        rightAligned(columns_.skeinsRight, page.titleY, skeinNote_, font, measure);
    }
    if (page.map) DrawPageMap(surface, *page.map, printPattern, shiftX, shiftY);

    if (page.headingY >= 0) {
        // When the text is shorter than the swatch, rowHeight_ - 90 equals kSwatch, so the
        // headings' bottoms line up with the rows' text as placed further down.
        const double y = page.headingY + rowHeight_ - 90 - boldMeasure.textHeight("X");
        text(columns_.number, y, kHeadNumber, bold);
        text(columns_.name, y, kHeadName, bold);
        rightAligned(columns_.stitchesRight, y, kHeadStitches, bold, boldMeasure);
        rightAligned(columns_.yardsRight, y, kHeadYards, bold, boldMeasure);
        rightAligned(columns_.metresRight, y, kHeadMetres, bold, boldMeasure);
        rightAligned(columns_.skeinsRight, y, kHeadSkeins, bold, boldMeasure);
    }
    const int16_t mode = options().PrintStitchesDisplayAs;
    for (const DetailedKeyRow& r : page.rows) {
        // A palIndex of 0 marks the total line: bold text, no symbol or swatch, and a rule above
        // it.
        const bool total = r.palIndex == 0;
        const QFont& f = total ? bold : font;
        const FontTextMeasure& m = total ? boldMeasure : measure;
        if (!total) {
            auto box = [&](int32_t x) {
                return QRectF((x - shiftX) / tx, (r.y - shiftY) / ty, kSwatch / tx, kSwatch / ty);
            };
            DrawKeySymbol(surface, box(columns_.symbol), openPattern, r.palIndex);
            // The swatch shows the yarn as the pattern pages print it; with
            // symbols the colour itself, since the column beside it has the symbol.
            DrawKeySwatch(surface, box(columns_.swatch), openPattern, r.palIndex, mode == kSymbolsColourMode ? 1 : mode);
        } else {
            p.setPen(QPen(Qt::black, 0));
            // The rule sits 45 twips above the total line, in the middle of the 90-twip gap, from
            // the number column to the skeins column's right edge.
            p.drawLine(QPointF((columns_.number - shiftX) / tx, (r.y - 45 - shiftY) / ty),
                       QPointF((columns_.skeinsRight - shiftX) / tx, (r.y - 45 - shiftY) / ty));
        }
        // Text bottoms sit on the swatch's bottom, as in the colour key.
        const double y = r.y + kSwatch - m.textHeight("X");
        text(columns_.number, y, r.number, f);
        text(columns_.name, y, r.name, f);
        rightAligned(columns_.stitchesRight, y, r.stitchesText, f, m);
        rightAligned(columns_.yardsRight, y, r.yardsText, f, m);
        rightAligned(columns_.metresRight, y, r.metresText, f, m);
        rightAligned(columns_.skeinsRight, y, r.skeinsText, f, m);
    }

    if (page.samplesTitleY >= 0) {
        text(columns_.symbol, page.samplesTitleY, kSamplesTitle, bold);
        // The samples stand outside any pattern page: nothing clips them.
        PixelRect& clip = printJobValues().PageClipRect;
        // The clip rectangle is shared print-job state, so it is restored after the samples are
        // drawn.
        const PixelRect savedClip = clip;
        clip.left = -1;
        // With stitches printed as "None" or as symbols the samples still
        // show each kind by its shape (a symbol square looks the same for a
        // tent and a reverse tent).
        Options& o = options();
        const int16_t savedMode = o.PrintStitchesDisplayAs;
        // Shared options are changed for the samples only and restored once they are all drawn.
        if (o.PrintStitchesDisplayAs == -1 || o.PrintStitchesDisplayAs == kSymbolsColourMode) o.PrintStitchesDisplayAs = 1;
        const DeviceInfo& device = surface.device();
        for (const StitchSample& s : page.samples) {
            // Each sample pattern is built afresh every time the page is drawn.
            Pattern sample;
            buildSample(sample, s.kind, openPattern);
            const int meshX = sample.GetPatternClothCountX(), meshY = sample.GetPatternClothCountY();
            // The sample's origin, moved by the sheet offset like all other positions on the page.
            const int32_t ox = rounded(s.x - shiftX), oy = rounded(s.y - shiftY);
            // A faint grid under the sample.
            const double w = geometry.exactSquareWidth(device, meshX, meshY);
            const double h = geometry.exactSquareHeight(device, meshX, meshY);
            p.setPen(QPen(QColor(170, 170, 170), 0));
            // kSampleSquares + 1 lines each way frame kSampleSquares squares.
            for (int i = 0; i <= kSampleSquares; ++i) {
                p.drawLine(QPointF((ox + i * w) / tx, oy / ty), QPointF((ox + i * w) / tx, (oy + kSampleSquares * h) / ty));
                p.drawLine(QPointF(ox / tx, (oy + i * h) / ty), QPointF((ox + kSampleSquares * w) / tx, (oy + i * h) / ty));
            }
            {
                // The batch's scope ends before the cut lines and the label are drawn.
                StitchBatch batch(surface);
                // Stitches are numbered from 1 to StitchCount.
                for (int32_t i = 1; i <= sample.StitchCount(); ++i)
                    DrawStitch(i, surface, sample, geometry, ox, oy, &batch);
            }
            if (sample.GetAutoOutlineCount() > 0) DrawAllCutLines(surface, sample, geometry, ox, oy);
            // The label sits 60 twips below the sample's grid.
            text(s.x, s.y + kSampleSquares * h + 60, s.label, font);
        }
        o.PrintStitchesDisplayAs = savedMode;
        clip = savedClip;
    }

    // The footer lines and the page number, as on the pattern pages.
    p.setFont(font);
    p.setPen(Qt::black);
    // The footer positions come from the layout already fitted to the surface's size, so they are
    // only divided by the scale, with no sheet offset.
    for (const auto& placed : layout.FooterLayout(jobPage, surfaceTwips.width(), surfaceTwips.height(), printer)) {
        const QFontMetricsF m(font, p.device());
        p.drawText(QPointF(placed.x / tx, placed.y / ty + m.ascent()), fromAnsi(placed.text));
    }
    (void)t;
    p.restore();
    // The hook runs after the painter is restored, once per page drawn.
    if (detailedKeyRenderedHook()) detailedKeyRenderedHook()(*this, k);
}

}  // namespace gemo
