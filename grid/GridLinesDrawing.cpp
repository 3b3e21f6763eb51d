/*
 * Draws the grid lines of a rectangle of squares with the surface's painter and, on a printer,
 * queues row and column numbers and centre arrows to go over them. Every position comes from
 * GridGeometry::GridPointXY, and line widths come from GridLineWidthsFor by the surface's target.
 * Normal verticals are drawn first, then all horizontals, then bold verticals. As a result, bold
 * verticals lie over every horizontal, and horizontals lie over normal verticals. Painter state is
 * saved before and restored after, which also drops the font and pens the marks set.
 */
#include "grid/GridLinesDrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "grid/DrawSurface.h"
#include "grid/GridGeometry.h"
#include "model/Cp1252.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

int32_t rounded(double v) { return static_cast<int32_t>(roundHalfEven(v)); }

struct LineStyle {
    QColor colour;
    int16_t width = 0;
};

// A grid line in pixels: `across0..across1` its thickness (inclusive),
// `along0..along1` its run. A one-pixel line is drawn like a pen stroke that
// leaves out its end pixel; a wider one is a filled block that includes it.
void drawBar(QPainter& p, const LineStyle& style, bool vertical, int32_t across0, int32_t across1, int32_t along0,
             int32_t along1) {
    // A one-pixel line fills from along0 up to but not including along1, and an empty or reversed
    // run draws nothing: along0 10 and along1 14 fill pixels 10 to 13.
    if (style.width == 1) {
        if (along1 <= along0) return;
        if (vertical)
            p.fillRect(across0, along0, 1, along1 - along0, style.colour);
        else
            p.fillRect(along0, across0, along1 - along0, 1, style.colour);
        return;
    }
    // Wider lines include both ends on both axes: across 20..22 and along 10..14 give a 3 by 5
    // pixel block.
    const int32_t thickness = across1 - across0 + 1, length = along1 - along0 + 1;
    if (vertical)
        p.fillRect(across0, along0, thickness, length, style.colour);
    else
        p.fillRect(along0, across0, length, thickness, style.colour);
}

// Row and column numbers and centre arrows beside a printed grid. They are
// collected while the lines are drawn and put on top of them at the end.
class PrintedMarks {
public:
    // The font is set on the painter itself, so every queued text draws with it. Measures are
    // taken on the painter's device and turned into twips with the surface's ratios.
    explicit PrintedMarks(DrawSurface& surface) : surface_(surface), painter_(surface.painter()) {
        const Options& o = options();
        QFont font(QString::fromStdString(ansiToUtf8(o.TextInfoFontName)));
        // A font size of zero or less falls back to 10 points.
        font.setPointSize(o.TextInfoFontSize > 0 ? o.TextInfoFontSize : 10);
        font.setBold(o.TextInfoFontBold);
        font.setUnderline(o.TextInfoFontUnderline);
        painter_.setFont(font);
        const QFontMetrics m(font, painter_.device());
        zeroWidth_ = m.horizontalAdvance(QStringLiteral("0")) * surface.twipsPerPixelX();
        zeroHeight_ = m.height() * surface.twipsPerPixelY();
        // Half a W's width, truncated to whole twips before the integer halving, is both the
        // arrow's depth and half its base.
        halfW_ = static_cast<int32_t>(m.horizontalAdvance(QStringLiteral("W")) * surface.twipsPerPixelX()) / 2;
    }

    double zeroWidth() const { return zeroWidth_; }
    double zeroHeight() const { return zeroHeight_; }
    int32_t arrowSize() const { return halfW_; }

    double textWidth(const QString& text) const {
        return QFontMetrics(painter_.font(), painter_.device()).horizontalAdvance(text) * surface_.twipsPerPixelX();
    }
    // Text whose top-left corner is at (x, y) twips.
    void text(double x, double y, const QString& s) {
        // Drawing waits until drawAll; the lambda holds this, so the object must stay in place
        // until then.
        pending_.push_back([this, x, y, s] {
            const QFontMetrics m(painter_.font(), painter_.device());
            painter_.setPen(Qt::black);
            // drawText takes a baseline, so adding the ascent puts the text's top at y.
            painter_.drawText(px(x), py(y) + m.ascent(), s);
        });
    }
    void segment(double x1, double y1, double x2, double y2) {
        pending_.push_back([this, x1, y1, x2, y2] {
            // A pen of width 0 is Qt's cosmetic pen, one device pixel wide.
            painter_.setPen(QPen(Qt::black, 0));
            painter_.drawLine(px(x1), py(y1), px(x2), py(y2));
        });
    }
    void drawAll() {
        for (const auto& draw : pending_) draw();
        // Clearing keeps a second call from drawing the same marks again.
        pending_.clear();
    }

private:
    int32_t px(double t) const { return TwipsToPixels(t, surface_.twipsPerPixelX()); }
    int32_t py(double t) const { return TwipsToPixels(t, surface_.twipsPerPixelY()); }

    DrawSurface& surface_;
    QPainter& painter_;
    double zeroWidth_ = 0, zeroHeight_ = 0;
    int32_t halfW_ = 0;
    std::vector<std::function<void()>> pending_;
};

}  // namespace

// Printer widths come from the two print percentages, with 6 and 2 as the minimum square pixel
// arguments. Exports scale by the export zoom, while the screen and the custom stitch editor fall
// through to widths at the current screen zoom.
GridLineWidths GridLineWidthsFor(const DrawSurface& surface, const GridGeometry& geometry) {
    const Options& o = options();
    switch (surface.target()) {
    case DrawTarget::Printer:
        return {geometry.PrintLineWidth(surface.deviceIsPrinter(), o.PrintGridLineWidthPercentage1, 6),
                geometry.PrintLineWidth(surface.deviceIsPrinter(), o.PrintGridLineWidthPercentage2, 2)};
    case DrawTarget::Export: {
        const double scale = geometry.scaleFor(DrawTarget::Export);
        return {geometry.NormalGridLineWidth(scale), geometry.BoldGridLineWidth(scale)};
    }
    case DrawTarget::Screen:
    case DrawTarget::CustomStitchEditor:
        break;
    }
    return {geometry.NormalGridLineWidth(), geometry.BoldGridLineWidth()};
}

void DrawGridLines(const Pattern& pattern, const SquareRect& squares, DrawSurface& surface, GridGeometry& geometry,
                   int32_t xOffset, int32_t yOffset, int32_t columnOffset, int32_t rowOffset) {
    const Options& o = options();
    const DeviceInfo& device = surface.device();
    // The device's target picks the print colours and turns on the marks, while the widths follow
    // the surface's target.
    const bool printer = device.target == DrawTarget::Printer;
    const double tppX = device.tppX, tppY = device.tppY;
    const int meshX = pattern.GetPatternClothCountX(), meshY = pattern.GetPatternClothCountY();
    // Passing the drawn pattern's mesh counts, rather than 0, keeps the open pattern's counts out
    // of the positions.
    auto point = [&](int32_t col, int32_t row, int gp) {
        return geometry.GridPointXY(col, row, gp, xOffset, yOffset, device, meshX, meshY);
    };
    auto px = [&](double t) { return TwipsToPixels(t, tppX); };
    auto py = [&](double t) { return TwipsToPixels(t, tppY); };

    QPainter& painter = surface.painter();
    painter.save();
    const GridLineWidths widths = GridLineWidthsFor(surface, geometry);
    const LineStyle normal{toQColor(printer ? o.PrintGridLineColor1 : o.GridLineColor1), widths.normal};
    const LineStyle bold{toQColor(printer ? o.PrintGridLineColor2 : o.GridLineColor2), widths.bold};

    const TwipsPoint a = point(squares.left, squares.top, GP_TOPLEFT);
    const TwipsPoint b = point(squares.right, squares.bottom, GP_BOTTOMRIGHT);
    const int32_t rows = squares.bottom - squares.top + 1, cols = squares.right - squares.left + 1;
    // Averages over the range centre the numbers on a row or column: corners at 0 and 1440 twips
    // across 9 columns give 160.
    const int32_t averageHeight = rounded(static_cast<double>(b.y - a.y) / rows);
    const int32_t averageWidth = rounded(static_cast<double>(b.x - a.x) / cols);
    // One twip past the bottom-right corner, so the pixel runs reach the closing lines: with b.x
    // at 1440 the run ends at 1441.
    const int32_t gridRight = a.x + (b.x - a.x + 1), gridBottom = a.y + (b.y - a.y + 1);
    const int32_t topPx = py(a.y), bottomPx = py(gridBottom), leftPx = px(a.x), rightPx = px(gridRight);

    std::optional<PrintedMarks> marks;
    if (printer) marks.emplace(surface);
    const bool numbers = printer && o.PrintRowColumnNumbers;
    const bool centreMarks = printer && o.PrintCenterMarks;
    const Pattern& open = geometry.pattern();

    auto verticalLine = [&](const LineStyle& style, int32_t x) {
        // The line grows rightwards from x by its width: width 3 at 15 twips per pixel spans x to
        // x+30 twips, three pixels.
        drawBar(painter, style, true, px(x), px(x + (style.width - 1) * tppX), topPx, bottomPx);
    };
    // Vertical normal lines.
    if (normal.width > 0) {
        // Running to right + 1 adds the closing edge, the left edge of the column after the range.
        // Indexes whose offset count is a multiple of ten are left for the bold pass.
        for (int32_t i = squares.left; i <= squares.right + 1; ++i)
            if ((columnOffset + i - 1) % 10 != 0) verticalLine(normal, point(i, squares.bottom, GP_TOPLEFT).x);
    }
    // Horizontal lines, bold every tenth.
    for (int32_t j = squares.top; j <= squares.bottom + 1; ++j) {
        // Row bottom + 1 gives the closing bottom edge.
        const int32_t y = point(squares.left, j, GP_TOPLEFT).y;
        const LineStyle& style = (rowOffset + j - 1) % 10 == 0 ? bold : normal;
        if (style.width > 0)
            drawBar(painter, style, false, py(y), py(y + (style.width - 1) * tppY), leftPx, rightPx);
        // The closing line belongs to the grid; the row below it is not on
        // this page and gets no number here.
        if (numbers && (rowOffset + j) % 10 == 0 && j <= squares.bottom && j <= pattern.GetPatternHeight())
            marks->text(gridRight + marks->zeroWidth(), y + averageHeight / 2 - marks->zeroHeight() / 2,
                        QString::number(rowOffset + j));
        // The arrow marks the line after half the open pattern's rows, by integer division: height
        // 7 marks the top of row 4. For an odd height the arrow moves down by its own size.
        if (centreMarks && rowOffset + j - 1 == open.GetPatternHeight() / 2) {
            const int32_t h = marks->arrowSize();
            const double cy = y + (pattern.GetPatternHeight() % 2 != 0 ? h : 0);
            // The arrow starts past the bold line's width: its tip points left at (x, cy) and its
            // base stands h twips to the right, 2h tall.
            const double x = gridRight + (bold.width - 1) * tppX;
            marks->segment(x, cy, x + h, cy - h);
            marks->segment(x, cy, x + h, cy + h);
            marks->segment(x + h, cy + h, x + h, cy - h);
        }
    }
    // Vertical bold lines, with the column numbers and the centre mark below.
    if (bold.width > 0) {
        for (int32_t i = squares.left; i <= squares.right + 1; ++i) {
            const int32_t x = point(i, squares.bottom, GP_TOPLEFT).x;
            if ((columnOffset + i - 1) % 10 == 0) verticalLine(bold, x);
            // Every tenth column of the range gets a number, centred on the average width and half
            // a text line below the grid; the closing edge gets none.
            if (numbers && (columnOffset + i) % 10 == 0 && i <= squares.right && i <= pattern.GetPatternWidth()) {
                const QString label = QString::number(columnOffset + i);
                marks->text(x + averageWidth / 2 - marks->textWidth(label) / 2, gridBottom + marks->zeroHeight() / 2,
                            label);
            }
            // The same rule as the rows applies: width 9 marks the left edge of column 5, moved
            // right by the arrow size because 9 is odd. The tip points up from the grid's lower
            // edge, past the bold width.
            if (centreMarks && columnOffset + i - 1 == open.GetPatternWidth() / 2) {
                const int32_t h = marks->arrowSize();
                const double cx = x + (pattern.GetPatternWidth() % 2 != 0 ? h : 0);
                const double y = gridBottom + (bold.width - 1) * tppY;
                marks->segment(cx, y, cx + h, y + h);
                marks->segment(cx, y, cx - h, y + h);
                marks->segment(cx + h, y + h, cx - h, y + h);
            }
        }
    }
    // Numbers and arrows go over every line before restore drops the font and pens they set.
    if (marks) marks->drawAll();
    painter.restore();
}

}  // namespace gemo
