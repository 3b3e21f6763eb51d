#pragma once
// What the design's file held when it was last saved or opened, kept as a
// length and a hash of its bytes. The unsaved mark follows the content: a
// change that is undone, or an edit that changed nothing, leaves no mark.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace gemo {

// The hash of a stream of bytes fed in pieces: the same bytes give the same
// value however they are cut, so a design's bytes can be hashed as they are
// made, without holding them all.
class ContentHash {
public:
    ContentHash();
    void append(const unsigned char* data, size_t size);
    void append(const std::vector<unsigned char>& bytes) { append(bytes.data(), bytes.size()); }
    size_t size() const { return size_; }
    // The hash of every byte appended so far.
    uint64_t value() const;

private:
    static constexpr size_t kChunk = size_t{64} << 10;
    void take(const unsigned char* chunk, size_t size);

    std::unique_ptr<unsigned char[]> pending_;  // the bytes of the chunk being filled
    size_t filled_ = 0;
    size_t size_ = 0;
    uint64_t hash_ = 0;  // of the whole chunks so far
};

class SavedContent {
public:
    // The bytes just written or read.
    void remember(const std::vector<unsigned char>& bytes);
    void remember(const ContentHash& content);
    // No file holds this design (a recovered copy): it counts as unsaved
    // until it is saved.
    void forget() { known_ = false; }
    bool matches(const std::vector<unsigned char>& bytes) const;
    bool matches(const ContentHash& content) const;

private:
    bool known_ = false;
    size_t size_ = 0;
    uint64_t hash_ = 0;
};

}  // namespace gemo
