/*
 * Converts one file between a .GMP design and an .oxs chart, choosing the direction from the
 * lower-cased extensions of the input and output paths. Importing fills an empty Pattern through
 * the oxs importer and saves it. Exporting loads the Pattern and hands it to the oxs exporter. In
 * either direction each report line goes to err, and an oxs::Refusal or FileError thrown along the
 * way becomes exit status 1.
 */
#include "ConvertCommand.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "ToolUsage.h"
#include "exchange/oxs/OxsFile.h"
#include "model/FileError.h"
#include "model/Pattern.h"

namespace gemo::tool {

namespace {

// Takes the text after the last dot only when that dot comes after the last '/', and lower-cases
// it: "Charts/Rose.OXS" gives "oxs", while "v1.2/rose" gives an empty string.
std::string extensionOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

int runConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    (void)out;
    if (args.size() != 2) return printUsage();
    const std::string& in = args[0];
    const std::string& to = args[1];
    const std::string from = extensionOf(in), into = extensionOf(to);
    try {
        if (from == "oxs" && into == "gmp") {
            Pattern design;
            const oxs::Report report = oxs::ImportFile(in, design, oxs::DefaultImportSettings());
            for (const std::string& line : report) err << line << '\n';
            std::string failure;
            if (design.Save(to, &failure) != 0) {
                err << "gemo2-tool: " << failure << ": " << to << '\n';
                return 1;
            }
            return 0;
        }
        if (from == "gmp" && into == "oxs") {
            Pattern design;
            // Load shows its own message on failure.
            if (design.Load(in) != 0) return 1;
            const oxs::Report report = oxs::ExportFile(design, to, oxs::DefaultExportSettings());
            for (const std::string& line : report) err << line << '\n';
            return 0;
        }
    } catch (const oxs::Refusal& e) {
        err << "gemo2-tool: " << in << ": " << e.what() << '\n';
        return 1;
    } catch (const FileError& e) {
        err << "gemo2-tool: " << e.what() << '\n';
        return 1;
    }
    // Any other pair of extensions falls through to here, including a missing one, an unknown one
    // or the same one on both sides.
    err << "gemo2-tool: convert goes from a .GMP design to an .oxs chart or back\n";
    return 2;
}

}  // namespace gemo::tool
