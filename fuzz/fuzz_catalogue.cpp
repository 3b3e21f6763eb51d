// The yarn catalogue file, read as both programs read it at start-up.
#include "catalogue/AvailColors.h"
#include "fuzz/FuzzSupport.h"

// Feeds each input to the catalogue reader as a scratch file, then reads every description and
// colour of up to 8 manufacturers and up to 64 entries each.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzzsupport::writeScratch(data, size, ".dat");
    gemo::AvailColors catalogue;
    catalogue.Initialize(path);
    // Manufacturer and entry numbers start at 1. The caps of 8 and 64 keep each input's run short
    // even when the counts read are huge.
    for (int16_t manu = 1; manu <= catalogue.GetManuCount() && manu <= 8; ++manu) {
        catalogue.SetActiveManufacturer(manu);
        (void)catalogue.GetManuDesc(manu);
        // The count is read after SetActiveManufacturer, since it is taken from the manufacturer
        // just made active.
        const int16_t count = catalogue.GetFlossCount();
        for (int i = 1; i <= count && i <= 64; ++i) {
            (void)catalogue.GetFlossDesc(i);
            (void)catalogue.GetFlossRGB(i);
        }
    }
    return 0;
}
