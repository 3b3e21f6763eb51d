/*
 * Reads and writes Open Cross Stitch charts as whole designs, using the chart mapping in
 * OxsMapping and the program's file helpers. The default settings take the mesh of new designs
 * from the options and the names of the shipped yarn lines. An import parses the file, converts
 * the chart into a fresh design and only then copies that design over the target. An export
 * converts the design to a chart, turns it into text and hands the bytes to the atomic file
 * writer.
 */
#include "OxsFile.h"

#include <QString>

#include "OxsXml.h"
#include "model/FileIO.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "model/YarnLines.h"
#include "print/RtfText.h"

namespace gemo::oxs {

namespace {

// Names of the shipped yarn lines, in the order ShippedYarnLines gives them.
std::vector<std::string> lineNames() {
    std::vector<std::string> names;
    for (const YarnLine& l : ShippedYarnLines()) names.push_back(l.name);
    return names;
}

}  // namespace

ImportSettings DefaultImportSettings() {
    ImportSettings s;
    s.defaultMeshX = options().PatternClothCountX;
    s.defaultMeshY = options().PatternClothCountY;
    s.knownLines = lineNames();
    return s;
}

ExportSettings DefaultExportSettings() {
    ExportSettings s;
    s.knownLines = lineNames();
    // Stored instructions of the empty format give an empty text; any other format is loaded into
    // a rich-text document and its plain text is returned.
    s.instructionsAsText = [](const std::string& stored) -> std::string {
        if (InstructionsFormatOf(stored) == InstructionsFormat::Empty) return {};
        RichTextDocument document;
        LoadInstructions(stored, document);
        return document.toPlainText().toStdString();
    };
    return s;
}

Report ImportFile(const std::string& path, Pattern& pattern, const ImportSettings& settings) {
    // The file's bytes live only inside this lambda, for the in-place parse.
    const Chart chart = [&path] {
        const FileBytes file = readWholeFileUncleared(path);
        return ReadChartInPlace(reinterpret_cast<char*>(file.data.get()), file.size);
    }();
    // The chart is checked whole before the design is touched.
    Pattern fresh;
    Report report = ChartToPattern(chart, fresh, settings);
    // The whole design is replaced by round-tripping the converted design through its byte form,
    // so nothing happens to `pattern` if reading or converting threw earlier.
    pattern.restoreFrom(fresh.toBytes());
    // Like a new design, the chart has no design file yet.
    pattern.FileName.clear();
    return report;
}

Report ExportFile(const Pattern& pattern, const std::string& path, const ExportSettings& settings) {
    Report report;
    const std::string text = WriteChart(PatternToChart(pattern, settings, &report));
    writeFileAtomically(path, Bytes(text.begin(), text.end()));
    return report;
}

}  // namespace gemo::oxs
