#pragma once
#include <QStringList>

namespace gemo::tool {

// `legend PATTERN OUT.rtf`: writes the pattern's legend (its information
// lines, instructions and yarn amounts) as rich text with the export window's
// own code. Returns 0, 1 when the pattern cannot be loaded or the file not
// written, 2 for usage. Messages go to standard error.
int runLegend(const QStringList& args);

}  // namespace gemo::tool
