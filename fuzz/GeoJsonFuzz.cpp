#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "formats/geojson/CGeoJsonLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzLoader(std::make_unique<CGeoJsonLoader>(), data, size, "fuzz.geojson");
    return 0;
}
