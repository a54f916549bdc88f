#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "formats/mapsource/CMapSourceLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzLoader(std::make_unique<CMapSourceLoader>(), data, size, "fuzz.mps");
    return 0;
}
