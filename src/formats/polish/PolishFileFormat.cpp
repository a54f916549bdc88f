#include "formats/polish/PolishFileFormat.h"

#include <memory>

#include "formats/polish/CPolishLoader.h"
#include "io/CFileFormat.h"

CFileFormat& PolishFileFormat() {
    static CFileFormat format{
        .factory = []() -> std::unique_ptr<CFileLoader> { return std::make_unique<CPolishLoader>(); },
        .extension = "txt",
        .displayName = "Polish format (*.txt)",
        .pattern = "*.txt",
        .primary = true,
        .native = true,
    };
    return format;
}
