#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace gemo::tool {

// `import [--catalogue FILE] (--family N | --palette FILE) [--max-colors M]
// (--stitches WxH | --size W,H --units in|cm) [--mesh M] [--no-smooth]
// [--perceptual] [--despeckle] [--dither] PICTURE OUT.GMP`: the import
// wizard's pipeline without windows (no crop, erase or adjustment). Colours
// are matched by the import's own distance unless --perceptual is given
// (the wizard matches by CIEDE2000 unless told otherwise). Returns 0, 1 on
// failure (the message on `err`), 2 for usage. Without --catalogue
// `defaultCatalogue` is read.
int runImport(const std::vector<std::string>& args, const std::string& defaultCatalogue, std::ostream& out,
              std::ostream& err);

}  // namespace gemo::tool
