#include "print/InstructionsDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextFrame>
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

// How far the instructions may run (some 450 Letter pages), and how far one
// piece of them may (below).
constexpr double kMaxPrintedInches = 5000;
constexpr double kMaxPieceInches = 1500;

// The largest font of a paragraph, in points.
double largestPoints(const QTextBlock& b, const QTextDocument& doc) {
    double points = std::max(1.0, doc.defaultFont().pointSizeF());
    for (auto it = b.begin(); !it.atEnd(); ++it) points = std::max(points, it.fragment().charFormat().fontPointSize());
    return points;
}

// The height of one character on a line of its own, in inches.
double lineInches(double points) { return points * 1.5 / 72; }

// The height a text would take with every character on a line of its own
// and each paragraph in a table cell of its own (cell padding, spacing and
// borders are held to an inch each), in inches: an upper bound of its
// laid-out height.
double worstHeightInches(const QTextDocument& doc) {
    double inches = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        inches += (f.topMargin() + f.bottomMargin()) / 96 + b.length() * lineInches(largestPoints(b, doc)) + 4;
    }
    return inches;
}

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
    // The width comes first: the text is laid out once as it goes in, never
    // again at another width.
    const double widthTwips = sheet.width - frame_.left - frame_.right;
    doc_.setTextWidth(std::max(1.0, widthTwips / kTwipsPerUnit));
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
    RichTextDocument instructions;
    instructions.setDefaultFont(font);
    LoadInstructions(p.Instructions, instructions);
    cursor.insertBlock(block, plain);
    if (!instructions.isEmpty()) {
        // Tables (of old HTML instructions) go in whole, so only when even
        // one character a line could not take them past the pages that can
        // be laid out; otherwise their text does.
        if (!instructions.rootFrame()->childFrames().isEmpty() && worstHeightInches(instructions) > kMaxPrintedInches)
            instructions.setPlainText(instructions.toPlainText());
        if (instructions.rootFrame()->childFrames().isEmpty()) {
            appendInstructions(cursor, instructions);
        } else {
            const int start = cursor.position();
            cursor.insertFragment(QTextDocumentFragment(&instructions));
            // The first paragraph joins the block it is inserted into; it
            // keeps its own alignment, indents and tab stops.
            QTextCursor(doc_.findBlock(start)).setBlockFormat(instructions.begin().blockFormat());
        }
    }

    paginate(sheet.height - frame_.top - frame_.bottom);
}

void InstructionsDocument::appendInstructions(QTextCursor& cursor, const QTextDocument& instructions) {
    // The layout loses its way (for minutes) once a document runs past 2^23
    // layout units, some 7000 inches at the reference resolution. So the
    // instructions go in a paragraph at a time, each laid out as it comes,
    // and stop, saying so, past kMaxPrintedInches. A paragraph that could
    // run longer than kMaxPieceInches (thousands of characters in a large
    // font) goes in pieces that follow each other without space or indent
    // between them.
    constexpr double kMaxHeight = kMaxPrintedInches * kReferenceDpi;
    QAbstractTextDocumentLayout* layout = doc_.documentLayout();
    bool first = true;
    for (QTextBlock from = instructions.begin(); from.isValid(); from = from.next()) {
        const QString text = from.text();
        const QTextBlockFormat format = from.blockFormat();
        const int pieceChars =
            std::max(2, static_cast<int>(kMaxPieceInches / lineInches(largestPoints(from, instructions))));
        int start = 0;
        do {
            // A piece ends after a line break or a space where it can.
            int end = static_cast<int>(text.size());
            if (end - start > pieceChars) {
                end = start + pieceChars;
                for (int i = end - 1; i > start + pieceChars / 2; --i)
                    if (text[i] == QChar::LineSeparator || text[i] == QLatin1Char(' ')) {
                        end = i + 1;
                        break;
                    }
            }
            QTextBlockFormat piece = format;
            if (start > 0) piece.setTopMargin(0), piece.setTextIndent(0);
            if (end < text.size()) piece.setBottomMargin(0);
            cursor.beginEditBlock();
            if (first) {
                // The first paragraph joins the block it is inserted into;
                // it keeps its own alignment, indents and tab stops.
                cursor.setBlockFormat(piece);
                first = false;
            } else {
                cursor.insertBlock(piece, from.charFormat());
            }
            for (auto run = from.begin(); !run.atEnd(); ++run) {
                const QTextFragment f = run.fragment();
                const int runStart = f.position() - from.position(), runEnd = runStart + f.length();
                const int a = std::max(runStart, start), b = std::min(runEnd, end);
                if (a < b) cursor.insertText(text.mid(a, b - a), f.charFormat());
            }
            cursor.endEditBlock();
            start = end;
            if (layout->blockBoundingRect(cursor.block()).bottom() > kMaxHeight) {
                cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
                cursor.insertText(QStringLiteral("(The rest of the instructions is too long to print.)"));
                return;
            }
        } while (start < text.size());
    }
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
