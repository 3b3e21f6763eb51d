/*
 * Replaces a pattern's palette colours with matched yarns from one catalogue yarn line and writes
 * the result to a new file. After the options are checked, the catalogue is loaded and the chosen
 * line's yarns are gathered. The pattern is then read, MatchPaletteToLine pairs its palette
 * colours with yarns, and ApplyPaletteMatch writes the matches and the line's name into the
 * palette. A numbered table of old colour, new yarn and colour difference then goes to out.
 */
#include "MatchPaletteCommand.h"

#include <charconv>
#include <cstdio>
#include <ostream>

#include "catalogue/AvailColors.h"
#include "catalogue/PaletteMatch.h"
#include "model/BinaryIO.h"
#include "model/Colour.h"
#include "model/Cp1252.h"
#include "model/FileError.h"
#include "model/FileIO.h"
#include "model/Pattern.h"

namespace gemo::tool {

namespace {

constexpr const char* kUsage = "usage: gemo2-tool match-palette [--catalogue FILE] --family N PATTERN OUT.GMP\n";

// RedOf, GreenOf and BlueOf take the channels apart, so the result reads #RRGGBB. The buffer holds
// those seven characters and the terminator.
std::string hex(int32_t colour) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", RedOf(colour), GreenOf(colour), BlueOf(colour));
    return buf;
}

}  // namespace

int runMatchPalette(const std::vector<std::string>& args, const std::string& defaultCatalogue,
                    std::ostream& out, std::ostream& err) {
    std::string catalogueFile = defaultCatalogue;
    int family = 0;
    std::vector<std::string> files;
    auto usage = [&](const std::string& why) {
        err << "gemo2-tool match-palette: " << why << "\n" << kUsage;
        return 2;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each value option consumes the following argument, and a later --family or --catalogue
        // replaces an earlier one.
        if (a == "--catalogue" || a == "--family") {
            if (i + 1 >= args.size()) return usage(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--catalogue") {
                catalogueFile = v;
            } else {
                const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), family);
                // The whole value must be digits, and the 32767 bound keeps the line number inside
                // the int16_t passed to the catalogue.
                if (ec != std::errc() || end != v.data() + v.size() || family < 1 || family > 32767)
                    return usage("the yarn line must be a number from 1");
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return usage("unknown option " + a);
        } else {
            files.push_back(a);
        }
    }
    // family stays 0 only when --family was never given, because accepted values start at 1.
    if (family == 0) return usage("--family is missing");
    if (files.size() != 2) return usage("a pattern and an output file are needed");

    AvailColors catalogue;
    if (catalogueFile.empty() || !fileExists(catalogueFile)) {
        err << "gemo2-tool match-palette: no yarn catalogue at \"" << catalogueFile << "\"\n";
        return 1;
    }
    // The catalogue reports its own failures on standard error.
    if (!catalogue.Initialize(catalogueFile)) return 1;
    if (family > catalogue.GetManuCount()) {
        err << "gemo2-tool match-palette: the catalogue has " << catalogue.GetManuCount()
            << " yarn lines; there is no line " << family << "\n";
        return 1;
    }
    const std::vector<LineYarn> yarns = YarnsOfLine(catalogue, static_cast<int16_t>(family));
    if (yarns.empty()) {
        err << "gemo2-tool match-palette: yarn line " << family << " has no yarns\n";
        return 1;
    }

    Pattern pattern;
    try {
        // Read errors arrive here as FileError and are reported with the input path.
        pattern.readFrom(readWholeFile(files[0]));
    } catch (const FileError& e) {
        err << "gemo2-tool match-palette: " << files[0] << ": " << e.what() << "\n";
        return 1;
    }
    const std::vector<YarnMatch> matches = MatchPaletteToLine(pattern.Pal, yarns);
    // The line name is stored trimmed of trailing spaces. The name printed below is trimmed the
    // same way and also converted for output.
    ApplyPaletteMatch(pattern.Pal, matches, trimTrailingSpaces(catalogue.GetManuDesc(static_cast<int16_t>(family))));
    try {
        writeFileAtomically(files[1], pattern.toBytes());
    } catch (const FileError& e) {
        err << "gemo2-tool match-palette: " << files[1] << ": " << e.what() << "\n";
        return 1;
    }
    out << "Matched " << matches.size() << " colours to " << ansiToUtf8(trimTrailingSpaces(catalogue.GetManuDesc(static_cast<int16_t>(family))))
        << "\n";
    // Rows are numbered from 1 in match order and end with the dE00 difference to two decimals.
    for (size_t i = 0; i < matches.size(); ++i) {
        const YarnMatch& m = matches[i];
        out << (i + 1) << "\t" << hex(m.oldColor) << " " << ansiToUtf8(m.oldDescription) << "\t-> "
            << hex(m.yarn.color) << " " << ansiToUtf8(m.yarn.description) << "\t(dE00 ";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", m.deltaE);
        out << buf << ")\n";
    }
    return 0;
}

}  // namespace gemo::tool
