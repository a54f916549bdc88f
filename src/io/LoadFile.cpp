#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "io/CLoadSession.h"
#include "io/CMappedFile.h"
#include "io/FaultReport.h"
#include "model/CMap.h"
#include "model/MapChecks.h"
#include "system/CCrashGuard.h"
#include "system/COsVersion.h"

bool LoadFile(const std::string& path, CMap& map, bool& native, bool forDrawing) {
    native = false;
    // Outside the crash guard's reach, so that it ends with the load whatever happens.
    const CLoadSession session;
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
    const auto begin = reinterpret_cast<uintptr_t>(file.Data());
    const auto end = begin + file.Size();
    // A processor fault in a reader fails this file's load, not the program. A bus error
    // inside the mapping is no fault of ours: another program cut the file short.
    return CCrashGuard::Call(
        [&] { return LoadWithChecks(map, file.Data(), file.Size(), path, *loader, MapCheckThreads(), forDrawing); },
        [&](const CFault& fault) {
            if (fault.busError && fault.address >= begin && fault.address < end)
                ErrorLog().Warning("The file '%s' changed while it was read.", path.c_str());
            else
                LogFaultReport(fault, COsVersion::Current(), ErrorLog());
        });
}
