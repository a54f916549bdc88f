#include "formats/RegisterFormats.h"
#include "formats/mapsource/CMapSourceLoader.h"
#include "formats/mapsource/CMapSourceTextLoader.h"
#include "io/CFileFormat.h"

void RegisterMapSourceFormats() {
    RegisterFileFormat(MapSourceFileFormat());
    RegisterFileFormat(MapSourceTextFileFormat());
}
