#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "formats/polish/CPolishLoader.h"
#include "formats/polish/CPolishWriter.h"
#include "io/CErrorLog.h"
#include "io/CMemorySink.h"
#include "model/CMap.h"
#include "model/MapChecks.h"

namespace {

// Loads text as a Polish map with the checks and writes it back; empty when the text is
// not taken for one.
std::string LoadAndWrite(const char* text, uint32_t size, const std::string& path) {
    CPolishLoader loader;
    if (!loader.Detect(text, size)) return {};
    CMap map;
    if (!LoadWithChecks(map, text, size, path, loader)) return {};
    CMemorySink sink;
    CPolishWriter writer(sink);
    writer.Write(map, path);
    return sink.bytes;
}

}  // namespace

// A map written and read back is written as the same bytes again. The first write may
// still tidy the map (a region whose elements had no point is written without them, and
// then deleted by the checks when read back), so the writes compared are the second and
// the third.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The shared harness sets up the prompts and the formats, and runs the plain load.
    FuzzLoader(std::make_unique<CPolishLoader>(), data, size, "fuzz.txt");
    if (size > UINT32_MAX) return 0;
    const std::string path = FuzzScratchFolder() + "/roundtrip.txt";
    const std::string first = LoadAndWrite(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), path);
    if (first.empty()) return 0;
    const std::string second = LoadAndWrite(first.data(), static_cast<uint32_t>(first.size()), path);
    if (second.empty()) std::abort();  // what the writer wrote must be a map again
    const std::string third = LoadAndWrite(second.data(), static_cast<uint32_t>(second.size()), path);
    if (third != second) std::abort();
    ErrorLog().ClearLog();
    return 0;
}
