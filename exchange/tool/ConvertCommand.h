#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace gemo::tool {

// `convert IN OUT`: a design (.GMP) to an Open Cross Stitch chart (.oxs), or
// a chart to a design; the direction follows the extensions. What the chart
// held that a design cannot, and how it was converted, goes to `err`, one
// line each. Returns 0, 1 on failure (the message on `err`), 2 for usage.
int runConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gemo::tool
