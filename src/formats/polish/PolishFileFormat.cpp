#include "formats/polish/PolishFileFormat.h"

#include <memory>

#include "formats/polish/CPolishLoader.h"
#include "io/CFileFormat.h"

namespace {

std::unique_ptr<CFileLoader> MakePolishLoader() { return std::make_unique<CPolishLoader>(); }

CFileFormat g_polishFormat{MakePolishLoader, "txt", "Polish format (*.txt)", "*.txt", true, true, nullptr};

}  // namespace

void RegisterPolishFileFormat() { RegisterFileFormat(g_polishFormat); }
