// Built without SANE's headers: no scanner is ever offered.
#include "ScannerSource.h"

namespace gemo::ScannerSource {

bool available() { return false; }

std::vector<Device> devices() { return {}; }

QImage acquire(const QString&, const ScanSettings&, const std::atomic<bool>&, const std::function<void(int)>&,
               QString* error) {
    if (error) *error = QStringLiteral("Scanning is not available on this computer.");
    return {};
}

void setLibraryForTests(const QString&) {}

}  // namespace gemo::ScannerSource
