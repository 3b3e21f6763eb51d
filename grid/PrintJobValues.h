#pragma once
// The part of the print job that the shared drawing procedures read while
// they draw for the printer target. The print job sets it page by page.
#include "grid/DrawTarget.h"

namespace gemo {

struct PrintJobValues {
    // The squares of the page being rendered, in device pixels; left -1
    // when no page is being rendered.
    PixelRect PageClipRect;
};

PrintJobValues& printJobValues();

}  // namespace gemo
