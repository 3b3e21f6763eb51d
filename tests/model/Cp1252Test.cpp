/*
 * Checks conversion between the single-byte code page and UTF-8 in both directions, and that
 * characters the code page lacks become '?'.
 */
#include <gtest/gtest.h>

#include "model/Cp1252.h"

using namespace gemo;

TEST(Cp1252, ConvertsBothWaysAndReplacesWhatTheCodePageLacks) {
    struct Case {
        std::string ansi, utf8;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\x80", "\u20ac"},
        {"\x92\x93\x94", "\u2019\u201c\u201d"},
        {"Caf\xe9", "Caf\u00e9"},
        {"\x96", "\u2013"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ansiToUtf8(c.ansi), c.utf8);
        EXPECT_EQ(utf8ToAnsi(c.utf8), c.ansi);
    }
    EXPECT_EQ(utf8ToAnsi("\u4e2d x"), "? x");
    EXPECT_EQ(utf8ToAnsi("bad \xff byte"), "bad ? byte");
    // A multibyte sequence cut off at the end yields one '?' per leftover byte, so two leftover
    // bytes give two.
    EXPECT_EQ(utf8ToAnsi("cut \xe2\x82"), "cut ??");
    // The five undefined positions pass through unchanged.
    EXPECT_EQ(utf8ToAnsi(ansiToUtf8("\x81\x8d")), "\x81\x8d");
}
