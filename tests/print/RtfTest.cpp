// The RTF reader and writer: round trips of what the instructions editor
// makes, and RTF as word processors write it.
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include "print/RtfText.h"
#include "support/BaitPicture.h"

namespace {

// One fragment of a block reduced to the character properties the tests compare; two blocks match
// when their lists of runs match field by field.
struct Run {
    QString text;
    QString family;
    double size = 0;
    bool bold = false, italic = false, underline = false;
    QColor colour;  // invalid: automatic
};

// Walks the block's fragments in order, and Qt starts a new fragment at each change of character
// format, so a property lost or added on reading splits or merges runs and shows as a different
// run count.
std::vector<Run> runsOf(const QTextBlock& block) {
    std::vector<Run> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        const QStringList families = f.fontFamilies().toStringList();
        // The family is the first of the font families, or empty when none is set; bold is any
        // weight of QFont::Bold or heavier; a foreground with no brush becomes an invalid colour,
        // so unset and automatic colours compare equal.
        runs.push_back({it.fragment().text(), families.isEmpty() ? QString() : families.first(), f.fontPointSize(),
                        f.fontWeight() >= QFont::Bold, f.fontItalic(), f.fontUnderline(),
                        f.foreground().style() == Qt::NoBrush ? QColor() : f.foreground().color()});
    }
    return runs;
}

// Every block in document order, empty ones included, so a dropped empty paragraph shows as a
// count mismatch.
std::vector<QTextBlock> blocksOf(const QTextDocument& doc) {
    std::vector<QTextBlock> blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) blocks.push_back(b);
    return blocks;
}

// The foreground is set only for a valid colour, so the default leaves it unset and runsOf reads
// it back as automatic.
QTextCharFormat format(const QString& family, double size, bool bold = false, bool italic = false,
                       bool underline = false, QColor colour = {}) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    if (colour.isValid()) f.setForeground(colour);
    return f;
}

// QByteArray built from a C string stops at the first NUL byte.
void read(const char* rtf, QTextDocument& doc) { gemo::ReadRtf(QByteArray(rtf), doc); }

// Builds a document with every horizontal alignment, left and right tab stops, colours, underline,
// characters RTF must escape and text beyond ASCII, then writes it, reads it back and compares
// block by block and run by run.
TEST(RtfTest, WhatTheEditorMakesComesBackAsItWas) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    c.insertText("Heading", format("DejaVu Serif", 18, true));
    QTextBlockFormat tabbed;
    tabbed.setAlignment(Qt::AlignLeft);
    // Tab positions are in layout pixels at 96 dpi: 96 px is one inch, 1440 twips, and 288 px is
    // 4320 twips.
    tabbed.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab), QTextOption::Tab(288, QTextOption::RightTab)});
    c.insertBlock(tabbed);
    c.insertText("Red\t", format("DejaVu Sans", 10, false, false, false, QColor(200, 0, 0)));
    // Braces and the backslash are RTF syntax, so they must be escaped when written and unescaped
    // when read.
    c.insertText("italic {braces} \\ back", format("DejaVu Sans", 10, false, true, true));
    c.insertBlock(tabbed);  // an empty paragraph stays
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right);
    // Accented, currency, dash and CJK characters, an emoji held as a UTF-16 surrogate pair, and a
    // line separator must all pass through the ASCII-only RTF checked below and come back as the
    // same UTF-16 text.
    c.insertText(QString::fromUtf8("caf\u00e9 \u20ac5 \u2014 \u4f60\u597d \U0001F600 a\u2028b"), format("DejaVu Sans", 12));
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    c.insertBlock(justified);
    c.insertText("Blue bold", format("DejaVu Sans", 8, true, false, false, QColor(0, 0, 255)));

    const QByteArray rtf = gemo::WriteRtf(doc);
    // Every byte must be below 0x80, so all non-ASCII text has to be written as escapes.
    for (char ch : rtf) ASSERT_TRUE(static_cast<unsigned char>(ch) < 0x80) << "RTF is ASCII";
    QTextDocument back;
    gemo::ReadRtf(rtf, back);

    const auto a = blocksOf(doc), b = blocksOf(back);
    ASSERT_EQ(a.size(), b.size()) << rtf.constData();
    for (size_t i = 0; i < a.size(); ++i) {
        // Only the horizontal bits of the alignment are compared; any vertical flags are masked
        // off.
        EXPECT_EQ(a[i].blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  b[i].blockFormat().alignment() & Qt::AlignHorizontal_Mask)
            << i;
        const auto ta = a[i].blockFormat().tabPositions(), tb = b[i].blockFormat().tabPositions();
        ASSERT_EQ(ta.size(), tb.size()) << i;
        for (qsizetype t = 0; t < ta.size(); ++t) {
            EXPECT_DOUBLE_EQ(ta[t].position, tb[t].position);
            EXPECT_EQ(ta[t].type, tb[t].type);
        }
        // The RTF is printed on a mismatch, since the written text shows which run went wrong.
        const auto ra = runsOf(a[i]), rb = runsOf(b[i]);
        ASSERT_EQ(ra.size(), rb.size()) << i << " " << rtf.constData();
        for (size_t r = 0; r < ra.size(); ++r) {
            EXPECT_EQ(ra[r].text, rb[r].text);
            EXPECT_EQ(ra[r].family, rb[r].family);
            EXPECT_DOUBLE_EQ(ra[r].size, rb[r].size);
            EXPECT_EQ(ra[r].bold, rb[r].bold);
            EXPECT_EQ(ra[r].italic, rb[r].italic);
            EXPECT_EQ(ra[r].underline, rb[r].underline);
            EXPECT_EQ(ra[r].colour, rb[r].colour) << ra[r].text.toStdString();
        }
    }
    // Written again, the text is the same RTF.
    EXPECT_EQ(gemo::WriteRtf(back).toStdString(), rtf.toStdString());
}

// In this RTF \fs counts half points and colour table entry 0 is empty, so \fs32 is 16 pt, \fs22
// is 11 pt, \cf1 is red, \cf2 blue and \cf0 automatic.
TEST(RtfTest, ReadsWhatASimpleWordProcessorWrites) {
    QTextDocument doc;
    read("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
         "{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
         "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
         "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
         "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f0\\fs32\\lang9 Heading\\b0\\par\r\n"
         "\\pard\\sa200\\sl276\\slmult1\\cf1\\fs22 Red \\cf2\\i blue italic\\cf0\\i0  and \\ul under\\ulnone\\par\r\n"
         "\\f1 Tab\\tab here \\u8364?\\'e9\\par\r\n}\r\n",
         doc);
    const auto blocks = blocksOf(doc);
    ASSERT_EQ(blocks.size(), 3u) << doc.toPlainText().toStdString();
    EXPECT_EQ(blocks[0].blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const auto heading = runsOf(blocks[0]);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0].text, "Heading");
    EXPECT_EQ(heading[0].family, "Calibri");
    EXPECT_DOUBLE_EQ(heading[0].size, 16);
    EXPECT_TRUE(heading[0].bold);

    const auto second = runsOf(blocks[1]);
    // The four runs are "Red ", "blue italic", " and " and "under"; in "\i0  and" the first space
    // only ends the control word, so the third run starts with one space.
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0].text, "Red ");
    EXPECT_EQ(second[0].colour, QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(second[0].size, 11);
    EXPECT_FALSE(second[0].bold);
    EXPECT_EQ(second[1].text, "blue italic");
    EXPECT_EQ(second[1].colour, QColor(0, 0, 255));
    EXPECT_TRUE(second[1].italic);
    EXPECT_EQ(second[2].text, " and ");
    // \cf0 selects the empty first entry of the colour table, read as no colour.
    EXPECT_FALSE(second[2].colour.isValid());
    EXPECT_EQ(second[3].text, "under");
    EXPECT_TRUE(second[3].underline);
    // \u with its one-character fallback, and a code-page escape.
    EXPECT_EQ(blocks[2].text(), QString::fromUtf8("Tab\there \u20ac\u00e9"));
    // The third paragraph has no \pard, and character properties carry over \par, so only \f1
    // changes and the font becomes Arial.
    EXPECT_EQ(runsOf(blocks[2])[0].family, "Arial");
}

// Font, colour and style tables, info, bookmarks, pictures and unknown \* destinations are
// dropped, while closing a group restores the formatting in force before it opened.
TEST(RtfTest, SkipsDestinationsPicturesAndKeepsNestedGroups) {
    QTextDocument doc;
    read("{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2"
         "{\\*\\panose 02020603050405020304}Times New Roman;}}\n"
         "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;}\n"
         "{\\stylesheet{\\ql \\li0\\ri0 Normal;}{\\*\\cs10 \\additive Default Paragraph Font;}}\n"
         "{\\*\\rsidtbl \\rsid123}{\\info{\\title Secret}{\\author Someone}}\n"
         "\\pard\\plain \\ql\\tx1440\\tqr\\tx4320 \\f0\\fs24 {\\b Bold {\\i nested}} plain\\tab{\\cf2 green}\\par\n"
         "\\pard\\plain \\f0\\fs24 {\\*\\bkmkstart x}Before{\\pict\\wmetafile8\\picw100\\pich100 0a0b{\\*\\blipuid 12}0c}"
         "{\\*\\unknowndest hidden}After\\par\n"
         "\\pard\\plain \\f0 {\\uc2\\u20320\\'c4\\'e3}x\\bin3 {}\\\\par\n"
         "}",
         doc);
    const auto blocks = blocksOf(doc);
    ASSERT_EQ(blocks.size(), 3u) << doc.toPlainText().toStdString();
    // "{\b Bold {\i nested}} plain": the inner closing brace ends italic, the outer one ends bold,
    // giving runs "Bold ", "nested", " plain\t" and "green".
    EXPECT_EQ(blocks[0].text(), "Bold nested plain\tgreen");
    const auto runs = runsOf(blocks[0]);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FALSE(runs[0].italic);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_TRUE(runs[1].italic);
    EXPECT_FALSE(runs[2].bold);
    EXPECT_EQ(runs[2].family, "Times New Roman");
    EXPECT_EQ(runs[3].colour, QColor(0, 128, 0));
    const auto tabs = blocks[0].blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    // \tx1440 is 1440 twips, one inch, so 96 layout pixels; \tqr before \tx4320 makes the second
    // stop a right tab.
    EXPECT_DOUBLE_EQ(tabs[0].position, 96);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    // Neither the picture's hex data nor its nested blipuid group nor the unknown destination
    // leaves any text between the two words.
    EXPECT_EQ(blocks[1].text(), "BeforeAfter");
    // \uc2: the two bytes after \u20320 are its fallback; \bin bytes are data.
    EXPECT_EQ(blocks[2].text(), QString::fromUtf8("\u4f60x"));
}

// Stored text is told apart as empty, RTF (even after leading spaces), HTML or plain; plain text
// keeps "<b>" literally, and its lone byte 0xE9, not valid UTF-8, comes back as é.
TEST(RtfTest, StoredInstructionsReadByTheirFormat) {
    struct Case {
        const char* stored;
        gemo::InstructionsFormat format;
        const char* text;
    };
    const Case cases[] = {
        {"", gemo::InstructionsFormat::Empty, ""},
        {"  {\\rtf1\\ansi Stitch {\\b first}.\\par}", gemo::InstructionsFormat::Rtf, "Stitch first."},
        {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">\n<html><body><p>Old <b>HTML</b></p></body></html>",
         gemo::InstructionsFormat::Html, "Old HTML"},
        {"Plain <b> text\r\nwith caf\xe9", gemo::InstructionsFormat::Plain, "Plain <b> text\nwith caf\u00e9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gemo::InstructionsFormatOf(c.stored), c.format) << c.stored;
        gemo::RichTextDocument doc;
        gemo::LoadInstructions(c.stored, doc);
        // Carriage returns are removed before comparing, so the test does not depend on how a line
        // break is held in the document.
        EXPECT_EQ(doc.toPlainText().remove('\r'), QString::fromUtf8(c.text)) << c.stored;
    }
    // An empty document is stored as the empty string, which reads back as the Empty format.
    QTextDocument empty;
    EXPECT_EQ(gemo::StoreInstructions(empty), "");
}

// How deep tables nest in a document.
int tableDepth(const QTextFrame* frame) {
    // Only child frames that are tables add a level; other frames pass their tables' depth
    // through, so a table inside a plain frame inside a table counts 2.
    int deepest = 0;
    for (const QTextFrame* child : frame->childFrames())
        deepest = std::max(deepest, tableDepth(child) + (qobject_cast<const QTextTable*>(child) ? 1 : 0));
    return deepest;
}

// Instructions come from pattern files of any origin: what they ask of the
// page is held to what a page can show, and their nesting is bounded.
TEST(RtfTest, OutsizedFormatsAreHeldToWhatAPageShows) {
    struct Case {
        const char* what;
        std::string stored;
        double before, after, left, right, indent, points;  // layout pixels (96 dpi), points
    };
    const std::string huge = "9999px";
    // Within limits, twips become pixels at 96 per 1440: \sb300 is 20, \sa150 10, \li720 48,
    // \ri360 24, \fi-360 -24, and \fs100 is 50 pt; outsized values stop at 96 px before and after,
    // 192 px at the sides, -192 indent and 72 pt.
    const Case cases[] = {
        {"RTF", "{\\rtf1\\ansi\\pard\\sb999999\\sa999999\\li99999\\ri99999\\fi-99999\\fs3276 x\\par}", 96, 96,
         192, 192, -192, 72},
        {"RTF within limits", "{\\rtf1\\ansi\\pard\\sb300\\sa150\\li720\\ri360\\fi-360\\fs100 x\\par}", 20, 10,
         48, 24, -24, 50},
        {"HTML", "<html><body><p style=\"margin-top:" + huge + "; margin-bottom:" + huge + "; margin-left:" + huge +
                     "; margin-right:" + huge + "; text-indent:-" + huge + "; font-size:900pt\">x</p></body></html>",
         96, 96, 192, 192, -192, 72},
        // Sizes are kept in half points, as RTF keeps them, so text in
        // nearly equal sizes shares one font.
        {"HTML size", "<html><body><p style=\"margin:0; font-size:10.3pt\">x</p></body></html>", 0, 0, 0, 0, 0,
         10.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gemo::RichTextDocument doc;
        gemo::LoadInstructions(c.stored, doc);
        const QTextBlock block = doc.begin();
        ASSERT_EQ(block.text(), "x");
        const QTextBlockFormat f = block.blockFormat();
        EXPECT_DOUBLE_EQ(f.topMargin(), c.before);
        EXPECT_DOUBLE_EQ(f.bottomMargin(), c.after);
        EXPECT_DOUBLE_EQ(f.leftMargin(), c.left);
        EXPECT_DOUBLE_EQ(f.rightMargin(), c.right);
        EXPECT_DOUBLE_EQ(f.textIndent(), c.indent);
        EXPECT_DOUBLE_EQ(block.begin().fragment().charFormat().fontPointSize(), c.points);
    }

    // Groups nested thousands deep, each adding a tab stop, and tables
    // nested a hundred deep: the words stay, the nesting does not.
    std::string groups = "{\\rtf1\\ansi ";
    // Each of 5000 nested groups sets a tab stop 15 twips further on; 5000 closing braces end them
    // and a last one ends \rtf1.
    for (int i = 0; i < 5000; ++i) groups += "{\\tx" + std::to_string(15 * (i + 1)) + " ";
    groups += "deep\\par" + std::string(5000, '}') + "}";
    gemo::RichTextDocument doc;
    gemo::LoadInstructions(groups, doc);
    EXPECT_EQ(doc.toPlainText(), "deep");
    // However deep the groups, the stops kept never exceed kMaxTabStops.
    EXPECT_LE(doc.begin().blockFormat().tabPositions().size(), gemo::kMaxTabStops);

    std::string tables = "<html><body>";
    // A hundred tables, each opened inside the previous table's cell and all closed after the
    // innermost text.
    for (int i = 0; i < 100; ++i) tables += "<table><tr><td>cell" + std::to_string(i) + " ";
    tables += "deep";
    for (int i = 0; i < 100; ++i) tables += "</td></tr></table>";
    gemo::LoadInstructions(tables + "</body></html>", doc);
    EXPECT_LE(tableDepth(doc.rootFrame()), gemo::kMaxTableDepth);
    EXPECT_TRUE(doc.toPlainText().contains("cell0")) << doc.toPlainText().toStdString();
    // Text past the depth limit is kept, with the innermost cell still followed by its own words.
    EXPECT_TRUE(doc.toPlainText().contains("cell99 deep"));
}

// Old HTML instructions name pictures and backgrounds by file: none is read,
// so no file's content reaches the page and a device file is never opened.
TEST(RtfTest, InstructionsLoadNoPictures) {
    QTemporaryDir dir;
    // The picture is written to a temporary folder and named by the page background, an image and
    // a table background below.
    const QString picture = testsupport::writeBaitPicture(dir, QStringLiteral("red.png"));
    ASSERT_FALSE(picture.isEmpty());
    const QString html = "<html><body background=\"" + picture + "\"><p>a<img src=\"" + picture +
                         "\">b</p><table background=\"" + picture + "\"><tr><td>c</td></tr></table></body></html>";
    gemo::RichTextDocument doc;
    gemo::LoadInstructions(html.toStdString(), doc);
    // A fixed text width lets the document lay itself out so its height can be measured; any
    // picture placed would add to it.
    doc.setTextWidth(700);
    EXPECT_LT(doc.size().height(), 200);
    QImage page(700, 700, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    doc.drawContents(&painter);
    painter.end();
    // Every pure red pixel on the painted page is counted, and none may appear.
    int redPixels = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) redPixels += page.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_EQ(redPixels, 0);
}

}  // namespace
