#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "formats/polish/CPolishLoader.h"
#include "formats/polish/CPolishWriter.h"
#include "io/CErrorLog.h"
#include "io/IByteSink.h"
#include "model/CMap.h"
#include "model/MapChecks.h"

namespace {

class CStringSink final : public IByteSink {
public:
    bool Write(const char* data, size_t size) override {
        text.append(data, size);
        return true;
    }
    int LastError() const override { return 0; }
    std::string text;
};

// Loads Polish text as the load entry does; false when it is not a map that loads.
bool LoadText(const std::string& text, CMap& map) {
    CPolishLoader loader;
    const auto size = static_cast<uint32_t>(text.size());
    if (!loader.Detect(text.data(), size)) return false;
    return LoadWithChecks(map, text.data(), size, FuzzScratchFolder() + "/round.txt", loader);
}

std::string WriteText(CMap& map) {
    CStringSink sink;
    CPolishWriter(sink).Write(map, FuzzScratchFolder() + "/round.txt");
    return sink.text;
}

}  // namespace

// A map written and read back must write the same bytes again: the first write is a
// fixed point of read-then-write, whatever the original text held.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPrepare();
    const std::string input(reinterpret_cast<const char*>(data), size);
    CMap first;
    if (!LoadText(input, first)) return 0;
    const std::string written = WriteText(first);
    CMap second;
    if (!LoadText(written, second)) {
        std::fprintf(stderr, "written map does not load again\n");
        std::abort();
    }
    const std::string again = WriteText(second);
    if (again != written) {
        std::fprintf(stderr, "second write differs from the first\n");
        std::abort();
    }
    return 0;
}
