#pragma once
// Perceptual colour difference: sRGB colours (0x00BBGGRR) to CIELAB under
// the D65 white point, and the CIEDE2000 difference between two CIELAB
// colours. Used to find the yarn of another line that looks most alike.
#include <cstdint>

namespace gemo {

struct Lab {
    double L = 0, a = 0, b = 0;
};

// A colour value below 0 counts as black, as it is drawn.
Lab LabOf(int32_t colour);

// CIEDE2000 with the parametric factors kL = kC = kH = 1.
double DeltaE2000(const Lab& x, const Lab& y);

}  // namespace gemo
