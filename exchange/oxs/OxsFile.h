#pragma once
// Open Cross Stitch files: read into a design, written from one.
#include <string>

#include "OxsMapping.h"

namespace gemo::oxs {

// The mesh of new designs (the options) and the yarn lines the program knows.
ImportSettings DefaultImportSettings();
// As above; instructions become plain text through the rich-text reader
// (which needs a QGuiApplication for RTF and HTML).
ExportSettings DefaultExportSettings();

// Reads the file and replaces `pattern` with its chart. Throws Refusal for a
// file that is not an OXS chart and FileError for one that cannot be read;
// `pattern` is untouched then.
Report ImportFile(const std::string& path, Pattern& pattern, const ImportSettings& settings);

// Writes the design as a chart, safely (the previous file stays whole on
// failure); throws FileError. Returns what was left out.
Report ExportFile(const Pattern& pattern, const std::string& path, const ExportSettings& settings);

}  // namespace gemo::oxs
