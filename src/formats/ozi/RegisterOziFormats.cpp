#include "formats/RegisterFormats.h"
#include "formats/ozi/COziMapLoader.h"
#include "formats/ozi/COziTrackLoader.h"
#include "formats/ozi/COziWaypointLoader.h"
#include "io/CFileFormat.h"

void RegisterOziFormats() {
    RegisterFileFormat(OziMapFileFormat());
    RegisterFileFormat(OziTrackFileFormat());
    RegisterFileFormat(OziWaypointFileFormat());
}
