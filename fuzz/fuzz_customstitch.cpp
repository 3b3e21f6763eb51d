// Custom stitch files (NAME.CXS), read as the chooser and the editor read
// them, then used as the tool uses them: cut down to the editor's 15 x 15
// grid, lifted as a block in one colour and dropped into a design near its
// edges, where some of its stitches fall outside.
#include <algorithm>

#include "editing/BlockPattern.h"
#include "editing/CustomStitchFiles.h"
#include "fuzz/FuzzSupport.h"
#include "model/Pattern.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzzsupport::writeScratch(data, size, ".CXS");
    gemo::Pattern stitch;
    gemo::InitializeCustomStitch(stitch);
    if (stitch.Load(path) != 0) return 0;

    gemo::Pattern design;
    design.Initialize(20, 20, 10, 10);
    for (int16_t left : {int16_t(1), int16_t(15)}) {
        const auto block = gemo::LiftBlock(stitch, {1, 1, stitch.GetPatternWidth(), stitch.GetPatternHeight()},
                                           design, uint8_t{1});
        gemo::DropBlock(*block, design, left, left);
    }
    if (stitch.GetPatternWidth() > 15 || stitch.GetPatternHeight() > 15)
        stitch.Resize(std::min<int16_t>(stitch.GetPatternWidth(), 15), std::min<int16_t>(stitch.GetPatternHeight(), 15),
                      stitch.GetPatternClothCountX(), stitch.GetPatternClothCountY());
    stitch.CountStitches();
    return 0;
}
