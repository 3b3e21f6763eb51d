// Writes a QTextDocument as RTF: a font table and a colour table, then each
// paragraph with its format and each run of text in a group of its own.
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <vector>

#include "RtfText.h"
#include "model/Cp1252.h"

namespace gemo {

namespace {

constexpr double kTwipsPerLayoutPixel = 15.0;

// Rounds to the nearest twip, so a margin that is only a fraction of a twip writes as 0, and the
// writer then leaves out its control word.
int twips(double layoutPixels) { return static_cast<int>(std::lround(layoutPixels * kTwipsPerLayoutPixel)); }

// The run's first named family, or the document's default family when the run names none or names
// an empty one.
QString familyOf(const QTextCharFormat& f, const QTextDocument& doc) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
    return doc.defaultFont().family();
}

// A run without a positive point size takes the default font's size. When that font is sized in
// pixels, Qt reports a point size of -1, and the run falls back to 12 points.
double pointSizeOf(const QTextCharFormat& f, const QTextDocument& doc) {
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0) return f.fontPointSize();
    const double size = doc.defaultFont().pointSizeF();
    return size > 0 ? size : 12;
}

// One character of text: ASCII as it is, the code page's characters as
// \'hh, everything else as \uN with "?" for readers without Unicode.
void appendEscaped(QByteArray& out, const QString& text) {
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // RTF's three special characters are escaped with a backslash; tabs, line breaks,
        // paragraph breaks and no-break spaces become their control words.
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n') {
            out += "\\line ";
        } else if (u == QChar::ParagraphSeparator) {
            out += "\\par ";
        } else if (u == 0x00A0) {
            out += "\\~";
        } else if (u == QChar::ObjectReplacementCharacter || u == '\r') {
            // Pictures and other objects are not kept.
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else {
            const std::string ansi = utf8ToAnsi(QString(ch).toStdString());
            if (!ch.isSurrogate() && ansi.size() == 1 && ansi[0] != '?') {
                out += "\\'" + QByteArray::number(static_cast<unsigned char>(ansi[0]), 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(static_cast<int16_t>(u)) + '?';
            }
        }
    }
}

}  // namespace

// The body is built first because writing it fills the font and colour tables, and the header that
// holds those tables is written afterwards in front of it.
QByteArray WriteRtf(const QTextDocument& doc) {
    // Tables first: every font and colour the text uses.
    QStringList fonts;
    std::vector<QColor> colours;
    // Gives each distinct RGB one entry and returns its place counting from 1, because entry 0 of
    // the colour table is the empty "auto" entry that the header writes before the first ';'.
    auto colourIndex = [&](const QColor& c) {
        for (size_t i = 0; i < colours.size(); ++i)
            if (colours[i].rgb() == c.rgb()) return static_cast<int>(i) + 1;
        colours.push_back(c);
        return static_cast<int>(colours.size());
    };
    // Returns a family's place in the font table and appends families not yet seen.
    auto fontIndex = [&](const QString& family) {
        int i = static_cast<int>(fonts.indexOf(family));
        if (i < 0) {
            fonts << family;
            i = static_cast<int>(fonts.size()) - 1;
        }
        return i;
    };
    // Registered first so that the default family is \f0, the font that \deff0 in the header
    // names.
    fontIndex(doc.defaultFont().family());

    QByteArray body;
    auto runControls = [&](const QTextCharFormat& f) {
        // \fs is in half points: a run of 11.5 points writes \fs23.
        QByteArray c = "\\f" + QByteArray::number(fontIndex(familyOf(f, doc))) + "\\fs" +
                       QByteArray::number(static_cast<int>(std::lround(pointSizeOf(f, doc) * 2)));
        // Weights from DemiBold (600) up count as bold; lighter weights write no \b.
        if (f.fontWeight() >= QFont::DemiBold) c += "\\b";
        if (f.fontItalic()) c += "\\i";
        if (f.fontUnderline()) c += "\\ul";
        if (f.fontStrikeOut()) c += "\\strike";
        if (f.foreground().style() != Qt::NoBrush) c += "\\cf" + QByteArray::number(colourIndex(f.foreground().color()));
        if (f.background().style() != Qt::NoBrush)
            c += "\\highlight" + QByteArray::number(colourIndex(f.background().color()));
        return c;
    };

    // Each block starts with \pard, so no paragraph format carries over from the one before it.
    // Only values that round to a non-zero number of twips are written.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        body += "\\pard";
        switch (bf.alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter: body += "\\qc"; break;
        case Qt::AlignRight: body += "\\qr"; break;
        case Qt::AlignJustify: body += "\\qj"; break;
        // Left alignment and any alignment not matched above are written as \ql.
        default: body += "\\ql"; break;
        }
        if (const int v = twips(bf.leftMargin())) body += "\\li" + QByteArray::number(v);
        if (const int v = twips(bf.rightMargin())) body += "\\ri" + QByteArray::number(v);
        if (const int v = twips(bf.textIndent())) body += "\\fi" + QByteArray::number(v);
        if (const int v = twips(bf.topMargin())) body += "\\sb" + QByteArray::number(v);
        if (const int v = twips(bf.bottomMargin())) body += "\\sa" + QByteArray::number(v);
        // A left tab has no type word; other types put their word before the \tx position.
        for (const QTextOption::Tab& tab : bf.tabPositions()) {
            if (tab.type == QTextOption::RightTab) body += "\\tqr";
            else if (tab.type == QTextOption::CenterTab) body += "\\tqc";
            else if (tab.type == QTextOption::DelimiterTab) body += "\\tqdec";
            body += "\\tx" + QByteArray::number(twips(tab.position));
        }
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            body += "{" + runControls(fragment.charFormat()) + " ";
            appendEscaped(body, fragment.text());
            body += "}";
            any = true;
        }
        // An empty paragraph keeps the size of its line.
        if (!any) body += "{" + runControls(block.charFormat()) + " }";
        body += "\\par\n";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        appendEscaped(out, fonts[i]);
        out += ";}";
    }
    out += "}\n";
    // The colour table is written only when a run uses a foreground or highlight, so \cf and
    // \highlight indexes always have entries to point at.
    if (!colours.empty()) {
        out += "{\\colortbl ;";
        for (const QColor& c : colours)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                   QByteArray::number(c.blue()) + ";";
        out += "}\n";
    }
    out += body;
    out += "}\n";
    return out;
}

// Blank or whitespace-only text is Empty. RTF is found from the raw bytes, and HTML by a
// case-insensitive prefix after the Windows-1252 bytes are decoded. Anything else is Plain.
InstructionsFormat InstructionsFormatOf(const std::string& stored) {
    const QByteArray bytes = QByteArray::fromStdString(stored);
    if (bytes.trimmed().isEmpty()) return InstructionsFormat::Empty;
    if (IsRtf(bytes)) return InstructionsFormat::Rtf;
    // Earlier builds kept the editor's own HTML.
    const QString text = QString::fromStdString(ansiToUtf8(stored));
    if (text.trimmed().startsWith(QLatin1String("<!DOCTYPE HTML"), Qt::CaseInsensitive) ||
        text.trimmed().startsWith(QLatin1String("<html"), Qt::CaseInsensitive))
        return InstructionsFormat::Html;
    return InstructionsFormat::Plain;
}

namespace {

// True when tables nest deeper than `limit` anywhere in the document.
bool tablesNestDeeper(const QTextFrame* root, int limit) {
    // Walks the frames depth first with its own stack. Only table frames add to the depth, so a
    // table inside an ordinary frame inside a table counts 2; with limit 4, a fifth nested table
    // returns true.
    std::vector<std::pair<const QTextFrame*, int>> open{{root, 0}};
    while (!open.empty()) {
        const auto [frame, depth] = open.back();
        open.pop_back();
        for (const QTextFrame* child : frame->childFrames()) {
            const int childDepth = depth + (qobject_cast<const QTextTable*>(child) ? 1 : 0);
            if (childDepth > limit) return true;
            open.emplace_back(child, childDepth);
        }
    }
    return false;
}

// Holds each listed length of a format within [low, high]; true when one changed.
bool holdLengths(QTextFormat& format, std::initializer_list<int> properties, double low, double high) {
    bool changed = false;
    for (const int property : properties) {
        // Unset properties stay unset, so the format's own default still applies to them.
        if (!format.hasProperty(property)) continue;
        const double value = format.doubleProperty(property);
        const double held = std::clamp(value, low, high);
        if (held != value || !std::isfinite(value)) {
            // A value of infinity or NaN is set to `low`. A finite value is set to its clamped
            // value, so 2000 with a high of 96 becomes 96.
            format.setProperty(property, std::isfinite(value) ? held : low);
            changed = true;
        }
    }
    return changed;
}

// Font sizes in half points up to kMaxFontPoints, as RTF keeps them, so text
// of nearly equal sizes shares one font.
bool holdFontSize(QTextCharFormat& format) {
    bool changed = false;
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        const double points = format.fontPointSize();
        // Rounds to the nearest half point and then clamps: 13.3 becomes 13.5, and 200 becomes 72.
        const double held = std::clamp(std::round(points * 2) / 2, 0.5, kMaxFontPoints);
        if (held != points) format.setFontPointSize(held), changed = true;
    }
    if (format.hasProperty(QTextFormat::FontPixelSize)) {
        const int pixels = format.intProperty(QTextFormat::FontPixelSize);
        // A pixel size is held to the 96 pixels that 72 points take at 96 pixels per inch.
        const int held = std::clamp(pixels, 1, static_cast<int>(kMaxFontPoints * 96 / 72));
        if (held != pixels) format.setProperty(QTextFormat::FontPixelSize, held), changed = true;
    }
    return changed;
}

// What HTML asks of the page, held to what RTF instructions may ask: font
// sizes, paragraph spacing, indents, and the spacing around tables and cells.
void holdToPage(QTextDocument& doc) {
    // The twip limits in layout pixels: 1440/15 = 96 pixels of spacing, and 2880/15 = 192 pixels
    // of indent.
    constexpr double spacing = kMaxParagraphSpacingTwips / kTwipsPerLayoutPixel;
    constexpr double indent = kMaxIndentTwips / kTwipsPerLayoutPixel;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        bool changed = holdLengths(f, {QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin}, 0, spacing);
        changed |= holdLengths(f, {QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin}, 0, indent);
        // The first-line indent may be negative (a hanging indent), so it is held to within the
        // indent limit on both sides.
        changed |= holdLengths(f, {QTextFormat::TextIndent}, -indent, indent);
        // Indent levels are multiplied by the document's indent width. With a width of 40 the
        // limit of 192 allows 4 levels (160). max(1.0, …) keeps a width of 0 from dividing by
        // zero.
        if (f.indent() * doc.indentWidth() > indent) {
            f.setIndent(static_cast<int>(indent / std::max(1.0, doc.indentWidth())));
            changed = true;
        }
        QTextCursor cursor(block);
        if (changed) cursor.setBlockFormat(f);
        QTextCharFormat blockChars = block.charFormat();
        if (holdFontSize(blockChars)) cursor.setBlockCharFormat(blockChars);
        // Each fragment whose size changed is selected across its own range and given its held
        // format; fragments that need no change are left untouched.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat chars = fragment.charFormat();
            if (!holdFontSize(chars)) continue;
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(chars);
        }
    }
    // Visits every frame, the root and nested tables alike, queuing its children before its own
    // format is held.
    std::vector<QTextFrame*> frames{doc.rootFrame()};
    while (!frames.empty()) {
        QTextFrame* frame = frames.back();
        frames.pop_back();
        for (QTextFrame* child : frame->childFrames()) frames.push_back(child);
        QTextFrameFormat f = frame->frameFormat();
        const bool changed =
            holdLengths(f, {QTextFormat::FrameBorder, QTextFormat::FrameMargin, QTextFormat::FramePadding,
                            QTextFormat::FrameTopMargin, QTextFormat::FrameBottomMargin, QTextFormat::FrameLeftMargin,
                            QTextFormat::FrameRightMargin, QTextFormat::TableCellSpacing,
                            QTextFormat::TableCellPadding},
                        0, spacing);
        if (changed) frame->setFrameFormat(f);
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                // cellAt returns the first cell of a span for every position it covers, so only
                // the position where a cell begins is processed, and each cell is held once.
                if (cell.row() != r || cell.column() != c) continue;  // a spanned cell
                QTextCharFormat cf = cell.format();
                if (holdLengths(cf, {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                                     QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding},
                                0, spacing))
                    cell.setFormat(cf);
            }
    }
}

}  // namespace

void LoadInstructions(const std::string& stored, RichTextDocument& document) {
    switch (InstructionsFormatOf(stored)) {
    // Empty instructions give an empty document, not one holding blank text.
    case InstructionsFormat::Empty: document.clear(); return;
    case InstructionsFormat::Rtf: ReadRtf(QByteArray::fromStdString(stored), document); return;
    case InstructionsFormat::Html: {
        // Read and held to the page in a document without a layout, so
        // nothing is laid out before it is.
        RichTextDocument html;
        // Shares the target's default font, so HTML sizes and families that rely on the default
        // resolve as they will in the target.
        html.setDefaultFont(document.defaultFont());
        html.setHtml(QString::fromStdString(ansiToUtf8(stored)));
        // Deeply nested tables keep only their text: the document receives the plain text, and
        // holdToPage is not run.
        if (tablesNestDeeper(html.rootFrame(), kMaxTableDepth)) {
            document.setPlainText(html.toPlainText());
            return;
        }
        holdToPage(html);
        // The held content reaches the target as HTML, so the target is filled in a single step
        // after every limit has been applied.
        document.setHtml(html.toHtml());
        return;
    }
    // Plain text is stored as Windows-1252 and is decoded to Unicode before it is set.
    case InstructionsFormat::Plain: document.setPlainText(QString::fromStdString(ansiToUtf8(stored))); return;
    }
}

std::string StoreInstructions(const QTextDocument& document) {
    // An empty document is stored as an empty string, not as an RTF header with no body, so
    // InstructionsFormatOf reads it back as Empty.
    if (document.isEmpty()) return {};
    return WriteRtf(document).toStdString();
}

}  // namespace gemo
