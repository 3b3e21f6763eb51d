#pragma once
// Open Cross Stitch files: the chart as XML text and back. Writing is plain
// C++; reading goes through QXmlStreamReader, which never fetches an
// external entity; a file that declares entities is refused, so no entity is
// ever expanded.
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

}  // namespace gemo::oxs
