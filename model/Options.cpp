/*
 * One Options set and one display depth per run, built at first call.
 */
#include "model/Options.h"

namespace gemo {

Options& options() {
    static Options o;
    return o;
}

int& screenBitsPerPixel() {
    static int bits = 32;
    return bits;
}

}  // namespace gemo
