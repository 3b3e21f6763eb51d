// gemo2-tool: inspect and draw the program's files from the command line.
// It never shows a window; messages go to standard error.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include "CutLinesCommand.h"
#include "ImportCommand.h"
#include "InfoCommand.h"
#include "LegendCommand.h"
#include "MatchPaletteCommand.h"
#include "PrintCommand.h"
#include "RenderCommand.h"
#include "app/AppPaths.h"
#include "model/Messages.h"

namespace {

// Asked for (--help) it goes to stdout and succeeds; after a wrong command
// line it goes to stderr and fails.
int usage(bool asked = false) {
    (asked ? std::cout : std::cerr)
              << "usage: gemo2-tool info [--json] FILE\n"
                 "       gemo2-tool render [--zoom N] [--gray] [--no-grid] [--cut-lines] [--area L,T,R,B]"
                 " [--size N] PATTERN OUT.png|OUT.bmp\n"
                 "       gemo2-tool cutlines PATTERN OUT.GMP\n"
                 "       gemo2-tool match-palette [--catalogue FILE] --family N PATTERN OUT.GMP\n"
                 "       gemo2-tool print [--gspi N | --fit] [--gray | --no-stitches] [--cut-lines] [--instructions] [--detailed-key]"
                 " [--paper a4|letter] PATTERN OUT.pdf\n"
                 "       gemo2-tool import [--catalogue FILE] (--family N | --palette FILE) [--max-colors M]"
                 " (--stitches WxH | --size W,H --units in|cm) [--mesh M] [--no-smooth] [--perceptual]"
                 " [--despeckle] PICTURE OUT.GMP\n"
                 "       gemo2-tool legend PATTERN OUT.rtf\n";
    return asked ? 0 : 2;
}

// The catalogue the program reads: the one in the per-user data folder, else
// the shipped one next to this program.
std::string defaultCatalogue(int& argc, char** argv) {
    const QString user = gemo::userDataFolder() + QStringLiteral("/MESHYARN.COL");
    if (QFileInfo(user).isFile()) return user.toStdString();
    QCoreApplication app(argc, argv);
    const QString shipped = gemo::shippedDataFolder() + QStringLiteral("/MESHYARN.COL");
    return (QFileInfo(shipped).isFile() ? shipped : user).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") return usage(true);
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "info") {
        // The default message service writes the program's messages to stderr.
        return gemo::tool::runInfo(args, std::cout, std::cerr);
    }
    if (command == "cutlines") return gemo::tool::runCutLines(args, std::cout, std::cerr);
    if (command == "render") {
        QStringList list;
        for (const std::string& a : args) list << QString::fromLocal8Bit(a.c_str());
        return gemo::tool::runRender(list);
    }
    if (command == "match-palette") {
        const bool named = std::find(args.begin(), args.end(), "--catalogue") != args.end();
        return gemo::tool::runMatchPalette(args, named ? std::string() : defaultCatalogue(argc, argv), std::cout,
                                           std::cerr);
    }
    if (command == "import") {
        const bool named = std::find(args.begin(), args.end(), "--catalogue") != args.end();
        const std::string catalogue = named ? std::string() : defaultCatalogue(argc, argv);
        // Picture readers are plug-ins of a GUI application; no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return gemo::tool::runImport(args, catalogue, std::cout, std::cerr);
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
    if (command == "legend") {
        // The legend's text is laid out with fonts; it never needs a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QStringList list;
        for (const std::string& a : args) list << QString::fromLocal8Bit(a.c_str());
        return gemo::tool::runLegend(list);
    }
    return usage();
}
