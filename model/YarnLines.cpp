/*
 * Reads the table of yarn lines with their usual skein lengths, finds the line that a palette's
 * manufacturer description names, and says where a skein length comes from. The table is read
 * lazily into one process-wide Table, under its mutex. setYarnLinesFile points that Table at
 * another file and makes the next ShippedYarnLines call read again. SkeinOfLine looks the
 * description up in the table and falls back to the usual length for the yarn's weight.
 */
#include "model/YarnLines.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "model/BinaryIO.h"
#include "model/Cp1252.h"
#include "model/FileError.h"
#include "model/FileIO.h"
#include "model/Palette.h"
#include "model/YarnAmounts.h"

namespace gemo {

namespace {

constexpr size_t kManuWidth = 10;  // a palette's manufacturer description

// A figure of the table: empty, or a positive number.
std::optional<double> figure(const std::string& text) {
    // An empty figure means no skein is known and yields 0. Otherwise the whole text must be a
    // number above 0 and at most 100000, or the row is refused.
    const std::string t = trimSpaces(text);
    if (t.empty()) return 0.0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !(v > 0) || v > 100000) return std::nullopt;
    return v;
}

std::string shippedFile() {
    char path[PATH_MAX];
    // Finds the running program through /proc. When readlink fails, there is no shipped table.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string self(path, static_cast<size_t>(n));
    const std::string folder = self.substr(0, self.rfind('/'));
    for (const char* data : {"/data", "/../share/gemo2"}) {
        const std::string file = folder + data + "/YarnLines.txt";
        if (fileExists(file)) return file;
    }
    return {};
}

struct Table {
    std::mutex lock;
    bool read = false;
    std::string file;  // empty: the shipped one
    std::vector<YarnLine> lines;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

std::vector<YarnLine> ParseYarnLines(const std::string& utf8Text) {
    std::vector<YarnLine> lines;
    std::istringstream in(utf8Text);
    std::string row;
    while (std::getline(in, row)) {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        if (row.empty() || row[0] == '#') continue;
        std::vector<std::string> fields;
        size_t start = 0;
        // Fields are split at every "|", and a row with other than four fields is skipped. The
        // first field, the CSV file, is not used here. figure trims the spaces around the numbers.
        for (size_t bar; (bar = row.find('|', start)) != std::string::npos; start = bar + 1)
            fields.push_back(row.substr(start, bar - start));
        fields.push_back(row.substr(start));
        if (fields.size() != 4) continue;
        // The name goes through utf8ToAnsi, so it can be compared with the palette's Windows-1252
        // description bytes.
        const std::string name = trimSpaces(utf8ToAnsi(fields[1]));
        const std::optional<double> yards = figure(fields[2]), metres = figure(fields[3]);
        // A skein is told in both units or in neither.
        if (name.empty() || !yards || !metres || (*yards > 0) != (*metres > 0)) continue;
        lines.push_back({name, *yards, *metres});
    }
    return lines;
}

const std::vector<YarnLine>& ShippedYarnLines() {
    Table& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    if (!t.read) {
        // The flag is set before reading, so a missing or unreadable file is not tried again until
        // setYarnLinesFile resets the flag.
        t.read = true;
        const std::string file = t.file.empty() ? shippedFile() : t.file;
        if (!file.empty()) {
            try {
                const Bytes data = readWholeFile(file);
                t.lines = ParseYarnLines(std::string(data.begin(), data.end()));
            } catch (const FileError&) {
                // Without the table every line counts in its weight's usual skein.
            }
        }
    }
    return t.lines;
}

void setYarnLinesFile(const std::string& path) {
    Table& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    t.file = path;
    t.read = false;
    t.lines.clear();
}

const YarnLine* FindYarnLine(const std::vector<YarnLine>& lines, const std::string& manuDesc) {
    const std::string wanted = trimSpaces(manuDesc);
    if (wanted.empty()) return nullptr;
    for (const YarnLine& l : lines)
        if (l.name == wanted) return &l;
    // The description holds the first 10 characters of the name (space-padded).
    const std::string field = padOrCut(wanted, kManuWidth);
    const YarnLine* found = nullptr;
    for (const YarnLine& l : lines) {
        if (padOrCut(l.name, kManuWidth) != field) continue;
        if (found) return nullptr;  // two lines begin alike: neither is meant for sure
        found = &l;
    }
    return found;
}

LineSkein SkeinOfLine(const std::string& manuDesc) {
    LineSkein s;
    const YarnLine* line = FindYarnLine(ShippedYarnLines(), manuDesc);
    s.lineName = line ? line->name : trimSpaces(manuDesc);
    if (line && line->yards > 0) {
        s.yards = line->yards;
        s.metres = line->metres;
        s.fromLabel = true;
    } else {
        s.yards = DefaultSkeinYards(s.lineName);
        s.metres = s.yards * 0.9144;
        // A line that is found but has empty figures keeps its whole name and takes the usual
        // length. Its weight is told by which default that name produced.
        s.weight = s.yards == DefaultSkeinYards("floss") ? "floss" : "worsted";
    }
    return s;
}

LineSkein SkeinOfPalette(const Palette& palette) { return SkeinOfLine(palette.GetManuDesc(1)); }

std::string SkeinSourceText(const LineSkein& skein) {
    auto number = [](double v) {
        char text[32];
        // %.6g prints 8.7 as "8.7" and 364 as "364", without trailing zeros.
        std::snprintf(text, sizeof text, "%.6g", v);
        return std::string(text);
    };
    const std::string line = skein.lineName.empty() ? std::string("this yarn") : skein.lineName;
    if (skein.fromLabel)
        return line + " is sold in skeins of " + number(skein.yards) + " yd (" + number(skein.metres) + " m).";
    return "No usual skein length is known for " + line + "; the usual length of a " + skein.weight + " skein, " +
           number(skein.yards) + " yd, is used.";
}

}  // namespace gemo
