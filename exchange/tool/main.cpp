// gemo2-tool: inspect and draw the program's files from the command line.
// It never shows a window; messages go to standard error.
#include <iostream>
#include <string>
#include <vector>

#include "InfoCommand.h"
#include "model/Messages.h"

namespace {

int usage() {
    std::cerr << "usage: gemo2-tool info [--json] FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "info") {
        // The default message service writes the program's messages to stderr.
        return gemo::tool::runInfo(args, std::cout, std::cerr);
    }
    return usage();
}
