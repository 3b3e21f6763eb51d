// Build step: turns the yarn colour tables (UTF-8 CSV: code,description,red,
// green,blue) listed in lines.txt into the shipped catalogue file, written by
// the program's own catalogue code.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/AvailColors.h"
#include "model/Cp1252.h"
#include "model/FileIO.h"

namespace {

std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, ',')) fields.push_back(f);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

bool addLine(gemo::AvailColors& cat, const std::string& csvPath, const std::string& name) {
    std::ifstream in(csvPath);
    if (!in) {
        std::cerr << "make_catalogue: cannot read " << csvPath << '\n';
        return false;
    }
    cat.SetActiveManufacturer(cat.AddManufacturer(gemo::utf8ToAnsi(name)));
    std::string line;
    std::getline(in, line);  // header
    int row = 1;
    while (std::getline(in, line)) {
        ++row;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto f = splitCsv(line);
        if (f.size() != 5) {
            std::cerr << csvPath << ':' << row << ": expected 5 fields\n";
            return false;
        }
        std::string desc = gemo::utf8ToAnsi(f[1]);
        if (desc.size() > 25) {
            std::cerr << csvPath << ':' << row << ": description longer than 25 characters\n";
            return false;
        }
        cat.AddEntry(desc, static_cast<int16_t>(std::stoi(f[2])), static_cast<int16_t>(std::stoi(f[3])),
                     static_cast<int16_t>(std::stoi(f[4])));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_catalogue YARN_FOLDER OUT.COL\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::ifstream list(gemo::joinPath(folder, "lines.txt"));
    if (!list) {
        std::cerr << "make_catalogue: no lines.txt in " << folder << '\n';
        return 1;
    }
    gemo::AvailColors cat;
    // A fresh catalogue counts three unnamed yarn lists; the file holds
    // exactly the lines listed.
    for (int16_t m = cat.GetManuCount(); m >= 1; --m) cat.DeleteManufacturer(m);
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto bar = line.find('|');
        if (bar == std::string::npos) continue;
        // The name runs to the next bar; the skein figures after it are not
        // part of the catalogue.
        const size_t nameEnd = line.find('|', bar + 1);
        const std::string name =
            line.substr(bar + 1, nameEnd == std::string::npos ? std::string::npos : nameEnd - bar - 1);
        if (!addLine(cat, gemo::joinPath(folder, line.substr(0, bar)), name)) return 1;
    }
    std::string out = argv[2];
    std::string tmp = out + ".new";
    // Save under a name other than the catalogue's own, so no backup is made.
    if (cat.SaveToFile(tmp) != 0) return 1;
    if (std::rename(tmp.c_str(), out.c_str()) != 0) return 1;
    return 0;
}
