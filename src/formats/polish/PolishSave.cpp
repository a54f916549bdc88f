#include "formats/polish/PolishSave.h"

#include <optional>

#include "formats/polish/CPolishWriter.h"
#include "formats/polish/CRenumberingSnapshot.h"
#include "io/SafeSave.h"

bool SaveMapFile(CMap& map, const std::string& path, std::string& error) {
    std::optional<CRenumberingSnapshot> snapshot;
    const bool saved = SafeWriteFile(
        path,
        [&](IByteSink& out) {
            snapshot.emplace(map);
            return CPolishWriter(out).Write(map, path);
        },
        error);
    // The old file stays, so the map must keep pointing into it.
    if (!saved && snapshot) snapshot->Restore(map);
    return saved;
}
