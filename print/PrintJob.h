#pragma once
// The print job: what is printed and which page is being rendered. The print
// dialog fills it for a print or preview, the viewer for its one page; the
// page renderer reads it.
#include <cstdint>
#include <optional>

#include "grid/DrawTarget.h"

namespace gemo {

class Pattern;

struct PrintJob {
    // The open pattern, or the edit box's selection when only that is printed.
    const Pattern* printPattern = nullptr;
    // The selected rectangle of the open pattern when the selection is
    // printed: its grid is numbered as in the full pattern.
    std::optional<SquareRect> selection;
    int16_t FirstPrintPage = 1;
    int16_t LastPatternPage = 1;   // a page number above it is an instructions page
    int16_t CurrentPrintPage = 1;
    bool PrintCancelled = false;
    int16_t InstructionsPageCount = 0;
    bool PreviewMode = false;
};

PrintJob& printJob();

}  // namespace gemo
