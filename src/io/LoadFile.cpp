#include "app/CCrashGuard.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "io/CMappedFile.h"
#include "model/CMap.h"
#include "model/MapChecks.h"

bool LoadFile(const std::string& path, CMap& map, bool& native) {
    native = false;
    CMappedFile file;
    switch (file.Open(path)) {
        case CMappedFile::EResult::CannotOpen: ErrorLog().Warning("Can't open file '%s'.", path.c_str()); return false;
        case CMappedFile::EResult::CannotRead: ErrorLog().Warning("Can't read file '%s'.", path.c_str()); return false;
        case CMappedFile::EResult::Ok: break;
    }
    std::unique_ptr<CFileLoader> loader = FindFileFormat(file.Data(), file.Size(), path, native);
    if (!loader) {
        ErrorLog().Warning("Unknown file type.");
        return false;
    }
    loader->SetInputReleaser([&file](const char* upTo) { file.ReleaseBefore(upTo); });
    const CErrorLogSource source(path);
    // A processor fault in a reader fails this file's load, not the program.
    return CallGuarded([&] { return LoadWithChecks(map, file.Data(), file.Size(), path, *loader); });
}
