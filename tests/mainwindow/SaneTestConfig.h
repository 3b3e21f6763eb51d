#pragma once
// SANE reads its configuration from SANE_CONFIG_DIR: a dll.conf naming the
// backends to load (such as "test", which the system's dll.conf may leave
// out) and each backend's own file. This points SANE at a temporary folder
// with the test backend's test.conf (two devices, a picture of 1 x 2 inches
// and `testConf`) for as long as it lives; with no backends no device is
// probed at all. SANE keeps the folder's name once it has read it, so every
// configuration of one test program is written into the same folder.
#include <dlfcn.h>

#include <QByteArray>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace testsupport {

class SaneConfig {
public:
    SaneConfig(const std::string& backends, const std::string& testConf) {
        keepBackendsLoaded();
        const TempDir& dir_ = folder();
        std::ofstream(dir_.file("dll.conf")) << backends << "\n";
        std::ofstream(dir_.file("test.conf")) << "number_of_devices 2\n"
                                                 "tl_x 0.0\ntl_y 0.0\nbr_x 25.5\nbr_y 50.9\n"
                                              << testConf << "\n";
        had_ = qEnvironmentVariableIsSet("SANE_CONFIG_DIR");
        saved_ = qgetenv("SANE_CONFIG_DIR");
        qputenv("SANE_CONFIG_DIR", QByteArray::fromStdString(dir_.path().string()));
    }
    ~SaneConfig() {
        if (had_) qputenv("SANE_CONFIG_DIR", saved_);
        else qunsetenv("SANE_CONFIG_DIR");
    }

private:
    // SANE unloads its backends at sane_exit; memory a backend never frees
    // would then be reported from a nameless module that no leak suppression
    // can name. Kept loaded, such reports name the backend's library.
    static void keepBackendsLoaded() {
        static const bool done = [] {
            for (const char* lib : {"libsane-test.so.1", "libsane-v4l.so.1"})
                for (const char* dir : {"/usr/lib/x86_64-linux-gnu/sane/", "/usr/lib/sane/", "/usr/lib64/sane/"})
                    if (dlopen((std::string(dir) + lib).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) break;
            return true;
        }();
        (void)done;
    }
    static const TempDir& folder() {
        static const TempDir dir;
        return dir;
    }
    QByteArray saved_;
    bool had_ = false;
};

}  // namespace testsupport
