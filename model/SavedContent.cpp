#include "model/SavedContent.h"

#include <functional>
#include <string_view>

namespace gemo {

uint64_t SavedContent::hashOf(const std::vector<unsigned char>& bytes) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SavedContent::remember(const std::vector<unsigned char>& bytes) {
    known_ = true;
    size_ = bytes.size();
    hash_ = hashOf(bytes);
}

bool SavedContent::matches(const std::vector<unsigned char>& bytes) const {
    return known_ && bytes.size() == size_ && hashOf(bytes) == hash_;
}

}  // namespace gemo
