#pragma once
// Open Cross Stitch files: the chart as XML text and back. Writing is plain
// C++; reading goes through pugixml, which never fetches an external entity
// nor expands a declared one; a file that declares entities is refused before
// anything else of it is read.
#include <cstddef>
#include <string>

#include "OxsChart.h"

namespace gemo::oxs {

// The chart as an OXS file (UTF-8, no byte-order mark).
std::string WriteChart(const Chart& chart);

// The chart in a file's bytes. Throws Refusal (OxsMapping.h) with a message
// for the user when the bytes are not XML or not an OXS chart. Attributes in
// any order, decimal commas, extra sections and attributes and a byte-order
// mark are read; sections it does not know are skipped.
Chart ReadChart(const char* data, size_t size);
// As above, parsing the bytes where they lie: they are changed (a large
// file is read without a copy).
Chart ReadChartInPlace(char* data, size_t size);

}  // namespace gemo::oxs
