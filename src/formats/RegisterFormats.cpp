#include "formats/RegisterFormats.h"

#include "io/CFileFormat.h"

// The folders in their fixed registration order; the registry lists the formats in
// reverse, which is the order they are tried in.
void RegisterAllFileFormats() {
    RegisterPolishFormats();
    RegisterOziFormats();
    RegisterMapSourceFormats();
    RegisterGeoJsonFormats();
    RegisterGpxFormats();
}
