#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace gemo::tool {

// `match-palette [--catalogue FILE] --family N PATTERN OUT.GMP`: gives every
// palette colour of the pattern the closest yarn (CIEDE2000) of yarn line N
// and saves the result as OUT.GMP; the stitches keep their colour numbers.
// Prints one line per colour, old and new. Returns 0, 1 on failure (the
// message on `err`), 2 for usage. Without --catalogue `defaultCatalogue` is read.
int runMatchPalette(const std::vector<std::string>& args, const std::string& defaultCatalogue,
                    std::ostream& out, std::ostream& err);

}  // namespace gemo::tool
