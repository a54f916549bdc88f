#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "formats/ozi/COziTrackLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzLoader(std::make_unique<COziTrackLoader>(), data, size, "fuzz.plt");
    return 0;
}
