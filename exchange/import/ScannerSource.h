#pragma once
// Scanners and cameras through SANE, the Linux scanner service. Without
// SANE (or without a device) there is nothing to list and the wizard's
// scanner choice stays disabled.
#include <QImage>
#include <QString>
#include <QStringList>

namespace gemo {

namespace ScannerSource {

// The devices SANE finds, by name; empty without SANE or devices.
QStringList deviceNames();
// One picture from the named device; a null image and `error` on failure.
QImage acquire(const QString& device, QString* error);

}  // namespace ScannerSource

}  // namespace gemo
