/*
 * Holds one PrintJobValues for the program, made on first call.
 */
#include "grid/PrintJobValues.h"

namespace gemo {

PrintJobValues& printJobValues() {
    static PrintJobValues values;
    return values;
}

}  // namespace gemo
