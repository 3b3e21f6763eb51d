#pragma once
// The application-wide option variables with their built-in defaults.
// The settings layer (app/Settings) fills them at start-up; the model reads
// the few it needs (texts of a new design, the symbol font, the data folder).
#include <cstdint>
#include <string>

namespace gemo {

struct Options {
    // "Design Grid Opts"
    int16_t StitchWidth = 80;
    int16_t PrintStitchWidth = 60;
    std::string Units = "inches";
    double GridLineWidthPercentage1 = 30;
    int16_t GridlineColor1Index = 7;
    int32_t GridLineColor1 = 14671839;  // RGB(223, 223, 223)
    double GridLineWidthPercentage2 = 30;
    int16_t GridlineColor2Index = 7;
    int32_t GridLineColor2 = 13619151;  // RGB(207, 207, 207)
    double BackStitchLineWidthPercentage = 30;
    int32_t ClothColor = 16777215;
    int16_t ClothColorIndex = 7;
    bool ToolbarVisible = true;
    bool StitchToolbarVisible = true;
    bool RulersVisible = true;
    bool StatusbarVisible = true;
    bool GridlinesVisible = true;
    bool DisplaySymbolInPalette = true;
    int16_t StitchesDisplayAs = 1;
    int16_t PaletteDisplayRows = 1;
    int16_t PaletteDisplaySize = 1;
    int16_t FlossFamily = 4;
    bool AnchorBackstitches = false;
    int16_t UndoLevels = 100;      // steps the undo history keeps; 1: one step, no redo
    int16_t AutoSaveMinutes = 5;   // recovery copy of unsaved changes; 0 off

    // "Printer Opts"
    bool PrintGridLines = true;
    bool PrintPageNumbers = true;
    double PrintGridLineWidthPercentage1 = 5;
    int16_t PrintGridlineColor1Index = 0;
    int32_t PrintGridLineColor1 = 0;
    double PrintGridLineWidthPercentage2 = 10;
    int16_t PrintGridlineColor2Index = 0;
    int32_t PrintGridLineColor2 = 0;
    double PrintBackStitchLineWidthPercentage = 25;
    int16_t PrintStitchesDisplayAs = 1;
    int16_t LinesDisplayAs = 2;
    std::string TextInfoFontName = "Arial";
    bool TextInfoFontBold = false;
    bool TextInfoFontItalic = false;
    bool TextInfoFontUnderline = false;
    int16_t TextInfoFontSize = 10;
    std::string SymbolFontName = "Noverel Symbols";
    int16_t SymbolFontCharSet = 0;
    bool SymbolFontBold = false;
    bool SymbolFontItalic = false;
    bool SymbolFontUnderline = false;
    int16_t SymbolFontSize = 10;
    double LeftMargin = 0;   // inches
    double RightMargin = 0;
    double TopMargin = 0;
    double BottomMargin = 0;
    bool OutlineStitches = true;

    // "Pattern Default Properties"; texts are Windows-1252 bytes like every
    // text of the model.
    int16_t PatternClothCountX = 7;
    int16_t PatternClothCountY = 7;
    std::string Author;
    std::string Title;
    std::string Copyright;
    std::string Fabric;
    int16_t PatternHeight = 28;
    int16_t PatternWidth = 28;
    int16_t StitchStrands = 2;
    int16_t BackStitchStrands = 2;

    // "Settings" (paths, native separators, no trailing separator on BasePath)
    std::string BasePath;
    std::string AvailFile;
    std::string HelpFile;
    std::string CustStitchPath;

    // Print variables without a key, set at every load.
    double GSPI = 7.0;
    bool PrintCutLines = false;
    bool PrintRowColumnNumbers = true;
    bool PrintCenterMarks = true;
    bool PrintFooterLines = true;
    bool PrintFooterInfo = true;

    // Where the program writes its own files (undo snapshot, "Default.GMYarn",
    // the catalogue, custom stitches): the per-user data folder.
    std::string DataFolder;
};

// The one set of option variables of the run.
Options& options();

// Colour depth of the display; 8 makes palette colours palette-relative.
int& screenBitsPerPixel();

}  // namespace gemo
