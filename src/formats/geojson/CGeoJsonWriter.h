#pragma once

#include <span>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "model/CPointList.h"

class CMap;
class IByteSink;
struct CRgn;
struct point_t;
struct CRgnElement;

// Writes a map as an RFC 7946 FeatureCollection for other GIS tools: one feature per
// outer element (its holes as interior rings), per other element and per origin of every
// region that is not deleted, attached tracks and waypoints included. Labels are decoded
// from the map's code page to UTF-8. What the Polish text needs besides (its header, the
// regions' order and comments) rides along in members of its own, so that the reader
// gives the same map back.
class CGeoJsonWriter {
public:
    explicit CGeoJsonWriter(IByteSink& sink) : m_sink(sink) {}

    // False when a write came short.
    bool Write(const CMap& map);

private:
    void WriteHeader(const CMap& map);
    void WriteRegion(const CRgn& rgn);
    // Properties of the feature; reversed lists the rings turned to RFC 7946's winding.
    // orders holds the places of the feature's rings, element or origin among the region's lines.
    void BeginFeature(const CRgn& rgn, uint32_t level, const std::vector<uint16_t>& orders,
                      const std::vector<size_t>& reversed = {});
    void AppendKeptLines(const CRgn& rgn);
    void AppendPosition(const point_t& p);
    void AppendLineString(const CRgn& rgn, size_t element);
    // The outer element and the holes that follow it; returns the element after them.
    size_t AppendPolygon(const CRgn& rgn, size_t element);
    void AppendRing(CPointView ring, bool reverse);
    void AppendPoints(const CRgn& rgn, size_t element);
    void EndFeature();
    void FlushIfFull();
    void Flush();

    IByteSink& m_sink;
    std::string m_buffer;
    std::string m_label;  // the current region's label in UTF-8
    std::unordered_map<const CRgn*, uint32_t> m_fileOrder;
    unsigned m_codePage = 0;
    bool m_firstFeature = true;
    bool m_failed = false;
};
