#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace gemo::tool {

// `info [--json] FILE`: recognises a pattern or custom stitch file, a palette
// file or a catalogue, loads it with the program's own code and describes it.
// Returns the exit status: 0, 1 when the file cannot be loaded, 2 for usage.
int runInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gemo::tool
