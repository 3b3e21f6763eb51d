// gemo2-tool-qt: the commands of gemo2-tool that need Qt (pictures, fonts,
// PDF, the program's data folders). gemo2-tool, which needs no Qt itself,
// starts it for them with the same command line. It never shows a window;
// messages go to standard error.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include "ConvertCommand.h"
#include "ImportCommand.h"
#include "LegendCommand.h"
#include "MatchPaletteCommand.h"
#include "PrintCommand.h"
#include "RenderCommand.h"
#include "ToolUsage.h"
#include "app/AppPaths.h"
#include "model/Messages.h"

namespace {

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
    using gemo::tool::printUsage;
    if (argc < 2) return printUsage();
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") return printUsage(true);
    std::vector<std::string> args(argv + 2, argv + argc);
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
    if (command == "convert") {
        // A design's rich-text instructions become the chart's plain text
        // through fonts; it never needs a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return gemo::tool::runConvert(args, std::cout, std::cerr);
    }
    return printUsage();
}
