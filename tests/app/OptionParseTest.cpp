/*
 * Checks the text-to-number and text-to-boolean rules used for stored options. Val reads a leading
 * number leniently. The parse functions apply stricter rules and return an empty optional where a
 * text is refused. Each table lists an input and its expected result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/OptionParse.h"

using namespace gemo;

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        std::string text;
        double expected;
    };
    // Val skips blanks, tabs and line feeds anywhere in the number, takes at most one sign and one
    // point, and stops at any other character. With no digits read the result is 0. For example,
    // the tab, line feed and blank in the tab-1-newline-2-space-.5 case are skipped, leaving 12.5.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {"  42", 42},
        {"4 2", 42},           // blanks count nowhere
        {"\t1\n2 .5", 12.5},   // tabs and line feeds neither
        {"1.2.3", 1.2},        // a second point ends the number
        {".5", 0.5},
        {"5.", 5},
        {".", 0},
        {"12abc", 12},
        {"-7.25", -7.25},
        {"+3", 3},
        {" - 3", -3},
        {"--3", 0},
        {"-", 0},
        {"3-4", 3},
        {"1e3", 1},            // no exponent
        {"1,5", 1},            // a comma is no decimal point
        {"\r5", 0},            // only blanks, tabs and line feeds are skipped
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Val, HugeNumberIsInfiniteAndRealRuleRefusesIt) {
    const std::string huge(400, '9');
    // Four hundred nines overflow a double to infinity, which parseReal refuses. A value too small
    // to hold underflows to 0.
    EXPECT_TRUE(std::isinf(Val(huge)));
    EXPECT_EQ(parseReal(huge), std::nullopt);
    EXPECT_DOUBLE_EQ(Val("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(ParseRules, IntRoundRoundsHalfToEvenAndRefusesOutOfRange) {
    struct Case {
        std::string text;
        std::optional<int16_t> expected;
    };
    // Halves round to even: 40.5 gives 40, 41.5 gives 42 and -2.5 gives -2. A result outside the
    // 16-bit range is refused, so 32767.5, which would round to 32768, is refused.
    const Case cases[] = {
        {"40.5", 40}, {"41.5", 42}, {"-2.5", -2}, {"2.51", 3},
        {"abc", 0},  // no number at the start gives 0
        {"", 0},      {"12 px", 12},
        {"32767", 32767}, {"32767.5", std::nullopt}, {"-32768", -32768}, {"40000", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseIntRound(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseRules, StrictIntegersNeedTheWholeTextToBeANumber) {
    struct Case {
        std::string text;
        std::optional<int32_t> asLong;
        std::optional<int16_t> asShort;
    };
    // Surrounding spaces and a fractional part are allowed, but trailing text and a thousands
    // comma are not. 14671839 fits 32 bits but not 16, and 2147483648 is one past the 32-bit
    // maximum.
    const Case cases[] = {
        {"80", 80, 80},
        {" 80 ", 80, 80},
        {"-12", -12, -12},
        {"40.5", 40, 40},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1,000", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"14671839", 14671839, std::nullopt},
        {"2147483647", 2147483647, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseLongStrict(c.text), c.asLong) << '"' << c.text << '"';
        EXPECT_EQ(parseIntStrict(c.text), c.asShort) << '"' << c.text << '"';
    }
}

TEST(ParseRules, MarginKeepsTwoDecimals) {
    struct Case {
        std::string text;
        std::optional<double> expected;
    };
    // Margins round to two decimals with halves to even, so 0.125 gives 0.12. A thousands comma is
    // accepted in 1,234.5, but a leading comma or a trailing unit is refused.
    const Case cases[] = {
        {"0.25", 0.25},   {"1.234", 1.23},  {"1.236", 1.24}, {"1,234.5", 1234.5},
        {".5", 0.5},      {"-0.5", -0.5},   {"0.125", 0.12},  // exactly half: to even
        {"abc", std::nullopt}, {"", std::nullopt}, {"0.5in", std::nullopt}, {",5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseMargin(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseRules, Booleans) {
    struct Case {
        std::string text;
        bool trueOnly;
        bool falseOnly;
    };
    // parseTrueOnly gives true only for TRUE, True or true. parseFalseOnly gives false only for
    // the exact text FALSE, so -1, an empty text and TRUE with a trailing space all read as true
    // there.
    const Case cases[] = {
        {"TRUE", true, true},   {"True", true, true},    {"true", true, true},
        {"FALSE", false, false}, {"false", false, true}, {"False", false, true},
        {"-1", false, true},     {"", false, true},      {"TRUE ", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseTrueOnly(c.text), c.trueOnly) << '"' << c.text << '"';
        EXPECT_EQ(parseFalseOnly(c.text), c.falseOnly) << '"' << c.text << '"';
    }
}
