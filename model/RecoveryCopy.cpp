#include "model/RecoveryCopy.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "model/FileError.h"
#include "model/FileIO.h"
#include "model/Pattern.h"

namespace gemo {

namespace {
constexpr const char* kInfoMagic = "Gemo2 recovery 1";
}

RecoveryCopy::RecoveryCopy(const std::string& folder)
    : patternPath_(joinPath(folder, "Recovery.GMP")), infoPath_(joinPath(folder, "Recovery.txt")) {}

void RecoveryCopy::write(const std::vector<unsigned char>& patternBytes, const std::string& originalName,
                         int64_t savedAt) const {
    writeFileAtomically(patternPath_, patternBytes);
    const std::string info = std::string(kInfoMagic) + "\n" + std::to_string(savedAt) + "\n" + originalName + "\n";
    writeFileAtomically(infoPath_, Bytes(info.begin(), info.end()));
}

std::optional<RecoveryCopy::Found> RecoveryCopy::find() const {
    try {
        const Bytes bytes = readWholeFile(infoPath_);
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        std::string magic, time, name;
        if (!std::getline(in, magic) || magic != kInfoMagic || !std::getline(in, time)) return std::nullopt;
        std::getline(in, name);
        Found found;
        found.savedAt = std::stoll(time);
        found.originalName = name;
        if (!std::filesystem::exists(patternPath_)) return std::nullopt;  // the design itself must be there too
        return found;
    } catch (...) {
        return std::nullopt;
    }
}

int32_t RecoveryCopy::restoreInto(Pattern& pattern) const {
    const std::optional<Found> found = find();
    const int32_t result = pattern.Load(patternPath_);
    if (result != 0) return result;
    pattern.FileName = found ? found->originalName : std::string();
    pattern.SetChanged(true);
    return 0;
}

void RecoveryCopy::remove() const {
    std::remove(infoPath_.c_str());
    std::remove(patternPath_.c_str());
}

}  // namespace gemo
