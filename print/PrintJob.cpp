/*
 * Holds the one print job the whole program shares, created on first use.
 */
#include "print/PrintJob.h"

namespace gemo {

PrintJob& printJob() {
    static PrintJob job;
    return job;
}

}  // namespace gemo
