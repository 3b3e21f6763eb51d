/*
 * Fills the global options from the settings store at start-up. Units and the margin defaults
 * taken from the target printer come first. Then every other field is reset to a fresh Options
 * while the margins and paths are kept, and each key is read over those defaults in a fixed order.
 * Every read runs guarded, so an exception or text its parse rule rejects leaves the field's
 * previous value. Paths are read late, and their defaults derive from BasePath.
 */
#include "app/LoadOptions.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/AnsiText.h"
#include "app/AppPaths.h"
#include "app/HelpGuide.h"
#include "app/PdfTarget.h"
#include "app/OptionParse.h"
#include "app/SettingsStore.h"
#include "model/Options.h"

namespace gemo {

namespace {

const QString kGrid = QStringLiteral("Design Grid Opts");
const QString kPrint = QStringLiteral("Printer Opts");
const QString kPattern = QStringLiteral("Pattern Default Properties");
const QString kSettings = QStringLiteral("Settings");

// Runs one step; whatever goes wrong in it is dropped, so the variable it was
// filling keeps its value and the load continues.
template <class Step>
void guarded(Step step) {
    // Any exception at all is swallowed, not just standard ones.
    try {
        step();
    } catch (...) {
    }
}

// The setting is read as a QString and turned into Windows-1252 bytes, so the parse rules see the
// same bytes the model reads from files.
std::string ansiSetting(const QString& section, const char* key, const QString& def) {
    return toAnsi(ReadSetting(section, QString::fromLatin1(key), def));
}

// Paths stay in the file system's own encoding, since the model opens them as
// they are.
std::string pathOf(const QString& p) { return QFile::encodeName(p).toStdString(); }
QString pathFrom(const std::string& p) { return QFile::decodeName(QByteArray::fromStdString(p)); }

template <class T, class Rule>
void readRule(T& var, const QString& section, const char* key, const QString& def, Rule rule) {
    guarded([&] {
        // An empty result from the rule leaves `var` untouched. An accepted value is narrowed to
        // the field's type, for example int16_t.
        if (auto v = rule(ansiSetting(section, key, def))) var = static_cast<T>(*v);
    });
}

// readShort and readStrictShort differ only in the parse rule they pass.
void readShort(int16_t& var, const QString& s, const char* key, const char* def) {
    readRule(var, s, key, def, [](const std::string& t) { return parseIntRound(t); });
}
void readStrictShort(int16_t& var, const QString& s, const char* key, const char* def) {
    readRule(var, s, key, def, [](const std::string& t) { return parseIntStrict(t); });
}
void readLong(int32_t& var, const QString& s, const char* key, const char* def) {
    readRule(var, s, key, def, [](const std::string& t) { return parseLongStrict(t); });
}
void readReal(double& var, const QString& s, const char* key, const char* def) {
    readRule(var, s, key, def, [](const std::string& t) { return parseReal(t); });
}
void readTrueOnly(bool& var, const QString& s, const char* key, const char* def) {
    // Unlike the rule-based readers, this always assigns whatever parseTrueOnly returns.
    guarded([&] { var = parseTrueOnly(ansiSetting(s, key, def)); });
}
void readFalseOnly(bool& var, const QString& s, const char* key) {
    // The default is "TRUE", so a missing key hands parseFalseOnly the text "TRUE".
    guarded([&] { var = parseFalseOnly(ansiSetting(s, key, "TRUE")); });
}
void readText(std::string& var, const QString& s, const char* key, const char* def) {
    // The default goes through fromAnsi so that the toAnsi in ansiSetting gives the same bytes
    // back.
    guarded([&] { var = ansiSetting(s, key, fromAnsi(def)); });
}
// The current value, written as a number, is the default.
void readMargin(double& var, const char* key) {
    guarded([&] {
        // The current margin, written with six decimals, is the default. If the key is missing, a
        // printer-derived 0.25 comes back as "0.250000".
        const QString def = QString::number(var, 'f', 6);
        if (auto v = parseMargin(ansiSetting(kPrint, key, def))) var = *v;
    });
}

void readGridOptions(Options& o) {
    readReal(o.GridLineWidthPercentage1, kGrid, "GridLineWidthPercentage1", "30");
    readShort(o.GridlineColor1Index, kGrid, "GridlineColor1Index", "7");
    readLong(o.GridLineColor1, kGrid, "GridLineColor1", "14671839");
    readReal(o.GridLineWidthPercentage2, kGrid, "GridLineWidthPercentage2", "30");
    readShort(o.GridlineColor2Index, kGrid, "GridlineColor2Index", "7");
    readLong(o.GridLineColor2, kGrid, "GridLineColor2", "13619151");
    readReal(o.BackStitchLineWidthPercentage, kGrid, "BackStitchLineWidthPercentage", "30");
    readLong(o.ClothColor, kGrid, "ClothColor", "16777215");
    readShort(o.ClothColorIndex, kGrid, "ClothColorIndex", "7");
    readFalseOnly(o.ToolbarVisible, kGrid, "ToolbarVisible");
    readFalseOnly(o.StitchToolbarVisible, kGrid, "StitchToolbarVisible");
    readFalseOnly(o.RulersVisible, kGrid, "RulersVisible");
    readFalseOnly(o.StatusbarVisible, kGrid, "StatusbarVisible");
    readFalseOnly(o.GridlinesVisible, kGrid, "GridlinesVisible");
    readFalseOnly(o.DisplaySymbolInPalette, kGrid, "DisplaySymbolInPalette");
    readShort(o.StitchesDisplayAs, kGrid, "StitchesDisplayAs", "1");
    readShort(o.PaletteDisplayRows, kGrid, "PaletteDisplayRows", "1");
    readShort(o.PaletteDisplaySize, kGrid, "PaletteDisplaySize", "1");
}

void readPrinterOptions(Options& o) {
    readReal(o.PrintGridLineWidthPercentage1, kPrint, "GridLineWidthPercentage1", "5");
    readShort(o.PrintGridlineColor1Index, kPrint, "GridlineColor1Index", "0");
    readLong(o.PrintGridLineColor1, kPrint, "GridLineColor1", "0");
    readReal(o.PrintGridLineWidthPercentage2, kPrint, "GridLineWidthPercentage2", "10");
    readShort(o.PrintGridlineColor2Index, kPrint, "GridlineColor2Index", "0");
    readLong(o.PrintGridLineColor2, kPrint, "GridLineColor2", "0");
    readReal(o.PrintBackStitchLineWidthPercentage, kPrint, "BackStitchLineWidthPercentage", "25");
    readShort(o.PrintStitchesDisplayAs, kPrint, "StitchesDisplayAs", "1");
    readShort(o.LinesDisplayAs, kPrint, "LinesDisplayAs", "2");
    readText(o.TextInfoFontName, kPrint, "TextInfoFontName", "Arial");
    readTrueOnly(o.TextInfoFontBold, kPrint, "TextInfoFontBold", "FALSE");
    readTrueOnly(o.TextInfoFontItalic, kPrint, "TextInfoFontItalic", "FALSE");
    readTrueOnly(o.TextInfoFontUnderline, kPrint, "TextInfoFontUnderline", "FALSE");
    readShort(o.TextInfoFontSize, kPrint, "TextInfoFontSize", "10");
    readText(o.SymbolFontName, kPrint, "SymbolFontName", "Noverel Symbols");
    readShort(o.SymbolFontCharSet, kPrint, "SymbolFontCharSet", "0");
    readTrueOnly(o.SymbolFontBold, kPrint, "SymbolFontBold", "FALSE");
    readTrueOnly(o.SymbolFontItalic, kPrint, "SymbolFontItalic", "FALSE");
    readTrueOnly(o.SymbolFontUnderline, kPrint, "SymbolFontUnderline", "FALSE");
    readShort(o.SymbolFontSize, kPrint, "SymbolFontSize", "10");
    readMargin(o.LeftMargin, "LeftMargin");
    readMargin(o.RightMargin, "RightMargin");
    readMargin(o.TopMargin, "TopMargin");
    readMargin(o.BottomMargin, "BottomMargin");
    readFalseOnly(o.OutlineStitches, kPrint, "OutlineStitches");
}

void readPatternDefaults(Options& o) {
    readShort(o.PatternClothCountX, kPattern, "PatternClothCountX", "7");
    readShort(o.PatternClothCountY, kPattern, "PatternClothCountY", "7");
    readText(o.Author, kPattern, "Author", "");
    readText(o.Title, kPattern, "Title", "");
    readText(o.Copyright, kPattern, "Copyright", "");
    readText(o.Fabric, kPattern, "Fabric", "");
    readShort(o.PatternHeight, kPattern, "PatternHeight", "28");
    readShort(o.PatternWidth, kPattern, "PatternWidth", "28");
    readShort(o.StitchStrands, kPattern, "StitchStrands", "2");
    readShort(o.BackStitchStrands, kPattern, "BackStitchStrands", "2");
}

void readPaths(Options& o) {
    // DataFolder always comes from userDataFolder and is never read from the settings.
    guarded([&] { o.DataFolder = pathOf(userDataFolder()); });
    guarded([&] {
        QString base = ReadSetting(kSettings, "BasePath", userDataFolder());
        // One trailing separator of either kind is removed so that joined names get exactly one
        // "/", for example "/home/u/gemo/" becomes "/home/u/gemo".
        if (base.endsWith(u'/') || base.endsWith(u'\\')) base.chop(1);
        o.BasePath = pathOf(base);
    });
    // Taken outside the guard. If the BasePath step failed, this uses the value that was carried
    // across the reset.
    const QString base = pathFrom(o.BasePath);
    guarded([&] { o.AvailFile = pathOf(ReadSetting(kSettings, "AvailFile", base + "/MESHYARN.COL")); });
    guarded([&] {
        // The shipped user guide unless the settings name another help file.
        const QString guide = shippedHelpGuide();
        // A HelpFile setting wins; without one, the shipped guide is the default, or GEMO2.CHM
        // under the base when no guide is shipped.
        o.HelpFile = pathOf(ReadSetting(kSettings, "HelpFile", guide.isEmpty() ? base + "/GEMO2.CHM" : guide));
    });
    guarded([&] {
        o.CustStitchPath = pathOf(ReadSetting(kSettings, "CustStitchPath", base + "/Custom Stitches"));
    });
    guarded([&] {
        // Creates the custom-stitch folder and its parents. A failure changes nothing here.
        if (!o.CustStitchPath.empty()) QDir().mkpath(pathFrom(o.CustStitchPath));
    });
}

}  // namespace

PrinterOffsets targetPrinterOffsets() {
    // The printer the program prints to: the default one (or the first),
    // else a PDF file with its own border.
    const PrinterOffsets pdf{kPdfBorderInches, kPdfBorderInches};
    // With no printers at all, the PDF border is used on both axes.
    if (QPrinterInfo::availablePrinters().isEmpty()) return pdf;
    QPrinter printer(QPrinter::HighResolution);
    // A default-constructed printer uses the default printer; if its output is a PDF file, the PDF
    // border applies.
    if (printer.outputFormat() == QPrinter::PdfFormat) return pdf;
    QPageLayout layout = printer.pageLayout();
    // The printable area is what the printer's smallest margins leave.
    layout.setMargins(layout.minimumMargins());
    const QRectF page = layout.fullRect(QPageLayout::Inch);
    const QRectF printable = layout.paintRect(QPageLayout::Inch);
    // An empty page gives a default-constructed PrinterOffsets.
    if (page.isEmpty()) return {};
    // Half of the unprintable width goes on each side: an 8.5-inch page with 8.0 inches printable
    // gives 0.25.
    return PrinterOffsets{(page.width() - printable.width()) / 2,
                          (page.height() - printable.height()) / 2};
}

void LoadOptions() {
    Options& o = options();

    // Units is set before anything that might fail.
    guarded([&] { o.Units = "inches"; });

    // Margin defaults are the printer's unprintable borders.
    guarded([&] {
        // Left and right share the horizontal offset, and top and bottom share the vertical one.
        const PrinterOffsets off = targetPrinterOffsets();
        o.LeftMargin = o.RightMargin = off.horizontal;
        o.TopMargin = o.BottomMargin = off.vertical;
    });

    // Built-in defaults for everything else; the paths get theirs from
    // BasePath below.
    guarded([&] {
        // A fresh Options brings every built-in default. The four margins and five paths are
        // copied across so the reset does not discard them.
        Options fresh;
        fresh.LeftMargin = o.LeftMargin;
        fresh.RightMargin = o.RightMargin;
        fresh.TopMargin = o.TopMargin;
        fresh.BottomMargin = o.BottomMargin;
        fresh.BasePath = o.BasePath;
        fresh.AvailFile = o.AvailFile;
        fresh.HelpFile = o.HelpFile;
        fresh.CustStitchPath = o.CustStitchPath;
        fresh.DataFolder = o.DataFolder;
        o = fresh;
    });

    // Reads in the established start-up order.
    readStrictShort(o.StitchWidth, kGrid, "StitchWidth", "80");
    readStrictShort(o.PrintStitchWidth, kGrid, "PrintStitchWidth", "60");
    readText(o.Units, kGrid, "Units", "inches");
    readTrueOnly(o.PrintGridLines, kPrint, "PrintGridLines", "True");
    readTrueOnly(o.PrintPageNumbers, kPrint, "PrintPageNumbers", "True");
    readGridOptions(o);
    readPrinterOptions(o);
    readPatternDefaults(o);

    // Paths are read after the pattern defaults and before the remaining grid keys.
    readPaths(o);
    readShort(o.FlossFamily, kGrid, "FlossFamily", "4");
    readTrueOnly(o.AnchorBackstitches, kGrid, "AnchorBackstitches", "FALSE");
    readStrictShort(o.UndoLevels, kGrid, "UndoLevels", "100");
    // A stored value below 1, for example "0", is raised to 1.
    if (o.UndoLevels < 1) o.UndoLevels = 1;
    readStrictShort(o.AutoSaveMinutes, kGrid, "AutoSaveMinutes", "5");
    // Negative minutes become 0; a stored 0 stays 0.
    if (o.AutoSaveMinutes < 0) o.AutoSaveMinutes = 0;

    // The grid-line button and menu check follow GridlinesVisible when the
    // main window is created, which is after this load.
}

}  // namespace gemo
