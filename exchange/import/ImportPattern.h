#pragma once
// Writing an import's recoloured picture into the design: the palette it
// brings and one tent stitch per pixel. Plain C++.
#include <cstdint>
#include <string>
#include <vector>

#include "ImportColours.h"

namespace gemo {

class Pattern;
class Palette;

struct ImportWriteSettings {
    enum class MapTo { YarnFamily, YarnPalette };
    MapTo mapTo = MapTo::YarnFamily;
    bool useEditBox = false;
    int16_t boxLeft = 1, boxTop = 1;  // the edit box's top-left square
    bool paletteFile = false;         // a palette file was chosen (not "Current Palette")
    int16_t meshX = 7, meshY = 7;
    // Descriptions of the candidates (1-based) added to the palette: the
    // yarns' descriptions, or the palette file's short descriptions.
    std::vector<std::string> descriptions;
    const Palette* wizardPalette = nullptr;  // the "Yarn Palette" choice
    // The yarn line's name when mapping to a yarn family: the palette names it.
    std::string lineName;
    // Replacing the design keeps its texts (title, author, copyright,
    // instructions, fabric); size and mesh are still the import's.
    bool keepTexts = false;
};

// A design with no live stitch: only described so far (File -> New), so an
// import that replaces it keeps its texts.
bool HasNoStitches(const Pattern& pattern);

// Replaces the design with the preview (or writes it into the edit box's
// area): the palette first, then a tent stitch in the closest palette entry
// for every pixel that is not erased. The pixel at (x, y) becomes the tent
// stitch of square (x + 1, y + 1), the first row and column included.
// The caller opens and commits the undo step.
void CreateThePattern(Pattern& pattern, const ImportImage& preview, const ImportCandidates& candidates,
                      const ImportWriteSettings& settings, const ImportProgress& progress = {});

}  // namespace gemo
