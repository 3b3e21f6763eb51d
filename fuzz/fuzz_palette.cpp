// Palette files, both the current format and the older one, read from a
// named file as the palette commands read them.
#include "fuzz/FuzzSupport.h"
#include "model/Palette.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzzsupport::writeScratch(data, size, ".PAL");
    gemo::Palette palette;
    if (palette.LoadFromDisk(path)) {
        for (int i = 1; i <= palette.GetEntriesCount(); ++i) (void)palette.GetClosest(i * 0x010203);
    }
    gemo::Palette old;
    old.LoadOldPalette(path);
    return 0;
}
