#pragma once

#include "formats/ozi/COziTextLoader.h"

struct CFileFormat;

// An OziExplorer waypoint file (.wpt): every waypoint becomes an attached point of interest.
class COziWaypointLoader final : public COziTextLoader {
public:
    COziWaypointLoader() : COziTextLoader("OziExplorer Waypoint File", 5) {}

private:
    void DataLine(const char* line, const char* next) override;
    void EndOfData(const char*) override {}
};

CFileFormat& OziWaypointFileFormat();
