#pragma once

#include <cstdint>
#include <string>

#include "io/CFileFormat.h"

struct CFileFormat;

// RFC 7946 GeoJSON: what the GeoJSON writer wrote comes back as the same map (header,
// regions in their order, types, labels, levels, comments and holes); features of other
// tools get their kind from their geometry and the Unknown type.
class CGeoJsonLoader final : public CFileLoader {
public:
    bool Detect(const char* data, uint32_t size) override;
    bool Load(const char* data, uint32_t size, const std::string& path, CMap& map) override;
};

// Registered twice, as GIS tools write both extensions.
CFileFormat& GeoJsonFileFormat();
CFileFormat& JsonFileFormat();
