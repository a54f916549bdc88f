#include "formats/RegisterFormats.h"
#include "formats/gpx/CGpxLoader.h"
#include "io/CFileFormat.h"

void RegisterGpxFormats() { RegisterFileFormat(GpxFileFormat()); }
