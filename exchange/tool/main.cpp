// gemo2-tool: inspect and draw the program's files from the command line.
// It never shows a window; messages go to standard error.
//
// The commands that only read and write the program's own files (info,
// cutlines) run here, in a program that loads no Qt library: starting Qt's
// libraries costs more than reading a large design. The others (pictures,
// fonts, PDF) are run by gemo2-tool-qt beside this program, which is given
// the same command line.
#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "CutLinesCommand.h"
#include "InfoCommand.h"
#include "ToolUsage.h"

namespace {

// The folder of this program's own file, with its final slash; empty when
// the system does not tell.
std::string ownFolder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string self(path, static_cast<size_t>(n));
    return self.substr(0, self.rfind('/') + 1);
}

int runQtCommand(char** argv) {
    std::string folder = ownFolder();
    if (folder.empty()) {
        // Named with a folder: the helper lies beside the name given.
        const std::string given = argv[0];
        const size_t slash = given.rfind('/');
        if (slash != std::string::npos) folder = given.substr(0, slash + 1);
    }
    const std::string helper = folder + "gemo2-tool-qt";
    argv[0] = const_cast<char*>(helper.c_str());
    ::execv(helper.c_str(), argv);
    std::cerr << "gemo2-tool: " << helper << " cannot be started: " << std::strerror(errno) << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using gemo::tool::printUsage;
    if (argc < 2) return printUsage();
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") return printUsage(true);
    std::vector<std::string> args(argv + 2, argv + argc);
    // The default message service writes the program's messages to stderr.
    if (command == "info") return gemo::tool::runInfo(args, std::cout, std::cerr);
    if (command == "cutlines") return gemo::tool::runCutLines(args, std::cout, std::cerr);
    if (command == "render" || command == "match-palette" || command == "import" || command == "print" ||
        command == "legend" || command == "convert")
        return runQtCommand(argv);
    return printUsage();
}
