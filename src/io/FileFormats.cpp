#include "formats/polish/PolishFileFormat.h"
#include "io/CFileFormat.h"

// The formats in their fixed registration order; the registry lists them in reverse,
// which is the order they are tried in.
void RegisterAllFileFormats() {
    // 1. Polish format
    RegisterPolishFileFormat();
    // 2. OziExplorer map
    // 3. OziExplorer track
    // 4. OziExplorer waypoints
    // 5. MapSource 4.x file
    // 6. MapSource exported text
}
