#include "formats/geojson/CGeoJsonWriter.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "formats/geojson/GeoJsonNames.h"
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

void AppendKey(std::string& out, std::string_view name) {
    out += ',';
    AppendJsonString(out, name);
    out += ':';
}

// Twice the signed shoelace area: positive for a counter-clockwise ring in (lon, lat).
double SignedArea2(CPointView ring) {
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
    m_fileOrder.clear();
    uint32_t position = 0;
    for (const CRgn* rgn = map.firstInFile; rgn != nullptr; rgn = rgn->nextInFile) m_fileOrder.emplace(rgn, position++);

    m_buffer += "{\"type\":\"FeatureCollection\"";
    WriteHeader(map);
    m_buffer += ",\"features\":[";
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

// The header as the Polish writer would write it, a foreign member that GIS tools ignore.
void CGeoJsonWriter::WriteHeader(const CMap& map) {
    AppendKey(m_buffer, geojson::kHeader);
    m_buffer += '{';
    AppendJsonString(m_buffer, geojson::kHeaderLines);
    m_buffer += ":[";
    for (size_t i = 0; i < map.otherHeaderLines.size(); ++i) {
        if (i != 0) m_buffer += ',';
        AppendJsonString(m_buffer, DecodeLabel(map.otherHeaderLines[i], m_codePage));
    }
    m_buffer += ']';
    AppendKey(m_buffer, geojson::kRgnLimit);
    m_buffer += std::to_string(map.rgnLimit);
    const auto appendList = [this](const char* name, const std::vector<int32_t>& values) {
        AppendKey(m_buffer, name);
        m_buffer += '[';
        for (size_t i = 0; i < values.size(); ++i) {
            if (i != 0) m_buffer += ',';
            m_buffer += std::to_string(values[i]);
        }
        m_buffer += ']';
    };
    appendList(geojson::kLevels, map.levels);
    appendList(geojson::kZooms, map.zooms);
    AppendKey(m_buffer, geojson::kPrecision);
    m_buffer += std::to_string(map.precision);
    m_buffer += '}';
}

void CGeoJsonWriter::WriteRegion(const CRgn& rgn) {
    m_label = DecodeLabel(rgn.label, RegionCodePage(rgn, m_codePage));
    const auto& elements = rgn.Elements();
    for (size_t i = 0; i < elements.size();) {
        const CRgnElement& element = elements[i];
        if (element.removed) {
            ++i;
            continue;
        }
        if (rgn.IsPolygon()) {
            i = AppendPolygon(rgn, i);
            continue;
        }
        BeginFeature(rgn, element.level, {element.order});
        if (rgn.IsPolyline())
            AppendLineString(rgn, i);
        else
            AppendPoints(rgn, i);
        EndFeature();
        ++i;
    }
    for (const CRgnOrigin& origin : rgn.Origins()) {
        if (origin.removed) continue;
        BeginFeature(rgn, origin.level, {origin.order});
        m_buffer += "{\"type\":\"Point\",\"coordinates\":";
        AppendPosition(origin.point);
        m_buffer += '}';
        EndFeature();
    }
}

// Properties first, then "geometry": the caller appends the geometry object.
void CGeoJsonWriter::BeginFeature(const CRgn& rgn, uint32_t level, const std::vector<uint16_t>& orders,
                                  const std::vector<size_t>& reversed) {
    m_buffer += m_firstFeature ? "\n" : ",\n";
    m_firstFeature = false;
    m_buffer += "{\"type\":\"Feature\",\"properties\":{";
    AppendJsonString(m_buffer, geojson::kKind);
    m_buffer += ':';
    m_buffer += std::to_string(rgn.EffectiveKind());
    AppendKey(m_buffer, geojson::kType);
    AppendJsonString(m_buffer, StrPrintf("0x%04x", rgn.EffectiveTypeCode()));
    AppendKey(m_buffer, geojson::kTypeName);
    AppendJsonString(m_buffer, TypeName(rgn));
    AppendKey(m_buffer, geojson::kName);
    AppendJsonString(m_buffer, m_label);
    AppendKey(m_buffer, geojson::kLevel);
    m_buffer += std::to_string(level);
    AppendKey(m_buffer, geojson::kAttached);
    m_buffer += (rgn.flags & RGN_ATTACHED) != 0 ? "true" : "false";
    if (const auto at = m_fileOrder.find(&rgn); at != m_fileOrder.end()) {
        AppendKey(m_buffer, geojson::kRegion);
        m_buffer += std::to_string(at->second);
    }
    if (!rgn.comment.empty()) {
        AppendKey(m_buffer, geojson::kComment);
        AppendJsonString(m_buffer, DecodeLabel(rgn.comment, m_codePage));
    }
    if ((rgn.flags & RGN_HAS_DIR_INDICATOR) != 0) {
        AppendKey(m_buffer, geojson::kDirIndicator);
        m_buffer += (rgn.flags & RGN_DIR_INDICATOR) != 0 ? '1' : '0';
    }
    if (!reversed.empty()) {
        AppendKey(m_buffer, geojson::kReversedRings);
        m_buffer += '[';
        for (size_t i = 0; i < reversed.size(); ++i) {
            if (i != 0) m_buffer += ',';
            m_buffer += std::to_string(reversed[i]);
        }
        m_buffer += ']';
    }
    AppendKeptLines(rgn);
    if (std::any_of(orders.begin(), orders.end(), [](uint16_t o) { return o != CRgnElement::kNewOrder; })) {
        AppendKey(m_buffer, geojson::kOrders);
        m_buffer += '[';
        for (size_t i = 0; i < orders.size(); ++i) {
            if (i != 0) m_buffer += ',';
            m_buffer += std::to_string(orders[i]);
        }
        m_buffer += ']';
    }
    m_buffer += "},\"geometry\":";
}

// The region's kept lines whole, and each key line as a property of its own name.
void CGeoJsonWriter::AppendKeptLines(const CRgn& rgn) {
    if (rgn.section != ERgnSection::Rgn) {
        AppendKey(m_buffer, geojson::kSection);
        AppendJsonString(m_buffer, rgn.section == ERgnSection::Modern ? "modern" : "as_read");
    }
    if (rgn.keys.Empty()) return;
    AppendKey(m_buffer, geojson::kLines);
    m_buffer += '[';
    bool first = true;
    rgn.keys.ForEachLine([&](uint32_t place, std::string_view text) {
        m_buffer += first ? "[" : ",[";
        first = false;
        m_buffer += std::to_string(place);
        m_buffer += ',';
        AppendJsonString(m_buffer, DecodeLabel(text, m_codePage));
        m_buffer += ']';
    });
    m_buffer += ']';
    std::set<std::string, std::less<>> written;
    rgn.keys.ForEach([&](const SRgnKey& key) {
        if (key.name.empty() || geojson::IsOwnProperty(key.name) || !written.emplace(key.name).second) return;
        AppendKey(m_buffer, key.name);
        AppendJsonString(m_buffer, DecodeLabel(key.value, m_codePage));
    });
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
    const auto& points = rgn.Elements()[element].points;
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

// The outer ring runs counter-clockwise and holes clockwise, as RFC 7946 asks; the
// rings turned for it are listed so that the reader can give back the file's order.
size_t CGeoJsonWriter::AppendPolygon(const CRgn& rgn, size_t element) {
    const auto& elements = rgn.Elements();
    const CRgnElement& outer = elements[element];
    if (outer.points.size() < 3) {
        BeginFeature(rgn, outer.level, {outer.order});
        m_buffer += "null";
        EndFeature();
        return element + 1;
    }
    std::vector<size_t> rings{element};
    size_t next = element + 1;
    for (; next < elements.size() && (elements[next].removed || elements[next].hole); ++next)
        if (!elements[next].removed && elements[next].points.size() >= 3) rings.push_back(next);
    std::vector<size_t> reversed;
    for (size_t r = 0; r < rings.size(); ++r) {
        const double area = SignedArea2(elements[rings[r]].points);
        if (r == 0 ? area < 0 : area > 0) reversed.push_back(r);
    }
    std::vector<uint16_t> orders;
    for (size_t r : rings) orders.push_back(elements[r].order);
    BeginFeature(rgn, outer.level, orders, reversed);
    m_buffer += "{\"type\":\"Polygon\",\"coordinates\":[";
    for (size_t r = 0, k = 0; r < rings.size(); ++r) {
        if (r != 0) m_buffer += ',';
        const bool reverse = k < reversed.size() && reversed[k] == r;
        if (reverse) ++k;
        AppendRing(elements[rings[r]].points, reverse);
    }
    m_buffer += "]}";
    EndFeature();
    return next;
}

// The ring closed explicitly; a reversed ring keeps its first point first.
void CGeoJsonWriter::AppendRing(CPointView points, bool reverse) {
    const size_t n = points.size();
    m_buffer += '[';
    for (size_t k = 0; k < n; ++k) {
        AppendPosition(points[reverse ? (n - k) % n : k]);
        m_buffer += ',';
        FlushIfFull();
    }
    AppendPosition(points[0]);
    m_buffer += ']';
}

// A point object's data (DataN): its positions drawn as one object.
void CGeoJsonWriter::AppendPoints(const CRgn& rgn, size_t element) {
    const auto& points = rgn.Elements()[element].points;
    if (points.empty()) {
        m_buffer += "null";
        return;
    }
    // Always a MultiPoint, even of one position: a Point is an origin, and the reader
    // must tell the two apart.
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
