#pragma once
// Every menu command of the design grid window, in menu order, with caption
// ("&" marks the access key), shortcut and whether the feature behind it
// exists in this build. The window builds its menus from this table; commands
// whose feature is missing are shown disabled.
#include <span>

namespace gemo {

enum class Cmd {
    None,
    // File
    FileNew, FileOpen, FileImport, FileImportOxs, FileExport, FileExportOxs, FileSave, FileSaveAs, FilePrinterSetup, FilePrintPreview,
    FilePrintInstructions, FileRecentFiles, FileExit,
    // Edit
    EditUndo, EditRedo, EditCut, EditCopy, EditPaste, EditSelectAll, EditErase, EditCopyTo, EditPasteFrom,
    FlipHorizontal, FlipVertical, Rotate90, Rotate270, Rotate180,
    EditReplaceColor, EditCanvasSize, EditCropToStitches, EditCropToBox,
    // Options
    OptionsPalette, SavePaletteAsDefault, SavePalette, LoadPalette, DrawModeStitches, DrawModeEditBox,
    DrawModeCutLines, StitchTent, StitchReverseTent, StitchHorizontal, StitchVertical, StitchFrenchKnot,
    StitchGobelin, StitchCustom,
    DrawModeLine, DrawModeRectangle, DrawModeEllipse, ShapesFilled, DrawModeFill, FillStopsAtCutLines,
    DrawModePicker,
    // View
    ViewPattern, ViewToolbar, ViewStitchToolbar, ViewRulers, ViewStatusBar, ViewGridLines, ViewZoom,
    ViewRefresh, DisplayColored, DisplayGrayScale, DisplaySymbols, ViewOptions,
    ViewZoomIn, ViewZoomOut, ViewTracingPicture, ViewHistory,
    // Tools
    ToolsText, MirrorNone, MirrorHorizontal, MirrorVertical, CenterVertical, CenterHorizontal, CenterBoth,
    ClearUnusedPaletteColors, EraseMode, PatternInfo, GenerateCutLines, ClearAllCutLines,
    SelectCustomStitch, DefineCustomStitches,
    YarnAmounts,
    // Help
    HelpContents, HelpCheckForUpdates, HelpAbout,
};

struct CommandInfo {
    Cmd id;            // Cmd::None for a separator
    const char* menu;  // top menu, then sub-menus, separated by "/"
    const char* caption;
    const char* shortcut;  // empty for none; several separated by "; "
    bool checkable;
    bool built;  // false: shown, but disabled until its feature exists
};

// The menu bar in order.
std::span<const CommandInfo> commandTable();
const CommandInfo& commandInfo(Cmd id);

}  // namespace gemo
