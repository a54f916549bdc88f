#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/CPointList.h"

class CMap;
struct CMapSection;
struct CMapFile;
struct CRgn;
class IByteSink;

// Writes a map as Polish format text through one 64 KiB buffer, numbering the written
// regions, elements and origins with their new lines and offsets as it goes.
class CPolishWriter {
public:
    static constexpr size_t kBufferSize = 65536;

    explicit CPolishWriter(IByteSink& sink);

    // Writes the whole map and adds the saved file's record to it. False when some
    // write came short; writing goes on after an error all the same.
    bool Write(CMap& map, const std::string& fileName);

private:
    void WriteHeader(const CMap& map);
    void WriteRegion(CRgn& rgn);
    void WriteAttachments(const CMap& map);
    void WriteSection(const CMapSection& section);

    // Text that may hold line feeds.
    void Put(std::string_view text);
    // Text known to hold none (numbers, keys without line ends).
    void PutPlain(std::string_view text);
    void PutUnsigned(uint64_t value);
    void PutSigned(int64_t value);
    void PutHex(uint32_t value);
    // Writes separator (no line feeds) and the point "lat,lon" straight into the buffer.
    void PutPoint(std::string_view separator, double latitude, double longitude);
    void PutPoint(std::string_view separator, const point_t& point) { PutPoint(separator, point.y, point.x); }
    // A grid point, written from its integers.
    void PutPoint(std::string_view separator, const SGridPoint& point);
    // Puts the separator and the "lat,lon" that format writes at the pointer it is given
    // (returning how many bytes), in the buffer's room for the longest point.
    template <class Format>
    void PutCoordinates(std::string_view separator, Format&& format);
    // Lines of kept text, each ended by CR LF whatever line end it came with.
    void PutLines(std::string_view text);
    void Flush();

    IByteSink& m_sink;
    std::unique_ptr<char[]> m_buffer;
    size_t m_fill = 0;
    uint32_t m_bytesWritten = 0;
    uint32_t m_line = 1;
    uint32_t m_ordinal = 0;
    bool m_writeError = false;
    unsigned m_digits = 5;
};
