/*
 * A compile-time table that describes every menu command: its id, the menu path, the label, its
 * shortcut keys, whether it can be checked and whether it is built. commandTable hands out the
 * whole table in the order written, and commandInfo finds one row by id with a linear search,
 * throwing std::out_of_range for an id not in the table. Separator rows share Cmd::None and have
 * "-" for their label.
 */
#include "mainwindow/Commands.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace gemo {

namespace {

// A path names a menu, and each '/' leads into a submenu: "&File/&Import" is the Import submenu of
// File. '&' marks the access letter, so a submenu's path must repeat its parent's spelling
// exactly.
constexpr const char* kFile = "&File";
constexpr const char* kImport = "&File/&Import";
constexpr const char* kExport = "&File/&Export";
constexpr const char* kEdit = "&Edit";
constexpr const char* kFlip = "&Edit/&Flip";
constexpr const char* kRotate = "&Edit/Rotate";
constexpr const char* kOptions = "&Options";
constexpr const char* kDrawMode = "&Options/&Draw Mode";
constexpr const char* kStitchType = "&Options/&Stitch Type";
constexpr const char* kView = "&View";
constexpr const char* kDisplayAs = "&View/Stitches Display As";
constexpr const char* kTools = "&Tools";
constexpr const char* kMirror = "&Tools/&Mirror Mode";
constexpr const char* kCenter = "&Tools/&Center";
constexpr const char* kHelp = "&Help";

// kBuilt and kLater fill a row's last field, kCheck and kPlain the one before it, so each row
// reads as words rather than bare true and false.
constexpr bool kBuilt = true, kLater = false;
constexpr bool kCheck = true, kPlain = false;

// A separator row: id Cmd::None, label "-", no keys, not checkable, built.
constexpr CommandInfo separator(const char* menu) { return {Cmd::None, menu, "-", "", kPlain, kBuilt}; }

// Fields in order: id, menu path, label with its '&' access letter, shortcut text, checkable,
// built. An empty shortcut means no key; several keys are separated by "; ", as in "Ctrl+Y;
// Ctrl+Shift+Z" for Redo, and "Ctrl++; Ctrl+=" gives Zoom In two keys. Rows are grouped by
// top-level menu in the order File, Edit, Options, View, Tools, Help, with each submenu's rows
// among its parent's. The checkable rows are the draw modes, stitch types, view toggles, display
// modes, mirror modes, Fill Stops at Cut Lines, Filled Shapes and Erase Mode. The element type and
// size are deduced from the rows.
constexpr std::array kCommands = {
    CommandInfo{Cmd::FileNew, kFile, "&New", "Ctrl+N", kPlain, kBuilt},
    CommandInfo{Cmd::FileOpen, kFile, "&Open", "Ctrl+O", kPlain, kBuilt},
    separator(kFile),
    CommandInfo{Cmd::FileImport, kImport, "&Picture ...", "", kPlain, kBuilt},
    CommandInfo{Cmd::FileImportOxs, kImport, "Open &Cross Stitch (*.oxs) ...", "", kPlain, kBuilt},
    CommandInfo{Cmd::FileExport, kExport, "&Picture and Legend ...", "", kPlain, kBuilt},
    CommandInfo{Cmd::FileExportOxs, kExport, "&OXS (Open Cross Stitch) ...", "", kPlain, kBuilt},
    separator(kFile),
    CommandInfo{Cmd::FileSave, kFile, "&Save", "Ctrl+S", kPlain, kBuilt},
    CommandInfo{Cmd::FileSaveAs, kFile, "Save &As...", "Ctrl+Shift+S", kPlain, kBuilt},
    separator(kFile),
    CommandInfo{Cmd::FilePrinterSetup, kFile, "Printer Set&up...", "", kPlain, kBuilt},
    CommandInfo{Cmd::FilePrintPreview, kFile, "Print/Pre&view", "Ctrl+P", kPlain, kBuilt},
    CommandInfo{Cmd::FilePrintInstructions, kFile, "&Print Instructions", "", kPlain, kBuilt},
    separator(kFile),
    // The four recent files and the separator below them.
    CommandInfo{Cmd::FileRecentFiles, kFile, "", "", kPlain, kBuilt},
    CommandInfo{Cmd::FileExit, kFile, "E&xit", "Ctrl+Q", kPlain, kBuilt},

    CommandInfo{Cmd::EditUndo, kEdit, "&Undo", "Ctrl+Z", kPlain, kBuilt},
    CommandInfo{Cmd::EditRedo, kEdit, "&Redo", "Ctrl+Y; Ctrl+Shift+Z", kPlain, kBuilt},
    separator(kEdit),
    CommandInfo{Cmd::EditCut, kEdit, "Cu&t", "Ctrl+X", kPlain, kBuilt},
    CommandInfo{Cmd::EditCopy, kEdit, "&Copy", "Ctrl+C", kPlain, kBuilt},
    CommandInfo{Cmd::EditPaste, kEdit, "&Paste", "Ctrl+V", kPlain, kBuilt},
    CommandInfo{Cmd::EditSelectAll, kEdit, "&Select All", "Ctrl+A", kPlain, kBuilt},
    CommandInfo{Cmd::EditErase, kEdit, "&Erase", "", kPlain, kBuilt},
    separator(kEdit),
    CommandInfo{Cmd::EditCopyTo, kEdit, "Copy &To ...", "", kPlain, kBuilt},
    CommandInfo{Cmd::EditPasteFrom, kEdit, "Paste &From", "", kPlain, kBuilt},
    separator(kEdit),
    CommandInfo{Cmd::FlipHorizontal, kFlip, "&Horizontal", "", kPlain, kBuilt},
    CommandInfo{Cmd::FlipVertical, kFlip, "&Vertical", "", kPlain, kBuilt},
    CommandInfo{Cmd::Rotate90, kRotate, "&90 Degrees Clockwise", "", kPlain, kBuilt},
    CommandInfo{Cmd::Rotate270, kRotate, "&90 Degrees Counter Clockwise", "", kPlain, kBuilt},
    CommandInfo{Cmd::Rotate180, kRotate, "&180 Degrees", "", kPlain, kBuilt},
    separator(kEdit),
    CommandInfo{Cmd::EditReplaceColor, kEdit, "Rep&lace Color ...", "", kPlain, kBuilt},
    CommandInfo{Cmd::EditCanvasSize, kEdit, "Canvas Si&ze ...", "", kPlain, kBuilt},
    CommandInfo{Cmd::EditCropToStitches, kEdit, "Cr&op to Stitches", "", kPlain, kBuilt},
    CommandInfo{Cmd::EditCropToBox, kEdit, "Crop to Edit &Box", "", kPlain, kBuilt},

    CommandInfo{Cmd::OptionsPalette, kOptions, "Yarn Palette", "", kPlain, kBuilt},
    CommandInfo{Cmd::SavePaletteAsDefault, kOptions, "Save Current Palette as &Default", "", kPlain, kBuilt},
    CommandInfo{Cmd::SavePalette, kOptions, "Save Palette", "", kPlain, kBuilt},
    CommandInfo{Cmd::LoadPalette, kOptions, "Load Palette", "", kPlain, kBuilt},
    separator(kOptions),
    CommandInfo{Cmd::DrawModeStitches, kDrawMode, "&Stitches", "", kCheck, kBuilt},
    CommandInfo{Cmd::DrawModeEditBox, kDrawMode, "&Edit Box", "", kCheck, kBuilt},
    CommandInfo{Cmd::DrawModeCutLines, kDrawMode, "&Cut Lines", "", kCheck, kBuilt},
    separator(kDrawMode),
    CommandInfo{Cmd::DrawModeLine, kDrawMode, "&Line", "", kCheck, kBuilt},
    CommandInfo{Cmd::DrawModeRectangle, kDrawMode, "&Rectangle", "", kCheck, kBuilt},
    CommandInfo{Cmd::DrawModeEllipse, kDrawMode, "Ell&ipse", "", kCheck, kBuilt},
    CommandInfo{Cmd::ShapesFilled, kDrawMode, "Fille&d Shapes", "", kCheck, kBuilt},
    separator(kDrawMode),
    CommandInfo{Cmd::DrawModeFill, kDrawMode, "&Fill", "", kCheck, kBuilt},
    CommandInfo{Cmd::FillStopsAtCutLines, kDrawMode, "Fill Stops at C&ut Lines", "", kCheck, kBuilt},
    CommandInfo{Cmd::DrawModePicker, kDrawMode, "Color &Picker", "", kCheck, kBuilt},
    CommandInfo{Cmd::StitchTent, kStitchType, "&Tent Stitch", "", kCheck, kBuilt},
    CommandInfo{Cmd::StitchReverseTent, kStitchType, "&Reverse Tent Stitch", "", kCheck, kBuilt},
    CommandInfo{Cmd::StitchHorizontal, kStitchType, "&Horizontal Backstitch", "", kCheck, kBuilt},
    CommandInfo{Cmd::StitchVertical, kStitchType, "&Vertical Backstitch", "", kCheck, kBuilt},
    CommandInfo{Cmd::StitchFrenchKnot, kStitchType, "&French Knot", "", kCheck, kBuilt},
    CommandInfo{Cmd::StitchGobelin, kStitchType, "&Gobelin Stitches", "", kCheck, kBuilt},
    CommandInfo{Cmd::StitchCustom, kStitchType, "&Custom Stitch", "", kCheck, kBuilt},

    CommandInfo{Cmd::ViewPattern, kView, "&View Pattern", "", kPlain, kBuilt},
    separator(kView),
    CommandInfo{Cmd::ViewToolbar, kView, "&Toolbar", "", kCheck, kBuilt},
    CommandInfo{Cmd::ViewStitchToolbar, kView, "&Stitch Toolbar", "", kCheck, kBuilt},
    CommandInfo{Cmd::ViewRulers, kView, "&Rulers", "", kCheck, kBuilt},
    CommandInfo{Cmd::ViewStatusBar, kView, "Status &Bar", "", kCheck, kBuilt},
    CommandInfo{Cmd::ViewGridLines, kView, "Grid Lines", "", kCheck, kBuilt},
    CommandInfo{Cmd::ViewTracingPicture, kView, "Tracing &Picture...", "", kPlain, kBuilt},
    CommandInfo{Cmd::ViewHistory, kView, "&History", "", kCheck, kBuilt},
    separator(kView),
    CommandInfo{Cmd::ViewZoom, kView, "&Zoom ...", "", kPlain, kBuilt},
    // The toolbar's "Increase Zoom Setting" and "Decrease Zoom Setting", here for their keys.
    CommandInfo{Cmd::ViewZoomIn, kView, "Zoom &In", "Ctrl++; Ctrl+=", kPlain, kBuilt},
    CommandInfo{Cmd::ViewZoomOut, kView, "Zoom O&ut", "Ctrl+-", kPlain, kBuilt},
    CommandInfo{Cmd::ViewRefresh, kView, "&Refresh", "", kPlain, kBuilt},
    separator(kView),
    CommandInfo{Cmd::ViewOptions, kView, "&Options...", "", kPlain, kBuilt},
    CommandInfo{Cmd::DisplayColored, kDisplayAs, "Color Yard", "", kCheck, kBuilt},
    CommandInfo{Cmd::DisplayGrayScale, kDisplayAs, "Gray Scale Yarn", "", kCheck, kBuilt},
    CommandInfo{Cmd::DisplaySymbols, kDisplayAs, "Symbols", "", kCheck, kBuilt},

    CommandInfo{Cmd::ToolsText, kTools, "&Text", "", kPlain, kBuilt},
    CommandInfo{Cmd::MirrorNone, kMirror, "None", "", kCheck, kBuilt},
    CommandInfo{Cmd::MirrorHorizontal, kMirror, "Mirror Horizontal", "", kCheck, kBuilt},
    CommandInfo{Cmd::MirrorVertical, kMirror, "Mirror Vertical", "", kCheck, kBuilt},
    CommandInfo{Cmd::CenterVertical, kCenter, "&Vertical", "", kPlain, kBuilt},
    CommandInfo{Cmd::CenterHorizontal, kCenter, "&Horizontal", "", kPlain, kBuilt},
    CommandInfo{Cmd::CenterBoth, kCenter, "&Both", "", kPlain, kBuilt},
    separator(kTools),
    CommandInfo{Cmd::ClearUnusedPaletteColors, kTools, "Clear &Unused Palette Colors", "", kPlain, kBuilt},
    CommandInfo{Cmd::EraseMode, kTools, "&Erase Mode", "", kCheck, kBuilt},
    CommandInfo{Cmd::PatternInfo, kTools, "&Pattern Info", "", kPlain, kBuilt},
    CommandInfo{Cmd::YarnAmounts, kTools, "&Yarn Amounts", "", kPlain, kBuilt},
    separator(kTools),
    CommandInfo{Cmd::GenerateCutLines, kTools, "&Generate Cut Lines", "", kPlain, kBuilt},
    CommandInfo{Cmd::ClearAllCutLines, kTools, "Clear &All Cut Lines", "", kPlain, kBuilt},
    separator(kTools),
    CommandInfo{Cmd::SelectCustomStitch, kTools, "&Select a Custom Stitch", "", kPlain, kBuilt},
    CommandInfo{Cmd::DefineCustomStitches, kTools, "&Define Custom Stitches", "", kPlain, kBuilt},

    CommandInfo{Cmd::HelpContents, kHelp, "&Contents", "F1", kPlain, kBuilt},
    CommandInfo{Cmd::HelpCheckForUpdates, kHelp, "Check for Updates...", "", kPlain, kBuilt},
    separator(kHelp),
    CommandInfo{Cmd::HelpAbout, kHelp, "&About Gridloom...", "", kPlain, kBuilt},
};

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run.
std::span<const CommandInfo> commandTable() { return kCommands; }

const CommandInfo& commandInfo(Cmd id) {
    // Cmd::None matches the first separator row, the one after File's Open.
    const auto it = std::find_if(kCommands.begin(), kCommands.end(), [id](const CommandInfo& c) { return c.id == id; });
    // Each Cmd value listed in the table is found; any other throws rather than return a default
    // row.
    if (it == kCommands.end()) throw std::out_of_range("unknown command");
    return *it;
}

}  // namespace gemo
