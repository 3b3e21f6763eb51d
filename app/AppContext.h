#pragma once
// The application-wide context of the main program: the one design, the one
// yarn catalogue, the undo state and the main window, which all live for the
// whole run, and what start-up learns about the screen and the printer.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>

#include "catalogue/AvailColors.h"
#include "model/Pattern.h"
#include "model/Undo.h"

namespace gemo {

// The application's title (window titles, message boxes, about box).
inline constexpr const char* kAppTitle = "Gridloom";
inline constexpr const char* kAppDescription =
    "A design tool for plastic-canvas needlework: stitches, yarn palettes, cut lines and printed "
    "patterns.";
inline constexpr const char* kAppCopyright = "Copyright \u00a9 Quillmark & contributors";

// "Version 2.0.0": major, minor and revision separated by points.
QString versionText();

struct AppContext {
    // Creates the design, the catalogue and the undo manager, whose snapshot
    // file lives in `undoFolder`. Before this the three are null.
    void createDocuments(const std::string& undoFolder);

    // Declared in this order so that the window goes first and the undo
    // manager detaches itself before the design it records goes.
    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<AvailColors> catalogue;
    std::unique_ptr<UndoManager> undo;

    // Screen twips per pixel: 1440 / the screen's logical DPI.
    double screenTwipsPerPixelX = 15.0;
    double screenTwipsPerPixelY = 15.0;
    // True when the machine has no real printer. Printing to a PDF file is
    // always possible, so this only tells; it blocks no command.
    bool printerMissing = false;
    // 1 connected, -1 a connection is configured but down, 0 unknown or none.
    int internetState = 0;
    // Font families offered for text, in the order the platform lists them.
    QStringList fontList;

    std::unique_ptr<QWidget> mainWindow;
};

// The context of the running program; null until start-up installs one.
AppContext* currentApp();
void setCurrentApp(AppContext* context);

}  // namespace gemo
