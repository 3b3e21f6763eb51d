/*
 * Formats yarn amounts as text and appends them to the instructions document to form the legend.
 * BuildLegend builds that document first, then adds an empty line, a bold "Yarn Amounts:" heading
 * and one paragraph per amount, each joining YarnAmountText and YarnKindsText. LegendRtf runs it
 * into a temporary document and writes that as RTF.
 */
#include "print/Legend.h"

#include <QTextCursor>
#include <QTextDocument>
#include <numeric>

#include "model/Cp1252.h"
#include "model/Pattern.h"
#include "print/InstructionsDocument.h"
#include "print/RtfText.h"

namespace gemo {

namespace {

// The k-th count of byKind is named by the k-th entry here.
constexpr const char* kKindNames[6] = {"tent", "reverse tent", "horizontal back", "vertical back", "Gobelin",
                                       "French knot"};

}  // namespace

QString YarnAmountText(const YarnAmount& a) {
    // Two decimals each; the singular "skein" is used only for exactly 1, so 0 reads "0 skeins".
    return QStringLiteral("%1 yd (%2 m), %3 %4")
        .arg(QString::number(a.yards, 'f', 2), QString::number(a.metres, 'f', 2), QString::number(a.skeins),
             a.skeins == 1 ? QStringLiteral("skein") : QStringLiteral("skeins"));
}

QString YarnKindsText(const YarnAmount& a) {
    QStringList parts;
    // Kinds with no stitches are left out.
    for (size_t k = 0; k < a.byKind.size(); ++k)
        if (a.byKind[k] > 0) parts << QString::number(a.byKind[k]) + QLatin1Char(' ') + QLatin1String(kKindNames[k]);
    // Stitches counted in no kind show as "other": 30 stitches with 24 tent and 3 French knot add
    // "3 other". With no stitches at all the text is empty.
    const int32_t other = a.stitches - std::accumulate(a.byKind.begin(), a.byKind.end(), 0);
    if (other > 0) parts << QString::number(other) + QStringLiteral(" other");
    return parts.join(QStringLiteral(", "));
}

void BuildLegend(Pattern& pattern, const YarnSettings& settings, double skeinYards, InstructionsDocument& document) {
    // Default sheet and settings: the legend uses the document's text, not its pages.
    document.Build(pattern, SheetSize{}, LayoutSettings{});
    const std::vector<YarnAmount> amounts = ComputeYarnAmounts(pattern, settings, skeinYards);
    // Without amounts the document stays as the instructions alone, with no heading.
    if (amounts.empty()) return;
    QTextDocument& doc = document.document();
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    // The last paragraph's format is the starting point, with alignment, margins and indent reset
    // so the yarn lines do not inherit an instruction's layout.
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(Qt::AlignLeft);
    block.setLeftMargin(0);
    block.setTextIndent(0);
    block.setRightMargin(0);
    // Names up to about 25 characters fit before the figures (tab positions
    // are in pixels of a 96 dpi screen, as the information lines give them).
    block.setTabPositions({QTextOption::Tab(2.5 * 96, QTextOption::LeftTab)});
    QTextCharFormat plain;
    plain.setFont(doc.defaultFont());
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    // The first break ends the last paragraph; the second leaves an empty line before the heading.
    cursor.insertBlock(block, plain);
    cursor.insertBlock(block, plain);
    cursor.insertText(QStringLiteral("Yarn Amounts:"), bold);
    for (const YarnAmount& a : amounts) {
        cursor.insertBlock(block, plain);
        const QString name =
            QString::fromStdString(ansiToUtf8(pattern.Pal.GetFlossShortDesc(a.palIndex)));
        // Palette index, then the short description converted from Windows-1252, as in "3. Dusty
        // Rose".
        cursor.insertText(QString::number(a.palIndex) + QStringLiteral(". ") + name, bold);
        // A full line reads "3. Dusty Rose", a tab, then "12.35 yd (11.29 m), 2 skeins; 27
        // stitches: 24 tent, 3 French knot"; the singular "stitch" is used only for one.
        cursor.insertText(QStringLiteral("\t") + YarnAmountText(a) + QStringLiteral("; ") +
                              QString::number(a.stitches) +
                              (a.stitches == 1 ? QStringLiteral(" stitch: ") : QStringLiteral(" stitches: ")) +
                              YarnKindsText(a),
                          plain);
    }
}

QByteArray LegendRtf(Pattern& pattern, const YarnSettings& settings, double skeinYards) {
    InstructionsDocument document;
    BuildLegend(pattern, settings, skeinYards, document);
    return WriteRtf(document.document());
}

}  // namespace gemo
