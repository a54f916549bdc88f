#include "formats/RegisterFormats.h"
#include "formats/polish/PolishFileFormat.h"
#include "io/CFileFormat.h"

void RegisterPolishFormats() { RegisterFileFormat(PolishFileFormat()); }
