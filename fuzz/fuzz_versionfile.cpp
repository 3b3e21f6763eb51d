// The update server's version file: any text is either refused or gives a
// record whose fields the update check then uses.
#include <algorithm>
#include <cctype>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "model/UpdateVersionFile.h"

namespace {

// Plain http is for the local test host alone: the address's host part (up to
// the first "/", "?" or "#") is that host with at most a port number.
bool namesLocalHost(std::string url) {
    std::transform(url.begin(), url.end(), url.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string authority = url.substr(7, url.find_first_of("/?#", 7) - 7);
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        if (authority == host) return true;
        if (authority.rfind(host + ":", 0) == 0 &&
            std::all_of(authority.begin() + static_cast<std::ptrdiff_t>(host.size()) + 1, authority.end(),
                        [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto record = gemo::parseVersionFile(text);
    if (!record) return 0;
    if (record->size < 0) std::abort();
    (void)gemo::isNewerVersion(gemo::versionText(2, 0, 6), record->version());
    (void)gemo::megabytesText(record->size);
    (void)gemo::isSha256Hex(record->digest());
    const std::string url = record->url();
    if (gemo::isAllowedUpdateUrl(url)) {
        std::string scheme = url.substr(0, 8);
        std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
        if (scheme != "https://" && !namesLocalHost(url)) std::abort();
        const std::string name = gemo::packageFileName(url);
        if (name.find('/') != std::string::npos || name == "." || name == "..") std::abort();
    }
    return 0;
}
