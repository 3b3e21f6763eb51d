#pragma once
// The yarn lines the program knows, with the skein each is usually sold in as
// its maker's label gives it. The table ships beside the yarn catalogue as
// "YarnLines.txt", one line per yarn line:
//
//   CSV file | name | yards | metres      (figures empty: no usual skein known)
//
// A palette filled from a yarn line keeps the line's name in its first
// manufacturer description, which holds 10 characters; the whole name is found
// again here as the one line whose name those characters begin. Names are
// Windows-1252 bytes, like the palette's.
#include <string>
#include <vector>

namespace gemo {

class Palette;

struct YarnLine {
    std::string name;
    double yards = 0;   // 0: no usual skein known
    double metres = 0;
};

// The lines of a table's text; lines starting with "#" and malformed lines
// are skipped.
std::vector<YarnLine> ParseYarnLines(const std::string& utf8Text);

// The shipped table, read once from the data folder beside the running
// program ("data/" or "../share/gemo2/"); empty without one.
const std::vector<YarnLine>& ShippedYarnLines();
// Reads the table from `path` instead (tests); an empty path goes back to the
// shipped one.
void setYarnLinesFile(const std::string& path);

// The line a manufacturer description names: the line of exactly that name,
// else the only line whose name's first 10 characters are the description's;
// nullptr when none is, or several are.
const YarnLine* FindYarnLine(const std::vector<YarnLine>& lines, const std::string& manuDesc);

// The skein the yarn amounts count in for a palette's yarn line.
struct LineSkein {
    std::string lineName;  // the line's whole name, else the description as stored (trimmed)
    double yards = 0;      // the label's, else the usual length for the yarn's weight
    double metres = 0;
    bool fromLabel = false;  // yards and metres are the line's own
    std::string weight;      // "floss" or "worsted": whose usual length is used when not from the label
};

// By a manufacturer description (10 characters or a whole name), against the
// shipped table.
LineSkein SkeinOfLine(const std::string& manuDesc);
// By the palette's first manufacturer description.
LineSkein SkeinOfPalette(const Palette& palette);

// Where the skein's length comes from, as the Yarn Amounts window and
// gemo2-tool info say it: "Red Heart Super Saver is sold in skeins of 364 yd
// (333 m)." or "No usual skein length is known for DMC Floss; the usual length
// of a floss skein, 8.7 yd, is used."
std::string SkeinSourceText(const LineSkein& skein);

}  // namespace gemo
