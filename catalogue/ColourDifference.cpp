/*
 * Converts packed 0x00BBGGRR colours to CIELAB and measures the CIEDE2000 difference between two
 * CIELAB values. LabOf linearises each channel through a precomputed table, maps the result to XYZ
 * scaled by the D65 white, and applies the CIELAB curve. DeltaE2000 then weighs the lightness,
 * chroma and hue differences, with a rotation term for blue hues.
 */
#include "catalogue/ColourDifference.h"

#include <array>
#include <cmath>
#include <numbers>

#include "model/Colour.h"

namespace gemo {

namespace {

constexpr double kPi = std::numbers::pi;

// The inverse sRGB curve scales values up to 0.04045 linearly and raises higher ones to the power
// 2.4, so 0 maps to 0 and 255 to 1.
double linearFromSrgb(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The 256 values of the curve, as computed above.
const std::array<double, 256>& linearTable() {
    // The table is built once, on first use, so each conversion takes three lookups instead of
    // three powers.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int c = 0; c < 256; ++c) t[c] = linearFromSrgb(c);
        return t;
    }();
    return table;
}

// Below 216/24389 a linear segment replaces the cube root, and the two meet at that point. An
// input of 0 gives 16/116, which makes L exactly 0 for black.
double labCurve(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

double degrees(double radians) { return radians * 180.0 / kPi; }
double radians(double degrees) { return degrees * kPi / 180.0; }

// Hue angle in degrees 0..360; 0 for a colour without chroma.
double hueAngle(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360.0 : h;
}

}  // namespace

Lab LabOf(int32_t colour) {
    if (colour < 0) colour = 0;
    const auto& linear = linearTable();
    const double r = linear[RedOf(colour)];
    const double g = linear[GreenOf(colour)];
    const double b = linear[BlueOf(colour)];
    // sRGB primaries to XYZ, then relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / 1.0;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labCurve(x), fy = labCurve(y), fz = labCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE2000(const Lab& x, const Lab& y) {
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean = (c1 + c2) / 2.0;
    const double c7 = std::pow(cMean, 7);
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
    const double hp1 = hueAngle(x.b, a1), hp2 = hueAngle(y.b, a2);

    const double dL = y.L - x.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    // With either chroma zero the hue difference stays 0. Otherwise it is taken the short way
    // round: hues 350 and 10 give -340, corrected to 20.
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2.0));

    const double lMean = (x.L + y.L) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    double hMean = hp1 + hp2;
    // The mean hue wraps the same way: 350 and 10 differ by more than 180 and sum to 360, so the
    // mean is 0, not 180. When a chroma is zero its hue is 0, so the plain sum is the other
    // colour's hue.
    if (cp1 * cp2 != 0) {
        if (std::fabs(hp1 - hp2) <= 180) hMean /= 2.0;
        else if (hp1 + hp2 < 360) hMean = (hp1 + hp2 + 360) / 2.0;
        else hMean = (hp1 + hp2 - 360) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    const double tl = dL / sl, tc = dC / sc, th = dH / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

}  // namespace gemo
