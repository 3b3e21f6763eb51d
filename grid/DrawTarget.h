#pragma once
// Which surface a shared drawing procedure serves, and how that surface
// measures. The target decides the scale; the device decides the twips-per-
// pixel ratios and, on paper, the square size.
#include <cstdint>

namespace gemo {

enum class DrawTarget : uint8_t { Screen = 0, Printer = 1, Export = 2, CustomStitchEditor = 3 };

struct DeviceInfo {
    double tppX = 15;  // twips per pixel
    double tppY = 15;
    bool isPrinter = false;  // the physical printer (not the print preview)
    DrawTarget target = DrawTarget::Screen;
};

// A rectangle of squares, inclusive. All zeros means "nothing".
struct SquareRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool isZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool operator==(const SquareRect&) const = default;
};

// A rectangle in device pixels, inclusive; left -1 means "none".
struct PixelRect {
    int32_t left = -1, top = 0, right = 0, bottom = 0;
    bool isSet() const { return left != -1; }
};

}  // namespace gemo
