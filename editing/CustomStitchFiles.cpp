/*
 * Finds the custom stitch files of a folder and starts new custom stitches. ListCustomStitches
 * walks the folder once, keeps regular files ending in ".CXS" in any letter case and returns their
 * trimmed names in case-blind order. CustomStitchFile prefers the exact NAME.CXS and otherwise
 * looks for a file whose trimmed name matches.
 */
#include "editing/CustomStitchFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "model/Pattern.h"

namespace gemo {

namespace {

namespace fs = std::filesystem;

bool endsWithCxs(const std::string& name) {
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return end == ".CXS";
}

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<std::string> ListCustomStitches(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The walk stops at the first error and keeps the names found so far; a folder that cannot be
    // opened gives an empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string file = it->path().filename().string();
        if (!endsWithCxs(file)) continue;
        const std::string name = trimmed(file.substr(0, file.size() - 4));
        if (!name.empty()) names.push_back(name);
    }
    // Ties in lower case fall back to byte order, so "Leaf" and "leaf" stay side by side and both
    // are kept. unique then drops only exact repeats, such as "Leaf.CXS" and "Leaf .cxs", which
    // both give "Leaf".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string CustomStitchFile(const std::string& folder, const std::string& name) {
    const std::string exact = (fs::path(folder) / (name + ".CXS")).string();
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The trimmed name must match `name` exactly, letter case included, and files of any kind
        // are looked at here.
        if (endsWithCxs(file) && trimmed(file.substr(0, file.size() - 4)) == name) return it->path().string();
    }
    // When nothing matches, the exact path is returned even though no file is there.
    return exact;
}

void InitializeCustomStitch(Pattern& stitch) { stitch.Initialize(10, 10, 10, 10); }

}  // namespace gemo
