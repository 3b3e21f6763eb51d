#pragma once
// The colour picker's arithmetic. The colour field runs through the hues from
// left to right (red, green, blue, back to red) and fades to gray towards the
// bottom; the brightness bar runs from white (0) through the field's colour
// (50) to black (100). Plain C++, so the rules can be checked in tables.

namespace gemo::picker {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Where a colour stands: hue and grayness across and down the field, and the
// lightness on the bar, each in percent.
struct Position {
    int hue = 0, grayness = 0, lightness = 0;
    bool operator==(const Position&) const = default;
};

// Percent of `pos` along `extent`, clamped to 0..100 and not rounded.
double percentAlong(double pos, double extent);
// The lightness of a position on the bar: percent, rounded, clamped.
int lightnessAt(double y, double barHeight);

// The colour of the field at hue H and grayness S (percent).
Rgb baseColour(double hue, double grayness);
// One component taken towards white (L < 50) or black (L > 50).
int shade(int component, int lightness);
Rgb shadeOf(const Rgb& base, int lightness);

// The field and bar position that shows a colour again.
Position positionOf(const Rgb& colour);

// The pixel of a percent position in a field of `extent` pixels.
int pixelOf(double percent, int extent);

// The bar is painted in 51 bands, for L = 0, 2, ..., 100.
inline constexpr int kBandStep = 2;
int bandTop(int lightness, int barHeight);
int bandHeight(int barHeight);

}  // namespace gemo::picker
