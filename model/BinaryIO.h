#pragma once
// Little-endian reading and writing of the program's binary files over a byte
// buffer. The reader knows how many bytes remain, so a count that the rest of
// the file cannot hold is refused before anything is allocated.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/FileError.h"

namespace gemo {

using Bytes = std::vector<unsigned char>;

// The little-endian int16 at p.
inline int16_t loadI16(const unsigned char* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }
// Stores v little-endian at p.
inline void storeI16(unsigned char* p, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>(u >> 8);
}

class BinaryReader {
public:
    explicit BinaryReader(const Bytes& data, size_t pos = 0) : BinaryReader(data.data(), data.size(), pos) {}
    // Reads the `size` bytes at `data`, which must outlive the reader.
    BinaryReader(const unsigned char* data, size_t size, size_t pos = 0) : data_(data), size_(size), pos_(pos) {}

    size_t position() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ >= size_; }

    int16_t i16();
    int32_t i32();
    uint8_t u8();
    // Exactly n bytes as a text (Windows-1252 bytes, unchanged).
    std::string fixedText(size_t n);
    // An int16 length followed by that many characters.
    std::string countedText();
    void skip(size_t n);
    // The next n bytes, which the reader then steps over; throws when fewer remain.
    const unsigned char* take(size_t n);

    // Throws when `count` records of `recordSize` bytes do not fit in what is left.
    void requireRecords(int64_t count, size_t recordSize, const char* what) const;

private:
    void need(size_t n) const;
    const unsigned char* data_;
    size_t size_;
    size_t pos_;
};

class BinaryWriter {
public:
    void i16(int16_t v);
    void i32(int32_t v);
    void u8(uint8_t v) { out_.push_back(v); }
    // Left-aligned, space-padded or cut to exactly `width` bytes.
    void fixedText(const std::string& text, size_t width);
    void countedText(const std::string& text);
    void raw(const std::string& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

    // n more bytes at the end, for the caller to fill in place.
    unsigned char* extend(size_t n);

    Bytes& bytes() { return out_; }
    // Room for n bytes in all; a large buffer is backed by large pages.
    void reserve(size_t n);

private:
    Bytes out_;
};

// A text padded with spaces or cut to `width` characters.
std::string padOrCut(const std::string& text, size_t width);
std::string trimSpaces(const std::string& text);
std::string trimTrailingSpaces(const std::string& text);

}  // namespace gemo
