// A save that runs out of memory while it builds the file's bytes is
// reported like any failed save and leaves the file and the document as
// they were. The allocator of this test program can be told to refuse large
// blocks for a while.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

#include "catalogue/AvailColors.h"
#include "model/FileError.h"
#include "model/Palette.h"
#include "model/Pattern.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

namespace {
// Blocks of this size or more are refused while it is not zero.
std::size_t gRefuseFrom = 0;

void* allocate(std::size_t n) {
    if (gRefuseFrom != 0 && n >= gRefuseFrom) throw std::bad_alloc();
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}

struct RefuseLargeBlocks {
    explicit RefuseLargeBlocks(std::size_t from) { gRefuseFrom = from; }
    ~RefuseLargeBlocks() { gRefuseFrom = 0; }
};
}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The library's nothrow forms (std::stable_sort's buffer) must pair with the
// delete above too; a sanitizer's own nothrow new would not.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace gemo;
using testsupport::MessageRecorder;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

TEST(OutOfMemorySave, IsReportedAndLeavesFileAndDocumentAsTheyWere) {
    TempDir dir;
    const std::vector<unsigned char> old = {'o', 'l', 'd'};
    constexpr std::size_t kLimit = 512 * 1024;

    // A design whose bytes need more than the limit.
    Pattern p;
    p.Initialize(300, 300, 7, 7);
    for (int16_t y = 1; y <= 150; ++y)
        for (int16_t x = 1; x <= 300; ++x) p.SetStitchByType(STITCH_FKNOT, x, y, 5, 1);
    p.FileName = dir.file("before.GMP");
    ASSERT_TRUE(p.IsChanged());

    AvailColors catalogue;
    for (int i = 0; i < 20000; ++i) catalogue.AddEntry("Yarn", 1, 2, 3);
    Palette palette;
    palette.ClearPalette();
    for (int i = 0; i < 10000; ++i) palette.AddPaletteEntry(0, "Colour", -1);

    struct Case {
        const char* name;
        std::function<int(const std::string&)> save;
    };
    const Case cases[] = {
        {"pattern", [&](const std::string& f) { return p.Save(f); }},
        {"catalogue",
         [&](const std::string& f) {
             std::string name = f;
             return static_cast<int>(catalogue.SaveToFile(name));
         }},
        {"palette", [&](const std::string& f) { return palette.SaveToDisk(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file(std::string(c.name) + ".file");
        writeBytes(file, old);
        MessageRecorder messages;
        int result = 0;
        {
            RefuseLargeBlocks refuse(kLimit);
            result = c.save(file);
        }
        EXPECT_EQ(result, kErrOutOfMemory);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Out of memory"});
        EXPECT_EQ(readBytes(file), old);
    }
    EXPECT_EQ(p.FileName, dir.file("before.GMP"));
    EXPECT_TRUE(p.IsChanged());
    // With memory again the same save succeeds.
    EXPECT_EQ(p.Save(dir.file("pattern.file")), 0);
}
