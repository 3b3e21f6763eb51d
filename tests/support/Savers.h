#pragma once
// The three kinds of file the programs save, each through its own class, so
// that the saving rules can be tried on every one of them.
#include <functional>
#include <string>
#include <vector>

#include "catalogue/AvailColors.h"
#include "model/Palette.h"
#include "model/Pattern.h"

namespace testsupport {

struct Saver {
    const char* name;
    std::function<int(const std::string&)> save;  // 0 or the error number
};

// A pattern with `stitches` tent stitches along its second row (at most 39)
// and a catalogue with `yarns` yarns.
inline std::vector<Saver> savers(int stitches = 1, int yarns = 1) {
    using namespace gemo;
    return {
        {"pattern",
         [stitches](const std::string& path) {
             Pattern p;
             p.Initialize(40, 30, 7, 7);
             for (int16_t x = 1; x <= stitches; ++x) p.SetStitchByType(STITCH_TENT, x, 2, 1, 1);
             return p.Save(path);
         }},
        {"palette", [](const std::string& path) { return Palette().SaveToDisk(path); }},
        {"catalogue",
         [yarns](const std::string& path) {
             AvailColors c;
             for (int i = 0; i < yarns; ++i) c.AddEntry("Yarn " + std::to_string(i), 255, i, 0);
             std::string name = path;
             return static_cast<int>(c.SaveToFile(name));
         }},
    };
}

}  // namespace testsupport
