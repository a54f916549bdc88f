#include "formats/geojson/CGeoJsonLoader.h"
#include "formats/gpx/CGpxLoader.h"
#include "formats/mapsource/CMapSourceLoader.h"
#include "formats/mapsource/CMapSourceTextLoader.h"
#include "formats/ozi/COziMapLoader.h"
#include "formats/ozi/COziTrackLoader.h"
#include "formats/ozi/COziWaypointLoader.h"
#include "formats/polish/PolishFileFormat.h"
#include "io/CFileFormat.h"

// The formats in their fixed registration order; the registry lists them in reverse,
// which is the order they are tried in.
void RegisterAllFileFormats() {
    RegisterFileFormat(PolishFileFormat());         // 1. Polish format
    RegisterFileFormat(OziMapFileFormat());         // 2. OziExplorer map
    RegisterFileFormat(OziTrackFileFormat());       // 3. OziExplorer track
    RegisterFileFormat(OziWaypointFileFormat());    // 4. OziExplorer waypoints
    RegisterFileFormat(MapSourceFileFormat());      // 5. MapSource 4.x file
    RegisterFileFormat(MapSourceTextFileFormat());  // 6. MapSource exported text
    RegisterFileFormat(GeoJsonFileFormat());        // 7. GeoJSON
    RegisterFileFormat(JsonFileFormat());           // 8. GeoJSON under .json
    RegisterFileFormat(GpxFileFormat());            // 9. GPX
}
