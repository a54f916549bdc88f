#pragma once

#include <cstdint>
#include <string>

#include "io/CFileFormat.h"

struct CFileFormat;

// GPX 1.0 and 1.1, the exchange format of GPS programs: waypoints become point regions,
// every track segment and every route a polyline, all belonging to the attached file, as
// OziExplorer tracks and waypoints do. Names are UTF-8 in the file and stay UTF-8 in
// the labels, the file record saying so.
class CGpxLoader final : public CFileLoader {
public:
    bool Detect(const char* data, uint32_t size) override;
    bool Load(const char* data, uint32_t size, const std::string& path, CMap& map) override;
};

CFileFormat& GpxFileFormat();
