/*
 * ContentHash hashes bytes in 64 KiB chunks, buffering a partial chunk in pending_ so chunk
 * boundaries depend only on position in the stream, not on how append is called. value folds in
 * the unfinished tail and the total length without changing state. SavedContent keeps one length
 * and hash and compares later bytes against them.
 */
#include "model/SavedContent.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace gemo {

ContentHash::ContentHash() : pending_(new unsigned char[kChunk]) {}

void ContentHash::take(const unsigned char* chunk, size_t size) {
    const uint64_t h = std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(chunk), size));
    // Each chunk's hash is folded into the running value, so the same chunks in another order give
    // a different result.
    hash_ ^= h + 0x9e3779b97f4a7c15ULL + (hash_ << 6) + (hash_ >> 2);
}

void ContentHash::append(const unsigned char* data, size_t size) {
    size_ += size;
    // A partial chunk is topped up first: with 60 KiB pending and 10 KiB appended, 4 KiB completes
    // and hashes the chunk and 6 KiB go on below.
    if (filled_ > 0) {
        const size_t n = std::min(size, kChunk - filled_);
        std::memcpy(pending_.get() + filled_, data, n);
        filled_ += n, data += n, size -= n;
        if (filled_ < kChunk) return;
        take(pending_.get(), kChunk);
        filled_ = 0;
    }
    // Whole chunks straight from the caller's bytes.
    for (; size >= kChunk; data += kChunk, size -= kChunk) take(data, kChunk);
    if (size > 0) std::memcpy(pending_.get(), data, size);
    filled_ = size;
}

uint64_t ContentHash::value() const {
    uint64_t h = hash_;
    const uint64_t last =
        std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(pending_.get()), filled_));
    h ^= last + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    // The total length is mixed in as well.
    return h ^ static_cast<uint64_t>(size_);
}

void SavedContent::remember(const std::vector<unsigned char>& bytes) {
    ContentHash content;
    content.append(bytes);
    remember(content);
}

void SavedContent::remember(const ContentHash& content) {
    known_ = true;
    size_ = content.size();
    hash_ = content.value();
}

bool SavedContent::matches(const std::vector<unsigned char>& bytes) const {
    // A different length decides without hashing.
    if (!known_ || bytes.size() != size_) return false;
    ContentHash content;
    content.append(bytes);
    return matches(content);
}

bool SavedContent::matches(const ContentHash& content) const {
    return known_ && content.size() == size_ && content.value() == hash_;
}

}  // namespace gemo
