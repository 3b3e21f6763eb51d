// Custom stitch files in their folder: which files the lists show, and which
// file a name stands for.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "editing/CustomStitchFiles.h"
#include "support/TempDir.h"

namespace {

TEST(CustomStitchFilesTest, ListsFilesEndingInCxsInAnyCaseByTheirNames) {
    testsupport::TempDir dir;
    for (const char* name : {"Star.cxs", "Bar.CXS", "leaf.Cxs", "notes.txt", "Star.cxs.bak", " .CXS", "  Heart .CXS"})
        std::ofstream(dir.file(name)) << "x";
    std::filesystem::create_directory(dir.file("Folder.CXS"));
    const std::vector<std::string> expected{"Bar", "Heart", "leaf", "Star"};
    EXPECT_EQ(gemo::ListCustomStitches(dir.path().string()), expected);
    EXPECT_TRUE(gemo::ListCustomStitches(dir.file("missing")).empty());
}

TEST(CustomStitchFilesTest, ANameStandsForItsFileWhateverTheCaseOfTheEnding) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("Star.cxs")) << "x";
    EXPECT_EQ(gemo::CustomStitchFile(dir.path().string(), "Star"), dir.file("Star.cxs"));
    // A new name gets the usual ending.
    EXPECT_EQ(gemo::CustomStitchFile(dir.path().string(), "Moon"), dir.file("Moon.CXS"));
}

}  // namespace
