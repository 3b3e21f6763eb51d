#pragma once
// Runs one gemo2-tool command in the test process and keeps what it printed.
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct ToolRun {
    int status;
    std::string out, err;
};

// command: int(const std::vector<std::string>&, std::ostream& out, std::ostream& err)
template <typename Command>
ToolRun runTool(Command command, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = command(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace testsupport
