/*
 * Reads and writes little-endian integers and texts over a byte buffer. Every read first calls
 * need, which throws kErrInputPastEnd when too few bytes remain, so the position never passes the
 * end and a failed read leaves it unchanged.
 */
#include "model/BinaryIO.h"

#include "model/LargePages.h"

namespace gemo {

void BinaryReader::need(size_t n) const {
    // Compared against what remains rather than pos_ + n, so a huge n cannot wrap around.
    if (n > remaining()) throw FileError(kErrInputPastEnd);
}

int16_t BinaryReader::i16() {
    need(2);
    const int16_t v = loadI16(data_ + pos_);
    pos_ += 2;
    return v;
}

int32_t BinaryReader::i32() {
    need(4);
    // Assembled byte by byte, low byte first: 01 00 00 80 gives 0x80000001, which becomes
    // -2147483647 as an int32.
    uint32_t v = static_cast<uint32_t>(data_[pos_]) | (static_cast<uint32_t>(data_[pos_ + 1]) << 8) |
                 (static_cast<uint32_t>(data_[pos_ + 2]) << 16) |
                 (static_cast<uint32_t>(data_[pos_ + 3]) << 24);
    pos_ += 4;
    return static_cast<int32_t>(v);
}

uint8_t BinaryReader::u8() {
    need(1);
    return data_[pos_++];
}

std::string BinaryReader::fixedText(size_t n) {
    need(n);
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
}

std::string BinaryReader::countedText() {
    int16_t n = i16();
    // A stored length of 0xFFFF reads as -1; it is refused here instead of turning into an
    // enormous size_t.
    if (n < 0)
        throw FileError(kErrInvalidFormat,
                        "The file is damaged: a text announces a negative length (" +
                            std::to_string(n) + ").");
    return fixedText(static_cast<size_t>(n));
}

void BinaryReader::skip(size_t n) {
    need(n);
    pos_ += n;
}

const unsigned char* BinaryReader::take(size_t n) {
    need(n);
    const unsigned char* at = data_ + pos_;
    pos_ += n;
    return at;
}

void BinaryReader::requireRecords(int64_t count, size_t recordSize, const char* what) const {
    // Divides the room instead of multiplying the count, so no product can overflow: 100 bytes
    // left with 8-byte records give room for 12, and a count of 13 throws.
    if (count < 0 || static_cast<uint64_t>(count) > remaining() / recordSize)
        throw FileError(kErrInvalidFormat,
                        "The file is damaged or truncated: it announces " + std::to_string(count) +
                            " " + what + " but holds room for only " +
                            std::to_string(remaining() / recordSize) + ".");
}

void BinaryWriter::i16(int16_t v) {
    auto u = static_cast<uint16_t>(v);
    out_.push_back(static_cast<unsigned char>(u & 0xFF));
    out_.push_back(static_cast<unsigned char>(u >> 8));
}

void BinaryWriter::i32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<unsigned char>((u >> (8 * i)) & 0xFF));
}

unsigned char* BinaryWriter::extend(size_t n) {
    const size_t at = out_.size();
    // Growing the vector may move its storage, so the returned pointer holds only until the next
    // write.
    out_.resize(at + n);
    return out_.data() + at;
}

void BinaryWriter::reserve(size_t n) { reserveLarge(out_, n); }

void BinaryWriter::fixedText(const std::string& text, size_t width) { raw(padOrCut(text, width)); }

void BinaryWriter::countedText(const std::string& text) {
    // A counted text holds at most 32767 characters; a longer one is cut.
    std::string t = text.size() > 32767 ? text.substr(0, 32767) : text;
    i16(static_cast<int16_t>(t.size()));
    raw(t);
}

std::string padOrCut(const std::string& text, size_t width) {
    std::string s = text.substr(0, width);
    // "AB" at width 4 becomes "AB  ", and "ABCDEF" becomes "ABCD".
    s.resize(width, ' ');
    return s;
}

std::string trimSpaces(const std::string& text) {
    size_t b = text.find_first_not_of(' ');
    // Only spaces are trimmed, not tabs; a text of nothing but spaces, or an empty one, gives an
    // empty text.
    if (b == std::string::npos) return {};
    size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

std::string trimTrailingSpaces(const std::string& text) {
    size_t e = text.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : text.substr(0, e + 1);
}

}  // namespace gemo
