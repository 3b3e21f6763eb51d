#include "print/InstructionsDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "grid/DrawSurface.h"
#include "model/Cp1252.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/Rounding.h"
#include "print/RtfText.h"
#include "print/TextMeasure.h"

namespace gemo {

namespace {

// Layout units are pixels of the reference printer.
constexpr double kTwipsPerUnit = 1440.0 / kReferenceDpi;
// Tab positions are given in pixels of a 96 dpi screen; the layout scales them.
constexpr double kTwipsPerTabUnit = 15.0;

int32_t rounded(double v) { return static_cast<int32_t>(roundHalfEven(v)); }

QString fromAnsi(const std::string& s) { return QString::fromStdString(ansiToUtf8(s)); }

bool hasText(const std::string& s) { return s.find_first_not_of(' ') != std::string::npos; }

QFont infoFont() {
    // Name, size and bold of the text-info font.
    const Options& o = options();
    QFont font = TextInfoFont(o);
    font.setItalic(false);
    return font;
}

}  // namespace

QString FormatDesignSize(double value) {
    QString s = QString::number(value, 'f', 2);
    while (s.contains(QLatin1Char('.')) && s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    if (s.endsWith(QLatin1Char('.'))) return QString::number(value, 'g', 15);
    return s;
}

InstructionsDocument::InstructionsDocument() { doc_.documentLayout()->setPaintDevice(&ReferenceDevice()); }

void InstructionsDocument::Build(Pattern& p, const SheetSize& sheet, const LayoutSettings& settings) {
    settings_ = settings;
    p.CountStitches();
    const QFont font = infoFont();
    const FontTextMeasure measure(font);
    frame_.left = rounded(settings.leftMargin * 1440);
    frame_.top = rounded(settings.topMargin * 1440);
    frame_.right = rounded(settings.rightMargin * 1440);
    // Two text lines keep the text clear of the page number.
    frame_.bottom = rounded(settings.bottomMargin * 1440 + 2 * measure.textHeight("Page 1"));

    doc_.clear();
    doc_.setDefaultFont(font);
    doc_.setDocumentMargin(0);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignLeft);
    QList<QTextOption::Tab> tabs;
    for (int inch = 1; inch <= 5; ++inch) tabs << QTextOption::Tab(inch * 1440 / kTwipsPerTabUnit, QTextOption::LeftTab);
    block.setTabPositions(tabs);
    QTextCharFormat plain;
    plain.setFont(font);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);

    QTextCursor cursor(&doc_);
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(plain);
    bool first = true;
    // Each line after the first starts a new paragraph; a line that ends
    // with its own line break leaves an empty paragraph after it.
    auto line = [&](const QString& label, const QString& value, bool breakAfter = false) {
        if (!first) cursor.insertBlock(block, plain);
        first = false;
        cursor.insertText(label, bold);
        cursor.insertText(QStringLiteral("\t") + value, plain);
        if (breakAfter) cursor.insertBlock(block, plain);
    };
    // Without a title the document starts with an empty line.
    if (hasText(p.Title)) line("Title:", fromAnsi(p.Title));
    else first = false;
    if (hasText(p.Author)) line("Author:", fromAnsi(p.Author));
    if (hasText(p.CopyRight)) line("Copyright:", fromAnsi(p.CopyRight), true);
    line("Stitch Count:", QString::number(p.GetPatternHeight()) + " H  x  " + QString::number(p.GetPatternWidth()) + " W");
    QString mesh = QString::number(p.GetPatternClothCountX());
    if (p.GetPatternClothCountY() != p.GetPatternClothCountX())
        mesh += " Horizontal, " + QString::number(p.GetPatternClothCountY()) + " Vertical";
    line("Canvas Mesh:", mesh);
    if (hasText(p.Fabric)) line("Fabric:", fromAnsi(p.Fabric));
    double w = static_cast<double>(p.GetPatternWidth()) / p.GetPatternClothCountX();
    double h = static_cast<double>(p.GetPatternHeight()) / p.GetPatternClothCountY();
    QString units = QString::fromStdString(options().Units).toLower();
    if (units != QLatin1String("inches")) w *= 2.54, h *= 2.54;
    line("Design Size:", FormatDesignSize(h) + "\" H  x  " + FormatDesignSize(w) + "\" W", true);

    // The pattern's own instructions follow on a new line.
    QTextDocument instructions;
    instructions.setDefaultFont(font);
    LoadInstructions(p.Instructions, instructions);
    cursor.insertBlock(block, plain);
    if (!instructions.isEmpty()) {
        const int start = cursor.position();
        cursor.insertFragment(QTextDocumentFragment(&instructions));
        // The first paragraph joins the block it is inserted into; it keeps
        // its own alignment, indents and tab stops.
        QTextCursor(doc_.findBlock(start)).setBlockFormat(instructions.begin().blockFormat());
    }

    const double widthTwips = sheet.width - frame_.left - frame_.right;
    doc_.setTextWidth(std::max(1.0, widthTwips / kTwipsPerUnit));
    paginate(sheet.height - frame_.top - frame_.bottom);
}

void InstructionsDocument::paginate(double frameHeightTwips) {
    pages_.clear();
    const double room = std::max(1.0, frameHeightTwips / kTwipsPerUnit);
    QAbstractTextDocumentLayout* layout = doc_.documentLayout();
    Page page;
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        const QRectF blockRect = layout->blockBoundingRect(b);
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine line = l->lineAt(i);
            const double top = blockRect.top() + line.y();
            const double bottom = top + line.height();
            // A line that does not fit starts the next page; a page always
            // holds at least one line.
            if (bottom - page.top > room && top > page.top) {
                const int32_t start = b.position() + line.textStart();
                page.end = start - 1;
                page.bottom = top;
                pages_.push_back(page);
                page = Page{start, 0, top, 0};
            }
        }
    }
    page.end = std::max(0, doc_.characterCount() - 1);
    page.bottom = std::max(page.top + room, doc_.size().height());
    pages_.push_back(page);
}

void InstructionsDocument::RenderPage(DrawSurface& surface, QSizeF surfaceTwips, int k, const SheetSize& sheet) const {
    if (k < 1 || k > PageCount()) return;
    const Page& page = pages_[static_cast<size_t>(k - 1)];
    const bool printer = surface.deviceIsPrinter();
    const double offX = printer ? sheet.offX() : 0, offY = printer ? sheet.offY() : 0;
    const double tx = surface.twipsPerPixelX(), ty = surface.twipsPerPixelY();
    QPainter& p = surface.painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.translate((frame_.left - offX) / tx, (frame_.top - offY) / ty);
    p.scale(kTwipsPerUnit / tx, kTwipsPerUnit / ty);
    p.translate(0, -page.top);
    const QRectF slice(0, page.top, doc_.textWidth(), page.bottom - page.top);
    doc_.drawContents(&p, slice);
    p.restore();

    if (settings_.pageNumbers) {
        p.save();
        const QFont font = TextInfoFont(options());
        p.setFont(font);
        p.setPen(Qt::black);
        const FontTextMeasure measure(font);
        const QString text = QString::fromStdString(PageNumberText(k));
        const double right = surfaceTwips.width() - settings_.rightMargin * 1440 - offX;
        const double top = surfaceTwips.height() - settings_.bottomMargin * 1440 - measure.textHeight("0") - offY;
        const QFontMetricsF m(font, p.device());
        p.drawText(QPointF(right / tx - m.horizontalAdvance(text), top / ty + m.ascent()), text);
        p.restore();
    }
}

}  // namespace gemo
