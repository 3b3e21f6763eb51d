#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace gemo::tool {

// `cutlines PATTERN OUT.GMP`: generates the cut lines of a pattern file as
// Tools -> Generate Cut Lines does (replacing any it has) and saves the result.
// Returns the exit status: 0, 1 when the pattern cannot be loaded or saved,
// 2 for usage.
int runCutLines(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gemo::tool
