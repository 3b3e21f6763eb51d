#pragma once
// What the yarn list of the catalogue editor shows and how its rows map to
// positions. Plain C++; positions are in twips of the list surface.
#include <cstdint>
#include <string>
#include <vector>

namespace gemo {

class AvailColors;

// One listed yarn: the active yarn line's yarns with a description, in
// catalogue order. `catalogueIndex` counts every yarn of the line, including
// the unlisted ones without a description, so it can differ from the item
// number.
struct YarnItem {
    int32_t colour = 0;
    std::string desc;  // Windows-1252, trimmed
    int catalogueIndex = 0;
};

std::vector<YarnItem> buildYarnItems(const AvailColors& catalogue);

enum YarnListStyle { StyleColoursAndDescriptions = 0, StyleColoursOnly = 1 };

inline constexpr int kYarnRowTwips = 325;
inline constexpr int kBoxesPerRow = 5;

// Whole rows that fit the surface height (halves to even).
int visibleRows(double heightTwips);

// The scroll bar's settings for a freshly built list; the value counts rows
// (style 0: items, style 1: rows of five boxes) from 1.
struct YarnScrollRange {
    int minimum = 1, maximum = 1, largeChange = 1, value = 1;
    bool enabled = false;
    bool operator==(const YarnScrollRange&) const = default;
};
YarnScrollRange scrollRangeFor(int style, int items, double heightTwips);

// The scroll value that brings `item` into view with the fewest rows moved:
// `current` when it is already visible. The result may exceed the scroll
// bar's maximum, which the bar then limits.
int scrollValueShowing(int style, int item, int current, double heightTwips);

// Width of one colour box in style 1: the surface left of the scroll bar is
// shared by five boxes.
double boxWidthTwips(double surfaceWidthTwips, double scrollBarWidthTwips);

// The item number (1-based) under a point of the surface, or 0 when the point
// holds no item. The first visible row shows the row given by `scrollValue`.
int yarnItemAt(int style, double xTwips, double yTwips, int scrollValue, double boxWidth, int items);

}  // namespace gemo
