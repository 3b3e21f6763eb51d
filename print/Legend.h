#pragma once
// The pattern's legend: the instructions document followed by the yarn each
// colour takes, as the export window and `gemo2-tool legend` write it.
#include <QByteArray>
#include <QString>
#include <vector>

#include "model/YarnAmounts.h"

class QTextDocument;

namespace gemo {

class InstructionsDocument;
class Pattern;

// One line of yarn amounts as the legend, the yarn window and the tool show
// it: "12.35 yd (11.29 m), 2 skeins".
QString YarnAmountText(const YarnAmount& amount);

// The stitch kinds of an amount: "24 tent, 3 French knot".
QString YarnKindsText(const YarnAmount& amount);

// Builds the legend of the open pattern into `document`: the information
// lines, the pattern's instructions and a "Yarn Amounts" section.
void BuildLegend(Pattern& pattern, const YarnSettings& settings, double skeinYards,
                 InstructionsDocument& document);

// The legend as RTF.
QByteArray LegendRtf(Pattern& pattern, const YarnSettings& settings, double skeinYards);

}  // namespace gemo
