#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/CAttachedFile.h"
#include "geo/EDatum.h"
#include "io/CFileFormat.h"

// The line loop shared by OziExplorer track and waypoint files: a signature line,
// the datum on line 2, a few header lines, then one record per line.
class COziTextLoader : public CFileLoader {
public:
    bool Detect(const char* data, uint32_t size) final;
    bool Load(const char* data, uint32_t size, const std::string& path, CMap& map) final;

protected:
    COziTextLoader(std::string_view signature, uint32_t firstDataLine)
        : m_signature(signature), m_firstDataLine(firstDataLine) {}

    // One non-empty line at or after the first data line; next is the next line's start.
    virtual void DataLine(const char* line, const char* next) = 0;
    // After the last line (or a stop request): end is the end of the data.
    virtual void EndOfData(const char* end) = 0;

    unsigned Offset(const char* pos) const { return static_cast<unsigned>(pos - m_data); }
    uint32_t LineNumber() const { return m_line; }
    const std::string& Path() const { return m_path; }
    CAttachedFile& File() { return *m_file; }

private:
    const std::string_view m_signature;
    const uint32_t m_firstDataLine;

    const char* m_data = nullptr;
    std::string m_path;
    uint32_t m_line = 1;
    EDatum m_datum = EDatum::Unsupported;
    std::optional<CAttachedFile> m_file;
};
