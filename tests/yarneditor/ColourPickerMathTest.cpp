// The colour picker's rules: field and bar positions to colours and back.
#include <gtest/gtest.h>

#include "yarneditor/ColourPickerMath.h"

namespace {

using gemo::picker::Position;
using gemo::picker::Rgb;

struct BaseCase {
    double hue, grayness;
    Rgb expected;
};

TEST(ColourPickerMath, BaseColourOfFieldPositions) {
    const BaseCase cases[] = {
        {0, 0, {255, 0, 0}},          // top-left corner: red
        {0, 100, {127, 127, 127}},    // the bottom edge is gray
        {100, 100, {127, 127, 127}},
        {100, 0, {255, 0, 0}},        // the right edge comes back to red
        {33.3334, 0, {0, 255, 0}},    // second third starts at green
        {50, 0, {0, 255, 255}},       // d = 50 still rises
        {66.6667, 0, {0, 0, 255}},
        {25, 0, {128, 255, 0}},
        {28.3334, 0, {76, 255, 0}},   // 76.5 rounds to the even 76
        {0, 50, {191, 64, 64}},       // 63.5 rounds to the even 64
    };
    for (const auto& c : cases)
        EXPECT_EQ(gemo::picker::baseColour(c.hue, c.grayness), c.expected) << c.hue << ", " << c.grayness;
}

TEST(ColourPickerMath, ShadeRunsFromWhiteThroughTheColourToBlack) {
    struct Case {
        int component, lightness, expected;
    };
    const Case cases[] = {
        {100, 0, 255}, {100, 50, 100}, {100, 100, 0}, {100, 75, 50},
        {100, 25, 178},  // 177.5 rounds to the even 178
        {254, 25, 254},  // 254.5 rounds to the even 254
        {0, 0, 255},     {255, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gemo::picker::shade(c.component, c.lightness), c.expected) << c.component << " at " << c.lightness;
}

TEST(ColourPickerMath, PositionOfColour) {
    struct Case {
        Rgb colour;
        Position expected;
    };
    const Case cases[] = {
        {{255, 0, 0}, {0, 0, 50}},        {{127, 127, 127}, {0, 100, 50}},
        {{255, 255, 255}, {0, 100, 0}},   {{0, 0, 0}, {0, 100, 100}},
        {{0, 255, 0}, {33, 0, 50}},       {{0, 0, 255}, {67, 0, 50}},
        {{255, 0, 255}, {83, 0, 50}},     {{200, 120, 40}, {8, 33, 53}},
        {{255, 255, 0}, {17, 0, 50}},     {{0, 255, 255}, {50, 0, 50}},
        {{230, 230, 250}, {52, 33, 6}},  // the near-white side of the grayness rule
    };
    for (const auto& c : cases) {
        const Position p = gemo::picker::positionOf(c.colour);
        EXPECT_EQ(p, c.expected) << c.colour.r << "," << c.colour.g << "," << c.colour.b << " gave " << p.hue << ","
                                 << p.grayness << "," << p.lightness;
    }
}

TEST(ColourPickerMath, PositionsClampAndRound) {
    EXPECT_DOUBLE_EQ(gemo::picker::percentAlong(-5, 178), 0);
    EXPECT_DOUBLE_EQ(gemo::picker::percentAlong(400, 178), 100);
    EXPECT_DOUBLE_EQ(gemo::picker::percentAlong(89, 178), 50);
    EXPECT_EQ(gemo::picker::lightnessAt(-3, 190), 0);
    EXPECT_EQ(gemo::picker::lightnessAt(95, 190), 50);
    EXPECT_EQ(gemo::picker::lightnessAt(250, 190), 100);
    // 51 bands of four pixels cover a bar of 190.
    EXPECT_EQ(gemo::picker::bandHeight(190), 4);
    EXPECT_EQ(gemo::picker::bandTop(98, 190), 186);
}

}  // namespace
