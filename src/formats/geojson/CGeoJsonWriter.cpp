#include "formats/geojson/CGeoJsonWriter.h"

#include <string>
#include <vector>

#include "formats/geojson/JsonText.h"
#include "io/IByteSink.h"
#include "io/Printf.h"
#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/TypeCatalogue.h"

namespace {

constexpr size_t kFlushSize = 1 << 16;

// The type name as the program shows it: attached tracks and waypoints without a
// catalogue type are named after what they are.
const char* TypeName(const CRgn& rgn) {
    if ((rgn.flags & RGN_ATTACHED) != 0 && rgn.type == UnknownTypeDesc())
        return rgn.kind == KIND_POI ? "Waypoint" : "Track";
    return rgn.type->name;
}

// Twice the signed shoelace area: positive for a counter-clockwise ring in (lon, lat).
double SignedArea2(const std::vector<point_t>& ring) {
    double sum = 0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += static_cast<double>(ring[j].x) * ring[i].y - static_cast<double>(ring[i].x) * ring[j].y;
    return sum;
}

}  // namespace

bool CGeoJsonWriter::Write(const CMap& map) {
    m_codePage = MapCodePage(map);
    m_buffer.clear();
    m_firstFeature = true;
    m_failed = false;
    m_buffer += "{\"type\":\"FeatureCollection\",\"features\":[";
    // Drawing order, so that a tool that paints in feature order stacks them as we do:
    // polygons (largest first, as the map checks sort them), polylines, points, POIs.
    for (int kind = KIND_POLYGON; kind >= KIND_POI; --kind)
        map.rgns[static_cast<size_t>(kind)].ForEach([this](const CRgn& rgn) {
            if (!rgn.IsDeleted()) WriteRegion(rgn);
        });
    m_buffer += "\n]}\n";
    Flush();
    return !m_failed;
}

void CGeoJsonWriter::WriteRegion(const CRgn& rgn) {
    m_label = DecodeLabel(rgn.label, RegionCodePage(rgn, m_codePage));
    for (size_t i = 0; i < rgn.elements.size(); ++i) {
        const CRgnElement& element = rgn.elements[i];
        if (element.removed) continue;
        BeginFeature(rgn, element.level);
        if (rgn.IsPolygon())
            AppendPolygon(rgn, i);
        else if (rgn.IsPolyline())
            AppendLineString(rgn, i);
        else
            AppendPoints(rgn, i);
        EndFeature();
    }
    for (const CRgnOrigin& origin : rgn.origins) {
        if (origin.removed) continue;
        BeginFeature(rgn, origin.level);
        m_buffer += "{\"type\":\"Point\",\"coordinates\":";
        AppendPosition(origin.point);
        m_buffer += '}';
        EndFeature();
    }
}

// Properties first, then "geometry": the caller appends the geometry object.
void CGeoJsonWriter::BeginFeature(const CRgn& rgn, uint32_t level) {
    m_buffer += m_firstFeature ? "\n" : ",\n";
    m_firstFeature = false;
    m_buffer += "{\"type\":\"Feature\",\"properties\":{\"kind\":";
    m_buffer += std::to_string(rgn.EffectiveKind());
    m_buffer += ",\"type\":";
    AppendJsonString(m_buffer, StrPrintf("0x%04x", rgn.EffectiveTypeCode()));
    m_buffer += ",\"name\":";
    AppendJsonString(m_buffer, TypeName(rgn));
    m_buffer += ",\"label\":";
    AppendJsonString(m_buffer, m_label);
    m_buffer += ",\"level\":";
    m_buffer += std::to_string(level);
    m_buffer += (rgn.flags & RGN_ATTACHED) != 0 ? ",\"attached\":true" : ",\"attached\":false";
    m_buffer += "},\"geometry\":";
}

void CGeoJsonWriter::AppendPosition(const point_t& p) {
    m_buffer += '[';
    AppendJsonNumber(m_buffer, p.x);
    m_buffer += ',';
    AppendJsonNumber(m_buffer, p.y);
    m_buffer += ']';
}

// An element too short for its geometry (possible after edits) keeps its feature with a
// null geometry, which RFC 7946 allows for unlocated features.
void CGeoJsonWriter::AppendLineString(const CRgn& rgn, size_t element) {
    const auto& points = rgn.elements[element].points;
    if (points.size() < 2) {
        m_buffer += "null";
        return;
    }
    m_buffer += "{\"type\":\"LineString\",\"coordinates\":[";
    for (size_t i = 0; i < points.size(); ++i) {
        if (i != 0) m_buffer += ',';
        AppendPosition(points[i]);
        FlushIfFull();
    }
    m_buffer += "]}";
}

// The ring is closed explicitly and, as RFC 7946 requires, runs counter-clockwise.
void CGeoJsonWriter::AppendPolygon(const CRgn& rgn, size_t element) {
    const auto& points = rgn.elements[element].points;
    if (points.size() < 3) {
        m_buffer += "null";
        return;
    }
    const bool reverse = SignedArea2(points) < 0;
    const size_t n = points.size();
    m_buffer += "{\"type\":\"Polygon\",\"coordinates\":[[";
    for (size_t k = 0; k < n; ++k) {
        AppendPosition(points[reverse ? (n - k) % n : k]);
        m_buffer += ',';
        FlushIfFull();
    }
    AppendPosition(points[0]);
    m_buffer += "]]}";
}

// A point object's data: one position, or several drawn as one object.
void CGeoJsonWriter::AppendPoints(const CRgn& rgn, size_t element) {
    const auto& points = rgn.elements[element].points;
    if (points.empty()) {
        m_buffer += "null";
        return;
    }
    if (points.size() == 1) {
        m_buffer += "{\"type\":\"Point\",\"coordinates\":";
        AppendPosition(points[0]);
        m_buffer += '}';
        return;
    }
    m_buffer += "{\"type\":\"MultiPoint\",\"coordinates\":[";
    for (size_t i = 0; i < points.size(); ++i) {
        if (i != 0) m_buffer += ',';
        AppendPosition(points[i]);
    }
    m_buffer += "]}";
}

void CGeoJsonWriter::EndFeature() {
    m_buffer += '}';
    FlushIfFull();
}

void CGeoJsonWriter::FlushIfFull() {
    if (m_buffer.size() >= kFlushSize) Flush();
}

void CGeoJsonWriter::Flush() {
    if (!m_buffer.empty() && !m_sink.Write(m_buffer.data(), m_buffer.size())) m_failed = true;
    m_buffer.clear();
}
