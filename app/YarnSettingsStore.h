#pragma once
// The yarn-amount settings in the settings store, section "Yarn Amounts":
// tail, waste, strand and knot allowances and a skein length per yarn line.
// Missing, unreadable or out-of-range values give the built-in defaults.
#include <QString>

#include "model/YarnAmounts.h"

namespace gemo {

YarnSettings LoadYarnSettings();
void SaveYarnSettings(const YarnSettings& settings);

// Yards in one skein of the named yarn line (its whole name or a palette's
// 10-character description of it); when none was set, the line's usual skein
// (SkeinOfLine).
double LoadSkeinYards(const QString& yarnLine);
void SaveSkeinYards(const QString& yarnLine, double yards);

}  // namespace gemo
