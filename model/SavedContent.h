#pragma once
// What the design's file held when it was last saved or opened, kept as a
// length and a hash of its bytes. The unsaved mark follows the content: a
// change that is undone, or an edit that changed nothing, leaves no mark.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gemo {

class SavedContent {
public:
    // The bytes just written or read.
    void remember(const std::vector<unsigned char>& bytes);
    // No file holds this design (a recovered copy): it counts as unsaved
    // until it is saved.
    void forget() { known_ = false; }
    bool matches(const std::vector<unsigned char>& bytes) const;

private:
    static uint64_t hashOf(const std::vector<unsigned char>& bytes);

    bool known_ = false;
    size_t size_ = 0;
    uint64_t hash_ = 0;
};

}  // namespace gemo
