#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "formats/gpx/CGpxLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzLoader(std::make_unique<CGpxLoader>(), data, size, "fuzz.gpx");
    return 0;
}
