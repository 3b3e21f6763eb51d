// gemo2-tool: inspect and draw the program's files from the command line.
// It never shows a window; messages go to standard error.
#include <iostream>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QStringList>

#include "InfoCommand.h"
#include "PrintCommand.h"
#include "RenderCommand.h"
#include "model/Messages.h"

namespace {

int usage() {
    std::cerr << "usage: gemo2-tool info [--json] FILE\n"
                 "       gemo2-tool render [--zoom N] [--gray] [--no-grid] [--cut-lines] [--area L,T,R,B]"
                 " PATTERN OUT.png|OUT.bmp\n"
                 "       gemo2-tool print [--gspi N | --fit] [--gray | --no-stitches] [--cut-lines] [--instructions]"
                 " [--paper a4|letter] PATTERN OUT.pdf\n";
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
    if (command == "render") {
        QStringList list;
        for (const std::string& a : args) list << QString::fromLocal8Bit(a.c_str());
        return gemo::tool::runRender(list);
    }
    if (command == "print") {
        // Printed text needs fonts, which need a GUI application; it never
        // needs a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QStringList list;
        for (const std::string& a : args) list << QString::fromLocal8Bit(a.c_str());
        return gemo::tool::runPrint(list);
    }
    return usage();
}
