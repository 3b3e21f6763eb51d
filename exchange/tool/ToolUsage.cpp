/*
 * Prints the usage of all the tool's commands as one block of text. When asked for, it goes to
 * stdout with status 0. Otherwise it goes to stderr with status 2, the same status the commands
 * return for wrong arguments.
 */
#include "ToolUsage.h"

#include <iostream>

namespace gemo::tool {

int printUsage(bool asked) {
    (asked ? std::cout : std::cerr)
        << "usage: gemo2-tool info [--json] FILE\n"
           "       gemo2-tool render [--zoom N] [--gray] [--no-grid] [--cut-lines] [--area L,T,R,B]"
           " [--size N] PATTERN OUT.png|OUT.bmp\n"
           "       gemo2-tool cutlines PATTERN OUT.GMP\n"
           "       gemo2-tool match-palette [--catalogue FILE] --family N PATTERN OUT.GMP\n"
           "       gemo2-tool print [--gspi N | --fit] [--gray | --no-stitches | --symbols] [--cut-lines] [--instructions] [--detailed-key]"
           " [--paper a4|letter] PATTERN OUT.pdf\n"
           "       gemo2-tool import [--catalogue FILE] (--family N | --palette FILE) [--max-colors M]"
           " (--stitches WxH | --size W,H --units in|cm) [--mesh M] [--no-smooth] [--perceptual]"
           " [--despeckle] [--dither] PICTURE OUT.GMP\n"
           "       gemo2-tool legend PATTERN OUT.rtf\n"
           "       gemo2-tool convert IN.GMP OUT.oxs | IN.oxs OUT.GMP\n";
    // The status follows the same flag that chose the stream, so --help exits with 0 and a bad
    // command line exits with 2.
    return asked ? 0 : 2;
}

}  // namespace gemo::tool
