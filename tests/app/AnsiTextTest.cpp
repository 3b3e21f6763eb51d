/*
 * Checks that toAnsi and fromAnsi convert Windows-1252 in both directions. The cases include plain
 * ASCII, characters at 0x80–0x9F where the code page differs from Latin-1, and Latin-1 letters.
 * Characters outside the code page become one '?' each.
 */
#include <gtest/gtest.h>

#include "app/AnsiText.h"

using namespace gemo;

TEST(AnsiText, ConvertsWindows1252BothWays) {
    struct Case {
        QString text;
        std::string bytes;
    };
    const Case cases[] = {
        {QStringLiteral("Plain"), "Plain"},
        {QString(QChar(0x20AC)), "\x80"},                 // euro sign
        {QString(QChar(0x2019)), "\x92"},                 // right single quote
        {QString::fromUtf8("caf\xC3\xA9"), "caf\xE9"},    // é as in Latin-1
        {QString(QChar(0x00FF)), "\xFF"},
    };
    for (const auto& c : cases) {
        // Each case is checked in both directions, so every listed byte must decode back to
        // exactly the same text.
        EXPECT_EQ(toAnsi(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(fromAnsi(c.bytes), c.text) << c.text.toStdString();
    }
}

TEST(AnsiText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(toAnsi(QString::fromUtf8("a\xD0\x96z")), "a?z");              // Cyrillic Zhe
    // The emoji takes two UTF-16 units, a surrogate pair, yet it yields a single '?'.
    EXPECT_EQ(toAnsi(QString::fromUtf8("\xF0\x9F\x98\x80!")), "?!");        // one per character
}
