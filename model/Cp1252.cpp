/*
 * Converts between Windows-1252 bytes and UTF-8. Decoding maps each byte of 0x80-0x9F through
 * kHigh and leaves every other byte as its own code point, since those agree with Latin-1;
 * encoding reverses this, searching kHigh for the characters outside Latin-1.
 */
#include "model/Cp1252.h"

#include <cstdint>

namespace gemo {

namespace {

// 0x80-0x9F differ from Latin-1; 0 marks the five undefined positions, which
// are kept as the Latin-1 control characters of the same number.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t decodeByte(unsigned char b) {
    // 0x80 gives U+20AC; 0x81 has a zero entry and stays U+0081.
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) return kHigh[b - 0x80];
    return b;
}

char encodeChar(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        // An undefined slot maps back to its own byte, so U+0081 round-trips to 0x81.
        char32_t mapped = kHigh[i] != 0 ? kHigh[i] : static_cast<char32_t>(0x80 + i);
        if (mapped == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ansiToUtf8(const std::string& ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (unsigned char b : ansi) AppendUtf8(out, decodeByte(b));
    return out;
}

std::string utf8ToAnsi(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many continuation bytes follow: 110xxxxx one, 1110xxxx two,
        // 11110xxx three; a stray continuation byte or anything else gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= utf8.size())) {
            out += '?';
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which encodes
        // back as the single byte E9.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(utf8[i + k]);
            if ((n & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read again on
            // its own.
            out += '?';
            ++i;
            continue;
        }
        out += encodeChar(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace gemo
