/*
 * Loads a pattern, runs GenerateCutLines on it and saves it under the second name, then prints how
 * many cut lines the pattern now holds. A failed load or save is reported with its error code.
 */
#include "CutLinesCommand.h"

#include <ostream>

#include "editing/CutLineGeneration.h"
#include "model/Pattern.h"

namespace gemo::tool {

int runCutLines(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // An empty name, or a first argument that starts with '-', counts as a usage error.
    if (args.size() != 2 || args[0].empty() || args[1].empty() || args[0][0] == '-') {
        err << "usage: gemo2-tool cutlines PATTERN OUT.GMP\n";
        return 2;
    }
    Pattern pattern;
    if (const int32_t result = pattern.Load(args[0]); result != 0) {
        err << args[0] << ": cannot be loaded (error " << result << ")\n";
        return 1;
    }
    GenerateCutLines(pattern);
    if (const int result = pattern.Save(args[1]); result != 0) {
        err << args[1] << ": cannot be saved (error " << result << ")\n";
        return 1;
    }
    out << pattern.GetAutoOutlineCount() << " cut lines\n";
    return 0;
}

}  // namespace gemo::tool
