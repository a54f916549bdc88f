#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "formats/CAttachedFile.h"
#include "io/CFileFormat.h"

class CRecordReader;

// A MapSource 4.x file (.mps): waypoints become attached points typed by their symbol,
// tracks attached polylines. The file is binary and taken on trust in nothing: every
// read stays inside its record and the record inside the data.
class CMapSourceLoader final : public CFileLoader {
public:
    bool Detect(const char* data, uint32_t size) override;
    bool Load(const char* data, uint32_t size, const std::string& path, CMap& map) override;

private:
    void AddWaypoint(CRecordReader content, uint32_t start, uint32_t next);
    void AddTrack(CRecordReader content, uint32_t start, uint32_t next);

    std::optional<CAttachedFile> m_file;
};

CFileFormat& MapSourceFileFormat();
