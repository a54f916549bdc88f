#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "formats/ozi/COziWaypointLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzLoader(std::make_unique<COziWaypointLoader>(), data, size, "fuzz.wpt");
    return 0;
}
