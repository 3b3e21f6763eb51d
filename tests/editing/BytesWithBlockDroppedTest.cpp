// The bytes of a design with a floating block dropped into it, made without
// the copy: the same bytes as dropping the block into a copy and saving that.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editing/BlockPattern.h"
#include "model/Pattern.h"
#include "model/SavedContent.h"

using namespace gemo;

namespace {

// Every kind of stitch over a w x h area from (x0, y0), in colours from `colour`.
void stitchArea(Pattern& p, int16_t x0, int16_t y0, int16_t w, int16_t h, int colour) {
    const int16_t types[] = {STITCH_TENT, STITCH_RTENT, STITCH_HORZ, STITCH_VERT, STITCH_FKNOT};
    for (int16_t y = y0; y < y0 + h; ++y)
        for (int16_t x = x0; x < x0 + w; ++x)
            p.SetStitchByType(types[(x + 2 * y) % 5], x, y, static_cast<int16_t>(1 + (x * 5 + y) % 9),
                              static_cast<uint8_t>(1 + (colour + x + y) % 5));
    int16_t sx = x0, sy = y0, ex = static_cast<int16_t>(x0 + w - 1), ey = static_cast<int16_t>(y0 + h - 1);
    p.SetLongStitch(sx, sy, ex, ey, static_cast<uint8_t>(colour % 5 + 1));
}

struct Case {
    const char* name;
    int16_t left, top;
    bool targetStitched;  // else the target holds no stitch
    bool deletedSlots;    // some of the target's stitches removed and not purged
    bool cutLines;
};

TEST(BytesWithBlockDroppedTest, AreTheBytesOfTheBlockDroppedIntoACopy) {
    const std::vector<Case> cases = {
        {"over stitches it replaces", 3, 4, true, false, false},
        {"over removed stitches not yet purged, with cut lines", 5, 2, true, true, true},
        {"reaching past the right and bottom edges", 17, 16, true, false, false},
        {"reaching past the left and top edges", -2, -1, true, true, false},
        {"into a design without stitches", 1, 1, false, false, true},
    };
    Pattern block;
    block.Initialize(8, 7, 7, 7);
    stitchArea(block, 1, 1, 8, 7, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern target;
        target.Initialize(20, 20, 10, 10);
        target.Title = "Title";
        if (c.targetStitched) stitchArea(target, 2, 2, 18, 18, 0);
        if (c.deletedSlots)
            for (int32_t i = 3; i <= target.StitchCount(); i += 7) target.DeleteStitchByIndex(i);
        if (c.cutLines) {
            target.logAutoOutlines(1, 1, 5, 5);
            target.logAutoOutlines(2, 8, 9, 8);
        }
        Pattern copy = target;
        DropBlock(block, copy, c.left, c.top);
        const std::vector<unsigned char> expected = copy.bytesAsSaved();
        const std::vector<unsigned char> before = target.bytesAsSaved();
        EXPECT_TRUE(BytesWithBlockDropped(block, target, c.left, c.top) == expected);
        // The unsaved mark hashes the same bytes as they are made.
        SavedContent saved;
        saved.remember(expected);
        ContentHash streamed;
        size_t announced = 0;
        WriteWithBlockDropped(
            block, target, c.left, c.top, [&announced](size_t size) { announced = size; },
            [&streamed](const unsigned char* data, size_t size) { streamed.append(data, size); });
        EXPECT_EQ(announced, expected.size());
        EXPECT_TRUE(saved.matches(streamed));
        EXPECT_TRUE(target.bytesAsSaved() == before) << "the target changed";
    }
}

}  // namespace

// The hash of the bytes does not depend on how they are cut into pieces, and
// tells apart bytes that differ anywhere, the last chunk included.
TEST(BytesWithBlockDroppedTest, ContentHashIsTheSameHoweverTheBytesAreCut) {
    std::vector<unsigned char> bytes(300000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>((i * 7919) >> 5);
    SavedContent saved;
    saved.remember(bytes);
    for (size_t piece : {size_t{1}, size_t{17}, size_t{4096}, size_t{65535}, size_t{65536}, size_t{100000}}) {
        ContentHash cut;
        for (size_t at = 0; at < bytes.size(); at += piece)
            cut.append(bytes.data() + at, std::min(piece, bytes.size() - at));
        EXPECT_TRUE(saved.matches(cut)) << piece;
    }
    for (size_t changed : {size_t{0}, size_t{65536}, bytes.size() - 1}) {
        std::vector<unsigned char> other = bytes;
        other[changed] ^= 1;
        EXPECT_FALSE(saved.matches(other)) << changed;
    }
    std::vector<unsigned char> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(saved.matches(longer));
}
