#pragma once
#include <QStringList>

namespace gemo::tool {

// `print [--gspi N | --fit] [--gray | --no-stitches] [--cut-lines]
// [--instructions] [--paper a4|letter] PATTERN OUT.pdf`: prints every page of
// the pattern (and its instructions pages) into a PDF file with the
// program's own page renderer. Needs a QGuiApplication (offscreen is fine).
// Returns 0, 1 on failure (the message on standard error), 2 for usage.
int runPrint(const QStringList& args);

}  // namespace gemo::tool
