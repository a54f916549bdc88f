#include "formats/polish/PolishFileFormat.h"

#include <memory>

#include "formats/polish/CPolishLoader.h"
#include "io/CFileFormat.h"

CFileFormat& PolishFileFormat() {
    static CFileFormat format{
        .factory = []() -> std::unique_ptr<CFileLoader> { return std::make_unique<CPolishLoader>(); },
        // .mp is today's extension (the compilers take no other); older tools wrote .txt.
        .extension = "mp;txt",
        .displayName = "Polish format (*.mp;*.txt)",
        .pattern = "*.mp;*.txt",
        .primary = true,
        .native = true,
    };
    return format;
}
