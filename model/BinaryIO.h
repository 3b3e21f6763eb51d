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

class BinaryReader {
public:
    explicit BinaryReader(const Bytes& data, size_t pos = 0) : data_(data), pos_(pos) {}

    size_t position() const { return pos_; }
    size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }

    int16_t i16();
    int32_t i32();
    uint8_t u8();
    // Exactly n bytes as a text (Windows-1252 bytes, unchanged).
    std::string fixedText(size_t n);
    // An int16 length followed by that many characters.
    std::string countedText();
    void skip(size_t n);

    // Throws when `count` records of `recordSize` bytes do not fit in what is left.
    void requireRecords(int64_t count, size_t recordSize, const char* what) const;

private:
    void need(size_t n) const;
    const Bytes& data_;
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

    Bytes& bytes() { return out_; }
    void reserve(size_t n) { out_.reserve(n); }

private:
    Bytes out_;
};

// A text padded with spaces or cut to `width` characters.
std::string padOrCut(const std::string& text, size_t width);
std::string trimSpaces(const std::string& text);
std::string trimTrailingSpaces(const std::string& text);

}  // namespace gemo
