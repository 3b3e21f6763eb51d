#pragma once
// The update server's version file: one line of fields separated by "|".
// Field 2 is the available version ("02.00.07"), field 4 the SHA-256 digest
// of the package (hex), field 5 its size in bytes, field 6 its download URL.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gemo {

struct VersionRecord {
    std::vector<std::string> fields;  // as read, 1-based in the text: fields[1] is field 2
    std::string version() const { return field(2); }
    std::string digest() const { return field(4); }
    int64_t size = 0;
    std::string url() const { return field(6); }
    std::string field(size_t n) const { return n >= 1 && n <= fields.size() ? fields[n - 1] : std::string(); }
};

// Null for a text that is no version record ("Error retrieving update
// information."): more than seven fields, or a size field that is no number.
std::optional<VersionRecord> parseVersionFile(const std::string& text);

// "02.00.06": major, minor and revision with two digits each.
std::string versionText(int major, int minor, int revision);
// The running version's text sorts before the available one (byte order).
bool isNewerVersion(const std::string& running, const std::string& available);
// The size in megabytes with at most one decimal, "#.#" style ("3.5", "3.",
// ".5"), followed by " Megabytes"; a size that comes to no tenth reads
// "less than .1 Megabytes", none at all "0 Megabytes".
std::string megabytesText(int64_t bytes);

// Only https is fetched; plain http only from the local test host.
bool isAllowedUpdateUrl(const std::string& url);
// The package's file name: the URL's part after its last "/", without a
// query; empty when that is no plain file name.
std::string packageFileName(const std::string& url);
// A SHA-256 digest as 64 hex digits (either case).
bool isSha256Hex(const std::string& digest);

}  // namespace gemo
