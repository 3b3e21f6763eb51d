// Writes a QTextDocument as RTF: a font table and a colour table, then each
// paragraph with its format and each run of text in a group of its own.
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <vector>

#include "RtfText.h"
#include "model/Cp1252.h"

namespace gemo {

namespace {

constexpr double kTwipsPerLayoutPixel = 15.0;

int twips(double layoutPixels) { return static_cast<int>(std::lround(layoutPixels * kTwipsPerLayoutPixel)); }

QString familyOf(const QTextCharFormat& f, const QTextDocument& doc) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
    return doc.defaultFont().family();
}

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

QByteArray WriteRtf(const QTextDocument& doc) {
    // Tables first: every font and colour the text uses.
    QStringList fonts;
    std::vector<QColor> colours;
    auto colourIndex = [&](const QColor& c) {
        for (size_t i = 0; i < colours.size(); ++i)
            if (colours[i].rgb() == c.rgb()) return static_cast<int>(i) + 1;
        colours.push_back(c);
        return static_cast<int>(colours.size());
    };
    auto fontIndex = [&](const QString& family) {
        int i = static_cast<int>(fonts.indexOf(family));
        if (i < 0) {
            fonts << family;
            i = static_cast<int>(fonts.size()) - 1;
        }
        return i;
    };
    fontIndex(doc.defaultFont().family());

    QByteArray body;
    auto runControls = [&](const QTextCharFormat& f) {
        QByteArray c = "\\f" + QByteArray::number(fontIndex(familyOf(f, doc))) + "\\fs" +
                       QByteArray::number(static_cast<int>(std::lround(pointSizeOf(f, doc) * 2)));
        if (f.fontWeight() >= QFont::DemiBold) c += "\\b";
        if (f.fontItalic()) c += "\\i";
        if (f.fontUnderline()) c += "\\ul";
        if (f.fontStrikeOut()) c += "\\strike";
        if (f.foreground().style() != Qt::NoBrush) c += "\\cf" + QByteArray::number(colourIndex(f.foreground().color()));
        if (f.background().style() != Qt::NoBrush)
            c += "\\highlight" + QByteArray::number(colourIndex(f.background().color()));
        return c;
    };

    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        body += "\\pard";
        switch (bf.alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter: body += "\\qc"; break;
        case Qt::AlignRight: body += "\\qr"; break;
        case Qt::AlignJustify: body += "\\qj"; break;
        default: body += "\\ql"; break;
        }
        if (const int v = twips(bf.leftMargin())) body += "\\li" + QByteArray::number(v);
        if (const int v = twips(bf.rightMargin())) body += "\\ri" + QByteArray::number(v);
        if (const int v = twips(bf.textIndent())) body += "\\fi" + QByteArray::number(v);
        if (const int v = twips(bf.topMargin())) body += "\\sb" + QByteArray::number(v);
        if (const int v = twips(bf.bottomMargin())) body += "\\sa" + QByteArray::number(v);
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

void LoadInstructions(const std::string& stored, QTextDocument& document) {
    switch (InstructionsFormatOf(stored)) {
    case InstructionsFormat::Empty: document.clear(); return;
    case InstructionsFormat::Rtf: ReadRtf(QByteArray::fromStdString(stored), document); return;
    case InstructionsFormat::Html: document.setHtml(QString::fromStdString(ansiToUtf8(stored))); return;
    case InstructionsFormat::Plain: document.setPlainText(QString::fromStdString(ansiToUtf8(stored))); return;
    }
}

std::string StoreInstructions(const QTextDocument& document) {
    if (document.isEmpty()) return {};
    return WriteRtf(document).toStdString();
}

}  // namespace gemo
