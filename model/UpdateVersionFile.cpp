/*
 * Parses and checks what the update server sends: the "|"-separated fields of the version file,
 * version texts in fixed two-digit form, a download size shown in megabytes, and the package URL,
 * file name and digest. parseVersionFile accepts a text only when its field 5 is a size made of
 * decimal digits. The other helpers each decide on one value alone and keep no state.
 */
#include "model/UpdateVersionFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "model/Rounding.h"

namespace gemo {

namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Only decimal digits are accepted after trimming, and at most 15 of them, so the value stays
// below 10^15 and cannot overflow int64_t. Signs, inner spaces and an empty text give no value.
std::optional<int64_t> parseSize(const std::string& text) {
    const std::string t = trim(text);
    if (t.empty() || t.size() > 15) return std::nullopt;
    int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Only `s` is lowered before each character is compared, and `prefix` is used as given, so every
// prefix must be written in lower case.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(),
                      [](char p, char c) { return std::tolower(static_cast<unsigned char>(c)) == p; });
}

}  // namespace

std::optional<VersionRecord> parseVersionFile(const std::string& raw) {
    std::string text = trim(raw);
    if (text.empty()) return std::nullopt;
    // A closing "|" is added when missing, so "a|b" and "a|b|" split alike. Each "|" opens a new
    // field, and the empty one after the last is dropped below. Example: "x|02.00.07|y|d|123|u"
    // gives seven fields, the last one empty, then six, and field 5 is "123".
    if (text.back() != '|') text += '|';
    VersionRecord r;
    r.fields.emplace_back();
    for (char c : text) {
        if (c == '|') r.fields.emplace_back();
        else r.fields.back() += c;
    }
    // The walk opens a field after the closing "|": six fields make seven.
    if (r.fields.size() > 7) return std::nullopt;
    r.fields.pop_back();
    const std::optional<int64_t> size = parseSize(r.field(5));
    if (!size) return std::nullopt;
    r.size = *size;
    return r;
}

std::string versionText(int major, int minor, int revision) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", major, minor, revision);
    return buf;
}

bool isNewerVersion(const std::string& running, const std::string& available) { return running < available; }

std::string megabytesText(int64_t bytes) {
    // Example: 3670016 bytes are 3.5 MB or 35 tenths, which reads "3.5 Megabytes". 3145728 bytes
    // give 30 tenths, which reads "3.". 40000 bytes come to 0.38 tenths, which round to 0.
    const double tenths = roundHalfEven(static_cast<double>(bytes) / 1048576.0 * 10.0);
    // The pattern shows no digit at all for less than half a tenth.
    if (tenths < 1) return bytes > 0 ? "less than .1 Megabytes" : "0 Megabytes";
    const int64_t whole = static_cast<int64_t>(tenths) / 10, digit = static_cast<int64_t>(tenths) % 10;
    return (whole ? std::to_string(whole) : std::string()) + "." + (digit ? std::to_string(digit) : std::string()) +
           " Megabytes";
}

bool isAllowedUpdateUrl(const std::string& url) {
    if (startsWith(url, "https://")) return url.size() > 8;
    for (const char* local : {"http://127.0.0.1/", "http://localhost/"})
        if (startsWith(url, local)) return true;
    // After "host:" only a port may follow: "http://localhost:80@example.org/"
    // names the host example.org (with "localhost" as its user name).
    for (const std::string local : {"http://127.0.0.1:", "http://localhost:"}) {
        if (!startsWith(url, local)) continue;
        // The port runs to the first "/", "?" or "#", or else to the end. An empty port passes,
        // because all_of holds on an empty range.
        const size_t end = std::min(url.find_first_of("/?#", local.size()), url.size());
        return std::all_of(url.begin() + static_cast<std::ptrdiff_t>(local.size()),
                           url.begin() + static_cast<std::ptrdiff_t>(end),
                           [](char c) { return c >= '0' && c <= '9'; });
    }
    return false;
}

std::string packageFileName(const std::string& url) {
    std::string name = url.substr(url.find_last_of('/') + 1);
    name = name.substr(0, name.find_first_of("?#"));
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos) return {};
    return name;
}

bool isSha256Hex(const std::string& digest) {
    return digest.size() == 64 &&
           std::all_of(digest.begin(), digest.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace gemo
