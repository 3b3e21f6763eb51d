/*
 * Runs the picture import from the command line. The options are parsed and checked first, and
 * then the target size in squares is fixed. The candidate colours come either from one yarn line
 * of a catalogue or from a palette file. The picture is then read, resized and recoloured against
 * those candidates. CreateThePattern builds a Pattern from the recoloured preview, which is
 * written atomically to the output file. Usage errors return 2 with the usage text, and every
 * later failure returns 1.
 */
#include "ImportCommand.h"

#include <QString>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "ImportColours.h"
#include "ImportPattern.h"
#include "ImportPicture.h"
#include "catalogue/AvailColors.h"
#include "model/Cp1252.h"
#include "model/FileError.h"
#include "model/FileIO.h"
#include "model/Palette.h"
#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo::tool {

namespace {

constexpr const char* kUsage =
    "usage: gemo2-tool import [--catalogue FILE] (--family N | --palette FILE) [--max-colors M]\n"
    "         (--stitches WxH | --size W,H --units in|cm) [--mesh M] [--no-smooth] [--perceptual]\n"
    "         [--despeckle] [--dither] PICTURE OUT.GMP\n";
constexpr int kMaxSide = 5000;

// Accepts only a whole string of decimal digits with an optional '-'. from_chars rejects a leading
// '+' or a space, stops early on "12a" so the end check fails, and reports values out of range, so
// all of these return false.
bool parseInt(const std::string& s, int& v) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseNumber(const std::string& s, double& v) {
    // Without this check, strtod on "" would leave end at the start of the string, which is also
    // its end, and the empty string would be accepted as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    // Trailing text fails the end check, and "inf" or "nan" fail isfinite.
    return end == s.c_str() + s.size() && std::isfinite(v);
}

// "A<sep>B" as two parts.
bool splitPair(const std::string& s, char sep, std::string& a, std::string& b) {
    // Splits at the first separator only. "10x20x30" yields "10" and "20x30", and the caller's
    // number parse then fails on the second part.
    const size_t at = s.find(sep);
    if (at == std::string::npos) return false;
    a = s.substr(0, at), b = s.substr(at + 1);
    return true;
}

}  // namespace

int runImport(const std::vector<std::string>& args, const std::string& defaultCatalogue, std::ostream& out,
              std::ostream& err) {
    std::string catalogueFile = defaultCatalogue, paletteFile, units;
    // maxColors stays -1 until a candidate source supplies its default. The mesh is 7 when --mesh
    // is not given.
    int family = 0, maxColors = -1, mesh = 7, stitchesW = 0, stitchesH = 0;
    double sizeW = 0, sizeH = 0;
    bool bySize = false, byStitches = false, smooth = true;
    RecolorOptions options;
    std::vector<std::string> files;
    auto usage = [&](const std::string& why) {
        err << "gemo2-tool import: " << why << "\n" << kUsage;
        return 2;
    };
    // Each option that takes a value consumes the next argument, so a value starting with '-' is
    // accepted as given. A lone "-" is treated as a file name.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--no-smooth") {
            smooth = false;
        } else if (a == "--perceptual") {
            options.perceptual = true;
        } else if (a == "--despeckle") {
            options.despeckle = true;
        } else if (a == "--dither") {
            options.dither = true;
        } else if (a == "--catalogue" || a == "--family" || a == "--palette" || a == "--max-colors" ||
                   a == "--stitches" || a == "--size" || a == "--units" || a == "--mesh") {
            if (i + 1 >= args.size()) return usage(a + " needs a value");
            const std::string& v = args[++i];
            std::string x, y;
            if (a == "--catalogue") {
                catalogueFile = v;
            } else if (a == "--palette") {
                paletteFile = v;
            } else if (a == "--family") {
                // The upper bound keeps the line number inside the int16_t it is cast to for the
                // catalogue.
                if (!parseInt(v, family) || family < 1 || family > 32767)
                    return usage("the yarn line must be a number from 1");
            } else if (a == "--max-colors") {
                if (!parseInt(v, maxColors)) return usage("--max-colors must be a whole number");
            } else if (a == "--mesh") {
                if (!parseInt(v, mesh) || mesh < 1 || mesh > 99) return usage("the mesh must be from 1 to 99");
            } else if (a == "--stitches") {
                if (!splitPair(v, 'x', x, y) || !parseInt(x, stitchesW) || !parseInt(y, stitchesH))
                    return usage("--stitches takes WIDTHxHEIGHT in squares");
                byStitches = true;
            } else if (a == "--size") {
                if (!splitPair(v, ',', x, y) || !parseNumber(x, sizeW) || !parseNumber(y, sizeH))
                    return usage("--size takes WIDTH,HEIGHT");
                bySize = true;
            } else {
                if (v != "in" && v != "cm") return usage("--units must be in or cm");
                units = v;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return usage("unknown option " + a);
        } else {
            files.push_back(a);
        }
    }
    // Each of these pairs must be given in exactly one way: the test is true when both are present
    // or neither is. --units without --size is accepted and ignored.
    if ((family != 0) == !paletteFile.empty()) return usage("give either --family or --palette");
    if (byStitches == bySize) return usage("give either --stitches or --size");
    if (bySize && units.empty()) return usage("--size needs --units in|cm");
    if (files.size() != 2) return usage("a picture and an output file are needed");

    auto fail = [&](const std::string& message) {
        err << "gemo2-tool import: " << message << "\n";
        return 1;
    };

    // Target size in squares.
    int w = stitchesW, h = stitchesH;
    // The mesh counts squares per inch, so centimetres are first divided by 2.54. For example,
    // 10,8 cm at mesh 7 gives 27.56 and 22.05, which round to 28 x 22 squares. Inches are
    // multiplied directly, so 10 in at mesh 7 gives 70.
    if (bySize) {
        const double unitFactor = units == "in" ? 1.0 : 2.54;
        w = static_cast<int>(roundHalfEven(sizeW * mesh / unitFactor));
        h = static_cast<int>(roundHalfEven(sizeH * mesh / unitFactor));
    }
    // These checks also catch zero or negative --stitches values, and sizes too small to round to
    // one square.
    if (w <= 0) return fail("Pattern width must be greater than zero");
    if (h <= 0) return fail("Pattern height must be greater than zero");
    if (w > kMaxSide || h > kMaxSide)
        return fail("a design can be at most " + std::to_string(kMaxSide) + " squares across and down");

    // Candidates.
    ImportCandidates candidates;
    // The leading empty description puts description i at index i, matching the 1-based numbering
    // of the yarns or palette entries read below.
    std::vector<std::string> descriptions{std::string()};
    Palette wizardPalette;
    AvailColors catalogue;
    ImportWriteSettings settings;
    if (family != 0) {
        if (catalogueFile.empty() || !fileExists(catalogueFile))
            return fail("no yarn catalogue at \"" + catalogueFile + "\"");
        if (!catalogue.Initialize(catalogueFile)) return 1;  // it reports on standard error
        if (family > catalogue.GetManuCount())
            return fail("the catalogue has " + std::to_string(catalogue.GetManuCount()) + " yarn lines; there is no line " +
                        std::to_string(family));
        catalogue.SetActiveManufacturer(static_cast<int16_t>(family));
        const int n = catalogue.GetFlossCount();
        if (n == 0) return fail("yarn line " + std::to_string(family) + " has no yarns");
        for (int i = 1; i <= n; ++i) {
            candidates.add(catalogue.GetFlossRGB(i));
            descriptions.push_back(catalogue.GetFlossDesc(i));
        }
        // Without --max-colors, a yarn line offers at most 50 colours and a palette offers all of
        // its entries.
        if (maxColors < 0) maxColors = std::min(n, 50);
        settings.mapTo = ImportWriteSettings::MapTo::YarnFamily;
        settings.lineName = trimTrailingSpaces(catalogue.GetManuDesc(static_cast<int16_t>(family)));
    } else {
        if (!fileExists(paletteFile)) return fail("The File " + paletteFile + " does not exist on your computer");
        if (!wizardPalette.LoadFromDisk(paletteFile)) return 1;  // it reports on standard error
        const int n = wizardPalette.GetEntriesCount();
        if (n == 0) return fail("the palette " + paletteFile + " has no colours");
        for (int i = 1; i <= n; ++i) {
            candidates.add(wizardPalette.GetFlossRGB(i));
            descriptions.push_back(wizardPalette.GetFlossShortDesc(i));
        }
        if (maxColors < 0) maxColors = n;
        settings.mapTo = ImportWriteSettings::MapTo::YarnPalette;
        settings.paletteFile = true;
        settings.wizardPalette = &wizardPalette;
    }
    // A non-empty reason from CheckMaximumColors ends the run with that text, so an explicit
    // --max-colors value is judged only here.
    if (const std::string why = CheckMaximumColors(maxColors, 0, false); !why.empty()) return fail(why);
    options.maxColors = maxColors;

    QString error;
    QImage picture = ReadImportPicture(QString::fromLocal8Bit(files[0].c_str()), &error);
    if (picture.isNull()) return fail(files[0] + ": " + error.toStdString());
    // RemapWhite works on the picture at its full size, before it is resized to w x h. The smooth
    // flag selects the resizing that --no-smooth turns off.
    RemapWhite(picture);
    const QImage sized = ResizePicture(picture, w, h, smooth);

    // CreateThePattern builds the pattern from the recoloured preview, not from the resized
    // picture. The settings it receives carry the mesh and the candidate descriptions.
    const RecolorResult result = RecolorImage(ToImportImage(sized), candidates, options);
    Pattern pattern;
    settings.meshX = settings.meshY = static_cast<int16_t>(mesh);
    settings.descriptions = std::move(descriptions);
    CreateThePattern(pattern, result.preview, candidates, settings);
    try {
        writeFileAtomically(files[1], pattern.toBytes());
    } catch (const FileError& e) {
        return fail(files[1] + ": " + e.what());
    }
    out << "Imported " << files[0] << " as " << w << " x " << h << " squares at mesh " << mesh << " with "
        << pattern.Pal.GetEntriesCount() << " colours and " << pattern.StitchCount() << " stitches\n";
    return 0;
}

}  // namespace gemo::tool
