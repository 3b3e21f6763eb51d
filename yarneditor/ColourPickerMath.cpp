/*
 * Maps field and bar positions to colours and back. baseColour sweeps two components through each
 * third of the hues and pulls all three towards 127 by grayness, shadeOf takes that colour towards
 * white or black, and positionOf recovers the percentages from a colour. The rest convert between
 * pixels and percents.
 */
#include "yarneditor/ColourPickerMath.h"

#include <algorithm>

#include "model/Rounding.h"

namespace gemo::picker {

namespace {

constexpr double kSectorWidth = 33.3334;
constexpr double kSecondSector = 33.3334;
constexpr double kThirdSector = 66.6667;

int rounded(double v) { return static_cast<int>(roundHalfEven(v)); }

// Within a third of the hues one component (`lead`) falls from full while the
// next rises to full; the remaining one stays 0.
void sweep(double offset, int& lead, int& next) {
    // d is the offset as a percent of the sector. Up to 50 the next component climbs, and after
    // that the lead one falls. Hue 10 gives d = 30, so lead is 255 and next is 153.
    const int d = rounded(offset / kSectorWidth * 100);
    if (d > 50) {
        lead = rounded((200 - 2 * d) / 100.0 * 255);
        next = 255;
    } else {
        lead = 255;
        next = rounded(2 * d / 100.0 * 255);
    }
}

// Grayness 100 gives 127 for any component, and 255 at grayness 50 gives 191.
int towardsGray(int x, double grayness) { return rounded(x - (x - 127) * grayness / 100); }

}  // namespace

double percentAlong(double pos, double extent) {
    // A zero or negative extent gives 0 instead of a division by zero.
    if (extent <= 0) return 0;
    return std::clamp(pos / extent * 100, 0.0, 100.0);
}

int lightnessAt(double y, double barHeight) {
    if (barHeight <= 0) return 0;
    return std::clamp(rounded(y / barHeight * 100), 0, 100);
}

Rgb baseColour(double hue, double grayness) {
    Rgb c;
    // Red to green below the second sector, green to blue below the third, then blue back to red.
    if (hue < kSecondSector) {
        sweep(hue, c.r, c.g);
    } else if (hue < kThirdSector) {
        sweep(hue - kSecondSector, c.g, c.b);
    } else {
        sweep(hue - kThirdSector, c.b, c.r);
    }
    c.r = towardsGray(c.r, grayness);
    c.g = towardsGray(c.g, grayness);
    c.b = towardsGray(c.b, grayness);
    return c;
}

int shade(int x, int lightness) {
    // Lightness 50 leaves a component as it is in both branches, 100 gives 0 and 0 gives 255. A
    // component of 200 at lightness 75 becomes 100.
    if (lightness >= 50) return rounded(x - x * (2.0 * lightness - 100) / 100);
    return rounded(255 - (255.0 - x) * 2 * lightness / 100);
}

Rgb shadeOf(const Rgb& base, int lightness) {
    return {shade(base.r, lightness), shade(base.g, lightness), shade(base.b, lightness)};
}

Position positionOf(const Rgb& c) {
    const int r = c.r, g = c.g, b = c.b;
    int sector = 0;
    double fraction = 0;
    int high = 0, low = 0;
    if (b <= g && b <= r) {  // blue is the smallest
        low = b;
        if (r - b >= g - b) {
            sector = 0, high = r;
            fraction = r == b ? 0 : double(g - b) / (r - b);
        } else {
            sector = 1, high = g;
            fraction = g == b ? 0 : (255.0 - r) / 255;
        }
    } else if (b < r || g < r) {  // green is the smallest
        low = g;
        if (b - g < r - g) {
            sector = 5, high = r;
            fraction = r == g ? 0 : (255.0 - b) / 255;
        } else {
            sector = 4, high = b;
            fraction = b == g ? 0 : double(r - g) / (b - g);
        }
    } else {  // red is the smallest
        low = r;
        if (g - r < b - r) {
            sector = 3, high = b;
            fraction = b == r ? 0 : (255.0 - g) / 255;
        } else {
            sector = 2, high = g;
            fraction = r == g ? 0 : double(b - r) / (g - r);
        }
    }

    Position p;
    // Each of the six sectors is a sixth of the hue range. Pure red (255, 0, 0) lands in sector 0
    // with fraction 0, so it gets hue 0, mid 128, grayness 0 and lightness 50.
    p.hue = rounded(100 * (0.16666667 * sector + fraction / 6));
    const int mid = rounded(high - (high - low) * 0.5);
    double grayness = 100;
    if (mid != 0) {
        if (low < 255 - high)
            grayness = double(low) / mid * 100;
        else if (mid != 255)
            grayness = 100 - double(high - mid) / (255 - mid) * 100;
    }
    p.grayness = rounded(grayness);
    p.lightness = rounded(100 - (high + low) / 510.0 * 100);
    return p;
}

int pixelOf(double percent, int extent) { return rounded(percent * extent / 100); }

int bandTop(int lightness, int barHeight) { return rounded(barHeight * lightness / 100.0); }

int bandHeight(int barHeight) { return rounded(barHeight / 100.0 * kBandStep); }

}  // namespace gemo::picker
