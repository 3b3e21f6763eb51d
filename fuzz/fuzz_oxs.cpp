// Open Cross Stitch charts: the bytes read as a chart, the chart turned into a
// design, the design written as a chart again and read back.
#include "exchange/oxs/OxsMapping.h"
#include "exchange/oxs/OxsXml.h"
#include "fuzz/FuzzSupport.h"
#include "model/Pattern.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gemo::oxs;
    try {
        const Chart chart = ReadChart(reinterpret_cast<const char*>(data), size);
        gemo::Pattern design;
        ChartToPattern(chart, design, {});
        const std::string again = WriteChart(PatternToChart(design, {}));
        gemo::Pattern back;
        ChartToPattern(ReadChart(again.data(), again.size()), back, {});
    } catch (const Refusal&) {
    }
    return 0;
}
