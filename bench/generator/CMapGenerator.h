#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/CRandom.h"

// What a generated map holds, so that tests can compare a load against it.
struct SGeneratedMapStats {
    uint64_t bytes = 0;
    uint32_t regions[4] = {};  // by kind
    uint64_t elements = 0;     // DataN= lines
    uint64_t origins = 0;      // OriginN= lines
    uint64_t points = 0;
    uint32_t maxPoints = 0;
    uint32_t holes = 0;
    // The warning lines a load logs, in the order of the log, without the summary.
    std::vector<std::string> warnings;
};

// Writes deterministic Polish maps of any size: every region kind, point counts from 2
// to a few thousand, labels, comments, three levels of which the last stays empty.
// Besides the map-wide limits of the map compiler that a large map meets (more than
// 65535 regions, elements above 255 points, polygons with holes) the only warnings it
// provokes are the faults it plants on purpose, when asked to.
class CMapGenerator {
public:
    struct SOptions {
        uint64_t targetBytes = 1 << 20;  // the map ends with the first region past it
        uint64_t seed = 1;
        bool faults = false;  // plant a few bad lines (up to ten of each kind) across the map
        // Today's dialect: [POI]/[POLYLINE]/[POLYGON] closed by [END], EndLevel=, address
        // keys on points and routing keys (RoadID=, RouteParam=, NodN=) on roads.
        bool modern = false;
    };
    using Sink = std::function<void(std::string_view)>;

    explicit CMapGenerator(const SOptions& options);

    // Writes the whole map to sink, in chunks of about a megabyte.
    SGeneratedMapStats Generate(const Sink& sink);

private:
    enum class EFault { UnknownKey, BadLatitude, ClosedRing, None };

    void WriteHeader();
    void WriteRegion();
    void WritePoi();
    void WritePoint();
    void WritePolyline(EFault fault, bool forceCoarse);
    void WritePolygon(EFault fault);
    void WriteComment();
    void WriteLabel(uint16_t kind);
    void WriteType(uint16_t kind);
    void WriteAddress();
    void WriteRouting(bool before, uint32_t points);
    // "DataN=" and the points, latitude first, with CR LF; returns the line's offset
    // and, when asked, the offset of the last point's bracket.
    uint64_t WriteData(uint32_t level, const std::vector<int32_t>& coords, uint64_t* lastPoint = nullptr);
    void WritePoint(int32_t lat, int32_t lon);
    void WriteCoordinate(int32_t value);
    void BeginRegion(uint16_t kind);
    void EndRegion(uint16_t kind);
    EFault NextFault();
    // A point count between 2 and a few thousand, most of them small.
    uint32_t PointCount(uint32_t minimum);
    void Put(std::string_view text);
    void Flush();
    void AddWarningAt(uint64_t offset, const std::string& message);

    SOptions m_options;
    CRandom m_random;
    const Sink* m_sink = nullptr;
    std::string m_buffer;
    uint64_t m_flushed = 0;  // bytes handed to the sink
    SGeneratedMapStats m_stats;
    std::vector<uint16_t> m_typeCodes[4];
    uint32_t m_faultsPlanted = 0;
    uint32_t m_roadId = 0;
    uint32_t m_nodeId = 0;
    std::vector<std::string> m_checkWarnings;  // logged by the map checks, polygons in file order
    std::vector<int32_t> m_coords;            // scratch: lat, lon pairs in 1e-5 degrees
    std::vector<int32_t> m_simplified;

    uint64_t Offset() const { return m_flushed + m_buffer.size(); }
};
