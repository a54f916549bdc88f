#include "app/CPolishMapSaver.h"

#include "io/SafeSave.h"

bool CPolishMapSaver::Open(const std::string& path) {
    m_path = path;
    // The save makes its own file; this one only tells whether the folder takes one.
    CSafeFileWriter probe;
    return probe.Open(path);
}

bool CPolishMapSaver::Write(CMap& map, std::string& error) { return SaveMapFile(map, m_path, error); }
