// Built without SANE: no scanner is ever offered.
#include "ScannerSource.h"

namespace gemo::ScannerSource {

QStringList deviceNames() { return {}; }

QImage acquire(const QString&, QString* error) {
    if (error) *error = QStringLiteral("Scanning is not available on this computer.");
    return {};
}

}  // namespace gemo::ScannerSource
