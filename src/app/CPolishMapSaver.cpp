#include "app/CPolishMapSaver.h"

#include "formats/polish/PolishSave.h"
#include "io/SafeSave.h"

bool CPolishMapSaver::Open(const std::string& path, std::string& error) {
    m_path = path;
    // The save makes its own file; this one only tells whether the target takes one.
    CSafeFileWriter probe;
    if (probe.Open(path)) return true;
    error = probe.OpenError();
    return false;
}

bool CPolishMapSaver::Write(CMap& map, std::string& error) { return SaveMapFile(map, m_path, error); }
