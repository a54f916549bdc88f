#pragma once

#include <cstdint>
#include <string>

class CMap;
class IByteSink;
struct CRgn;
struct point_t;

// Writes a map as an RFC 7946 FeatureCollection for other GIS tools: one feature per
// element and per origin of every region that is not deleted, attached tracks and
// waypoints included. Labels are decoded from the map's code page to UTF-8.
class CGeoJsonWriter {
public:
    explicit CGeoJsonWriter(IByteSink& sink) : m_sink(sink) {}

    // False when a write came short.
    bool Write(const CMap& map);

private:
    void WriteRegion(const CRgn& rgn);
    void BeginFeature(const CRgn& rgn, uint32_t level);
    void AppendPosition(const point_t& p);
    void AppendLineString(const CRgn& rgn, size_t element);
    void AppendPolygon(const CRgn& rgn, size_t element);
    void AppendPoints(const CRgn& rgn, size_t element);
    void EndFeature();
    void FlushIfFull();
    void Flush();

    IByteSink& m_sink;
    std::string m_buffer;
    std::string m_label;  // the current region's label in UTF-8
    unsigned m_codePage = 0;
    bool m_firstFeature = true;
    bool m_failed = false;
};
