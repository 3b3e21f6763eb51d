#pragma once
// Custom stitches on disk: each one is a small pattern file NAME.CXS in the
// custom stitch folder, and its name is what the lists show.
#include <string>
#include <vector>

namespace gemo {

class Pattern;

// The names of the folder's custom stitches: every regular file whose name
// ends in ".CXS" in any letter case, without that ending and trimmed of
// spaces; empty names are left out. Sorted without regard to case.
std::vector<std::string> ListCustomStitches(const std::string& folder);

// The file of the custom stitch `name`: the folder's NAME.CXS, or an existing
// file of that name whose ending has other letter cases (A.cxs).
std::string CustomStitchFile(const std::string& folder, const std::string& name);

// A new custom stitch: 10 x 10 squares on mesh 10.
void InitializeCustomStitch(Pattern& stitch);

}  // namespace gemo
