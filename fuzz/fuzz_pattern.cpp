// Pattern files: any bytes either load or are refused with a FileError. A
// design that loads saves, and its saved bytes load back to the same bytes.
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "model/FileError.h"
#include "model/Pattern.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    gemo::Pattern pattern;
    try {
        pattern.readFrom(bytes);
    } catch (const gemo::FileError&) {
        return 0;
    }
    const std::vector<unsigned char> saved = pattern.toBytes();
    gemo::Pattern again;
    again.readFrom(saved);
    if (again.toBytes() != saved) std::abort();
    return 0;
}
