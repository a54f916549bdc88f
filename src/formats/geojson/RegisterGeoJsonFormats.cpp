#include "formats/RegisterFormats.h"
#include "formats/geojson/CGeoJsonLoader.h"
#include "io/CFileFormat.h"

void RegisterGeoJsonFormats() {
    RegisterFileFormat(GeoJsonFileFormat());
    RegisterFileFormat(JsonFileFormat());  // GeoJSON saved under .json
}
