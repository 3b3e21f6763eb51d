#pragma once
// Scanners and cameras through SANE, the Linux scanner service. The SANE
// library is loaded when first asked for, so the program runs without it:
// then, as without a device, there is nothing to list and the wizard's
// scanner choice stays disabled. Every call may block for seconds (devices
// are probed, pictures read), so the wizard makes them off its own thread;
// the calls are serialised here, since SANE serves one caller at a time.
#include <QImage>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

namespace gemo {

namespace ScannerSource {

struct Device {
    QString name;   // what SANE opens it by, e.g. "genesys:libusb:001:004"
    QString label;  // what the user sees: vendor and model
};

enum class ScanMode { Colour, Gray, Lineart };

// What is asked of the device; each is set only where the device offers it
// (nearest offered resolution, else the device's own choice).
struct ScanSettings {
    ScanMode mode = ScanMode::Colour;
    int dpi = 150;
    int depth = 8;  // bits per sample; 0 keeps the device's
};

// Whether the SANE library could be loaded.
bool available();

// The devices SANE finds; empty without SANE or devices.
std::vector<Device> devices();

// The labels for a source list, each made unique by the device name where
// two devices share vendor and model.
std::vector<QString> sourceLabels(const std::vector<Device>& list);

// One picture from the named device. A null image on failure, with `error`
// saying why; a scan stopped through `cancel` leaves `error` empty.
// `progress` gets the percentage read, from the calling thread.
QImage acquire(const QString& device, const ScanSettings& settings, const std::atomic<bool>& cancel,
               const std::function<void(int percent)>& progress, QString* error);

// Tests: the library to load instead of the system's libsane (a name that
// does not load stands for a machine without SANE).
void setLibraryForTests(const QString& path);

}  // namespace ScannerSource

}  // namespace gemo
