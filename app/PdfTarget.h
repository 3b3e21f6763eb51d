#pragma once
// Without an installed printer the program prints to a PDF file, which
// behaves like a printer with a quarter-inch unprintable border on each side.

namespace gemo {

constexpr double kPdfBorderInches = 0.25;

}  // namespace gemo
