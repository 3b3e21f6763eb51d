#pragma once
// The yarn-amount settings in the settings store, section "Yarn Amounts":
// tail, waste, strand and knot allowances and a skein length per yarn line.
// Missing, unreadable or out-of-range values give the built-in defaults.
#include <QString>

#include "model/YarnAmounts.h"

namespace gemo {

YarnSettings LoadYarnSettings();
void SaveYarnSettings(const YarnSettings& settings);

// Yards in one skein of the named yarn line; the default for its kind when
// none was set.
double LoadSkeinYards(const QString& yarnLine);
void SaveSkeinYards(const QString& yarnLine, double yards);

}  // namespace gemo
