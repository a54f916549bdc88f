#include "formats/geojson/CGeoJsonLoader.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/geojson/GeoJsonNames.h"
#include "geo/PossiblePosition.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/TypeCatalogue.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// JSON allows blanks before the value; a UTF-8 byte order mark is tolerated (RFC 8259).
std::string_view JsonText(const char* data, uint32_t size) {
    std::string_view text(data, size);
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) text.remove_prefix(kUtf8Mark.size());
    return text;
}

std::optional<element> Member(const object& o, const char* key) {
    element value;
    if (o.at_key(key).get(value) != simdjson::SUCCESS) return std::nullopt;
    return value;
}

std::optional<int64_t> IntMember(const object& o, const char* key) {
    const auto value = Member(o, key);
    if (!value) return std::nullopt;
    int64_t i = 0;
    if (value->get_int64().get(i) == simdjson::SUCCESS) return i;
    double d = 0;
    if (value->get_double().get(d) == simdjson::SUCCESS && d == static_cast<double>(static_cast<int64_t>(d)))
        return static_cast<int64_t>(d);
    return std::nullopt;
}

std::optional<std::string_view> StringMember(const object& o, const char* key) {
    const auto value = Member(o, key);
    std::string_view s;
    if (!value || value->get_string().get(s) != simdjson::SUCCESS) return std::nullopt;
    return s;
}

// "0x2f01" as the writer puts it, or a plain number.
std::optional<uint16_t> TypeCode(const object& properties) {
    const auto value = Member(properties, geojson::kType);
    if (!value) return std::nullopt;
    int64_t number = -1;
    std::string_view text;
    if (value->get_string().get(text) == simdjson::SUCCESS) {
        const std::string s(text);
        char* end = nullptr;
        const unsigned long parsed = std::strtoul(s.c_str(), &end, 0);
        if (s.empty() || *end != '\0') return std::nullopt;
        number = static_cast<int64_t>(parsed);
    } else if (value->get_int64().get(number) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    if (number < 0 || number > 0xffff) return std::nullopt;
    return static_cast<uint16_t>(number);
}

// The first catalogue entry of that name whose kind fits: the kind itself, or without
// one any kind that draws the geometry (a point object is a POI or a point).
const CTypeDesc* TypeByName(std::string_view name, uint16_t kind, bool kindGiven) {
    for (const CTypeDesc& desc : TypeCatalogue().subspan(1)) {
        if (name != desc.name) continue;
        const uint16_t k = desc.Kind();
        if (kindGiven ? k == kind : (k == kind || (kind == KIND_POI && k == KIND_POINT))) return &desc;
    }
    return nullptr;
}

struct SPendingRegion {
    uint64_t order = 0;  // position in the file as written, or after those that have one
    uint16_t kind = 0;
    uint16_t typeCode = 0;
    std::string label;  // in the map's code page
    std::string comment;
    int dirIndicator = -1;
    ERgnSection section = ERgnSection::Rgn;
    CRgnKeys keys;
    CRgnGeometry geometry;
    CGeometryList<CRgnElement, false> Elements() { return CGeometryList<CRgnElement, false>(geometry); }
    CGeometryList<CRgnOrigin, false> Origins() { return CGeometryList<CRgnOrigin, false>(geometry); }
};

class CGeoJsonReader {
public:
    explicit CGeoJsonReader(CMap& map) : m_map(map) {}

    bool Read(const element& root);

private:
    void ReadHeader(const object& header);
    void ReadFeature(const element& feature, size_t index);
    // Appends the geometry's elements and origins to the region; false when it held none.
    bool ReadGeometry(const object& geometry, SPendingRegion& region, uint32_t level,
                      const std::vector<size_t>& reversedRings, const std::vector<uint16_t>& orders);
    void ReadKeptLines(const object& properties, SPendingRegion& region) const;
    bool ReadPositions(const element& list, std::vector<point_t>& points);
    bool ReadPosition(const element& position, point_t& point);
    uint16_t KindOfGeometry(std::string_view type) const;
    SPendingRegion& RegionFor(std::optional<int64_t> key, size_t index);
    void Build();

    CMap& m_map;
    unsigned m_codePage = 0;
    std::vector<SPendingRegion> m_regions;
    std::vector<std::pair<int64_t, size_t>> m_keyed;  // region key, index into m_regions
};

bool CGeoJsonReader::Read(const element& root) {
    object top;
    if (root.get_object().get(top) != simdjson::SUCCESS) {
        ErrorLog().Warning("GeoJSON text must hold an object.");
        return false;
    }
    if (const auto header = Member(top, geojson::kHeader)) {
        object h;
        if (header->get_object().get(h) == simdjson::SUCCESS) ReadHeader(h);
    } else {
        m_map.noHeader = true;  // another tool's file: nothing says how to compile it
    }
    m_codePage = MapCodePage(m_map);

    const std::string_view type = StringMember(top, "type").value_or("");
    if (type == "FeatureCollection") {
        array features;
        if (!Member(top, "features") || top["features"].get_array().get(features) != simdjson::SUCCESS) {
            ErrorLog().Warning("GeoJSON FeatureCollection without features.");
            return false;
        }
        const size_t count = features.size();
        size_t index = 0;
        for (const element feature : features) {
            if (IsStopRequested()) return false;
            ReadFeature(feature, index++);
            SetProgress(static_cast<int>(10 + index * 40 / std::max<size_t>(count, 1)));
        }
    } else if (type == "Feature") {
        ReadFeature(root, 0);
    } else {
        // A bare geometry is one feature without properties.
        SPendingRegion& region = RegionFor(std::nullopt, 0);
        region.kind = KindOfGeometry(type);
        if (!ReadGeometry(top, region, 0, {}, {})) m_regions.pop_back();
    }
    Build();
    return true;
}

void CGeoJsonReader::ReadHeader(const object& header) {
    if (const auto lines = Member(header, geojson::kHeaderLines)) {
        array list;
        if (lines->get_array().get(list) == simdjson::SUCCESS)
            for (const element line : list) {
                std::string_view text;
                if (line.get_string().get(text) == simdjson::SUCCESS) m_map.otherHeaderLines.emplace_back(text);
            }
    }
    // The lines name the code page: encode them once it is known.
    const unsigned codePage = MapCodePage(m_map);
    for (std::string& line : m_map.otherHeaderLines) {
        std::string bytes;
        EncodeLabel(line, codePage, bytes);
        line = std::move(bytes);
    }
    if (const auto limit = IntMember(header, geojson::kRgnLimit); limit && *limit > 0 && *limit <= 0xffffffffLL)
        m_map.rgnLimit = static_cast<uint32_t>(*limit);
    const auto readList = [&header](const char* key, std::vector<int32_t>& values) {
        const auto list = Member(header, key);
        array items;
        if (!list || list->get_array().get(items) != simdjson::SUCCESS) return;
        for (const element item : items) {
            int64_t v = 0;
            if (item.get_int64().get(v) == simdjson::SUCCESS && v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max())
                values.push_back(static_cast<int32_t>(v));
        }
    };
    readList(geojson::kLevels, m_map.levels);
    readList(geojson::kZooms, m_map.zooms);
    if (const auto precision = IntMember(header, geojson::kPrecision); precision && *precision > 0 && *precision < 20)
        m_map.precision = static_cast<uint32_t>(*precision);
}

uint16_t CGeoJsonReader::KindOfGeometry(std::string_view type) const {
    if (type == "Point" || type == "MultiPoint") return KIND_POI;
    if (type == "LineString" || type == "MultiLineString") return KIND_POLYLINE;
    return KIND_POLYGON;
}

SPendingRegion& CGeoJsonReader::RegionFor(std::optional<int64_t> key, size_t index) {
    if (key) {
        for (const auto& [k, at] : m_keyed)
            if (k == *key) return m_regions[at];
        m_keyed.emplace_back(*key, m_regions.size());
    }
    SPendingRegion& region = m_regions.emplace_back();
    // Regions the writer numbered keep their place; the others follow in feature order.
    region.order = key && *key >= 0 ? static_cast<uint64_t>(*key) : (uint64_t{1} << 40) + index;
    return region;
}

void CGeoJsonReader::ReadFeature(const element& feature, size_t index) {
    object f;
    object geometry;
    if (feature.get_object().get(f) != simdjson::SUCCESS) {
        ErrorLog().Warning("GeoJSON feature %u is not an object.", static_cast<unsigned>(index));
        return;
    }
    if (!Member(f, "geometry") || f["geometry"].get_object().get(geometry) != simdjson::SUCCESS) {
        ErrorLog().Warning("GeoJSON feature %u has no geometry. The feature will be ignored.",
                           static_cast<unsigned>(index));
        return;
    }
    object properties;
    const bool hasProperties =
        Member(f, "properties") && f["properties"].get_object().get(properties) == simdjson::SUCCESS;
    const std::string_view geometryType = StringMember(geometry, "type").value_or("");

    int kind = -1;  // none given
    std::optional<int64_t> key;
    int64_t level = 0;
    std::vector<size_t> reversedRings;
    std::vector<uint16_t> orders;
    if (hasProperties) {
        // Tracks and waypoints belong to their own files, which the map names.
        bool attached = false;
        if (const auto a = Member(properties, geojson::kAttached); a && a->get_bool().get(attached) == simdjson::SUCCESS &&
                                                                  attached)
            return;
        const std::optional<int64_t> given = IntMember(properties, geojson::kKind);
        if (given && *given >= KIND_POI && *given <= KIND_POLYGON) kind = static_cast<int>(*given);
        key = IntMember(properties, geojson::kRegion);
        level = std::max<int64_t>(IntMember(properties, geojson::kLevel).value_or(0), 0);
        if (const auto rings = Member(properties, geojson::kReversedRings)) {
            array list;
            if (rings->get_array().get(list) == simdjson::SUCCESS)
                for (const element r : list) {
                    int64_t v = 0;
                    if (r.get_int64().get(v) == simdjson::SUCCESS && v >= 0) reversedRings.push_back(static_cast<size_t>(v));
                }
        }
        if (const auto places = Member(properties, geojson::kOrders)) {
            array list;
            if (places->get_array().get(list) == simdjson::SUCCESS)
                for (const element o : list) {
                    int64_t v = 0;
                    const bool valid = o.get_int64().get(v) == simdjson::SUCCESS && v >= 0 && v <= CRgnElement::kNewOrder;
                    orders.push_back(valid ? static_cast<uint16_t>(v) : CRgnElement::kNewOrder);
                }
        }
    }

    const bool isNew = !key || std::none_of(m_keyed.begin(), m_keyed.end(), [&](const auto& k) { return k.first == *key; });
    SPendingRegion& region = RegionFor(key, index);
    if (isNew) {
        region.kind = kind >= 0 ? static_cast<uint16_t>(kind) : KindOfGeometry(geometryType);
        if (hasProperties) {
            // Our own files name the type by code; other tools may name it by the catalogue.
            std::optional<uint16_t> code = kind >= 0 ? TypeCode(properties) : std::nullopt;
            if (!code) {
                if (const auto name = StringMember(properties, geojson::kTypeName)) {
                    if (const CTypeDesc* desc = TypeByName(*name, region.kind, kind >= 0)) {
                        code = desc->TypeCode();
                        region.kind = desc->Kind();
                    }
                }
            }
            region.typeCode = code.value_or(0);
            // Files written before name became the label carry it as "label", and "name"
            // is then the type's name.
            const auto oldLabel = kind >= 0 && !Member(properties, geojson::kTypeName)
                                      ? StringMember(properties, geojson::kOldLabel)
                                      : std::nullopt;
            if (const auto name = oldLabel ? oldLabel : StringMember(properties, geojson::kName)) {
                if (!EncodeLabel(*name, m_codePage, region.label))
                    ErrorLog().Warning("Label '%s' has characters that code page %u cannot hold.",
                                       std::string(*name).c_str(), m_codePage);
            }
            if (const auto comment = StringMember(properties, geojson::kComment))
                EncodeLabel(*comment, m_codePage, region.comment);
            if (const auto dir = IntMember(properties, geojson::kDirIndicator)) region.dirIndicator = *dir != 0 ? 1 : 0;
            // Another tool's properties are no Polish keys; ours are.
            if (kind >= 0) ReadKeptLines(properties, region);
        }
    }
    const auto elementsBefore = region.Elements().size() + region.Origins().size();
    if (!ReadGeometry(geometry, region, static_cast<uint32_t>(std::min<int64_t>(level, 0xffffffffLL)), reversedRings,
                      orders) &&
        isNew && elementsBefore == 0) {
        m_regions.pop_back();
        if (key) m_keyed.pop_back();
    }
}

void CGeoJsonReader::ReadKeptLines(const object& properties, SPendingRegion& region) const {
    if (const auto section = StringMember(properties, geojson::kSection))
        region.section = *section == "modern" ? ERgnSection::Modern
                         : *section == "as_read" ? ERgnSection::AsRead
                                                 : ERgnSection::Rgn;
    if (const auto lines = Member(properties, geojson::kLines)) {
        array list;
        if (lines->get_array().get(list) == simdjson::SUCCESS)
            for (const element line : list) {
                array pair;
                int64_t place = 0;
                std::string_view text;
                if (line.get_array().get(pair) != simdjson::SUCCESS || pair.size() != 2 ||
                    pair.at(0).get_int64().get(place) != simdjson::SUCCESS || place < 0 || place > CRgnKeys::kSectionLine ||
                    pair.at(1).get_string().get(text) != simdjson::SUCCESS)
                    continue;
                std::string bytes;
                EncodeLabel(text, m_codePage, bytes);
                region.keys.Append(static_cast<uint32_t>(place), bytes);
            }
    }
    // A key edited in a GIS tool wins over the line kept with it.
    for (const auto field : properties) {
        const std::string_view name = field.key;
        std::string_view value;
        if (geojson::IsOwnProperty(name) || name.empty() || field.value.get_string().get(value) != simdjson::SUCCESS)
            continue;
        std::string bytes;
        EncodeLabel(value, m_codePage, bytes);
        const std::optional<std::string_view> kept = region.keys.Get(name);
        if (!kept || *kept != bytes) region.keys.Set(name, bytes);
    }
}

bool CGeoJsonReader::ReadGeometry(const object& geometry, SPendingRegion& region, uint32_t level,
                                  const std::vector<size_t>& reversedRings, const std::vector<uint16_t>& orders) {
    size_t nextOrder = 0;
    const auto order = [&]() { return nextOrder < orders.size() ? orders[nextOrder++] : CRgnElement::kNewOrder; };
    const std::string_view type = StringMember(geometry, "type").value_or("");
    const auto coordinates = Member(geometry, "coordinates");
    if (type == "GeometryCollection" || !coordinates) {
        ErrorLog().Warning("GeoJSON geometry '%s' is not supported. The feature will be ignored.",
                           std::string(type).c_str());
        return false;
    }
    const auto addElement = [&](std::vector<point_t> points) {
        const uint16_t place = order();  // spent even by a ring left without points
        if (points.empty()) return;
        CRgnElement& e = region.Elements().emplace_back();
        e.points = std::move(points);
        e.level = level;
        e.order = place;
    };
    // A ring repeats its first point at the end; an element does not.
    const auto addRing = [&](std::vector<point_t> ring, bool reverse) {
        if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
        if (reverse && ring.size() > 1) std::reverse(ring.begin() + 1, ring.end());
        addElement(std::move(ring));
    };
    const auto addPolygon = [&](const element& rings, bool keepWinding) {
        array list;
        if (rings.get_array().get(list) != simdjson::SUCCESS) return;
        size_t r = 0;
        for (const element ring : list) {
            std::vector<point_t> points;
            ReadPositions(ring, points);
            const bool reverse = keepWinding && std::find(reversedRings.begin(), reversedRings.end(), r) != reversedRings.end();
            addRing(std::move(points), reverse);
            ++r;
        }
    };
    const size_t before = region.Elements().size() + region.Origins().size();
    if (type == "Point") {
        point_t p;
        if (!ReadPosition(*coordinates, p)) return false;
        if (region.kind == KIND_POI || region.kind == KIND_POINT) {
            CRgnOrigin& o = region.Origins().emplace_back();
            o.point = p;
            o.level = level;
            o.order = order();
        } else {
            addElement({p});
        }
    } else if (type == "MultiPoint" || type == "LineString") {
        std::vector<point_t> points;
        ReadPositions(*coordinates, points);
        addElement(std::move(points));
    } else if (type == "MultiLineString") {
        array lines;
        if (coordinates->get_array().get(lines) == simdjson::SUCCESS)
            for (const element line : lines) {
                std::vector<point_t> points;
                ReadPositions(line, points);
                addElement(std::move(points));
            }
    } else if (type == "Polygon") {
        addPolygon(*coordinates, true);
    } else if (type == "MultiPolygon") {
        array polygons;
        if (coordinates->get_array().get(polygons) == simdjson::SUCCESS)
            for (const element polygon : polygons) addPolygon(polygon, false);
    } else {
        ErrorLog().Warning("GeoJSON geometry '%s' is not supported. The feature will be ignored.",
                           std::string(type).c_str());
        return false;
    }
    return region.Elements().size() + region.Origins().size() > before;
}

bool CGeoJsonReader::ReadPositions(const element& list, std::vector<point_t>& points) {
    array positions;
    if (list.get_array().get(positions) != simdjson::SUCCESS) return false;
    points.reserve(positions.size());
    for (const element position : positions) {
        point_t p;
        if (ReadPosition(position, p)) points.push_back(p);
    }
    return true;
}

bool CGeoJsonReader::ReadPosition(const element& position, point_t& point) {
    array values;
    double lon = 0;
    double lat = 0;
    if (position.get_array().get(values) != simdjson::SUCCESS || values.size() < 2 ||
        values.at(0).get_double().get(lon) != simdjson::SUCCESS ||
        values.at(1).get_double().get(lat) != simdjson::SUCCESS) {
        ErrorLog().Warning("GeoJSON position is not a pair of numbers. The point is dropped.");
        return false;
    }
    if (!IsPossiblePosition(lon, lat)) {
        char written[64];
        std::snprintf(written, sizeof written, "%.9g, %.9g", lon, lat);
        WarnImpossiblePosition(written);
        return false;
    }
    point = {lon, lat};
    return true;
}

void CGeoJsonReader::Build() {
    std::stable_sort(m_regions.begin(), m_regions.end(),
                     [](const SPendingRegion& a, const SPendingRegion& b) { return a.order < b.order; });
    uint32_t ordinal = 0;
    for (SPendingRegion& pending : m_regions) {
        CRgn& rgn = m_map.NewRegion(pending.kind, pending.typeCode);
        rgn.label = std::move(pending.label);
        rgn.comment = std::move(pending.comment);
        rgn.Geometry() = std::move(pending.geometry);
        rgn.ordinal = ordinal++;
        rgn.section = pending.section;
        rgn.keys = std::move(pending.keys);
        if (pending.dirIndicator >= 0)
            rgn.flags |= RGN_HAS_DIR_INDICATOR | (pending.dirIndicator != 0 ? RGN_DIR_INDICATOR : 0u);
    }
}

}  // namespace

bool CGeoJsonLoader::Detect(const char* data, uint32_t size) {
    const std::string_view text = JsonText(data, size);
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

bool CGeoJsonLoader::Load(const char* data, uint32_t size, const std::string& path, CMap& map) {
    SetProgress(0);
    const std::string_view text = JsonText(data, size);
    // simdjson reads in blocks past the end of its input: it gets a padded copy.
    const simdjson::padded_string json(text);
    simdjson::dom::parser parser;
    element root;
    if (const auto error = parser.parse(json).get(root); error != simdjson::SUCCESS) {
        ErrorLog().Warning("GeoJSON text cannot be read: %s.", simdjson::error_message(error));
        return false;
    }
    SetProgress(10);
    CMapFile& file = map.NewFile(path, false);
    if (!CGeoJsonReader(map).Read(root)) return false;
    for (CRgn* rgn = map.firstInFile; rgn != nullptr; rgn = rgn->nextInFile) rgn->file = &file;
    SetProgress(50);
    return true;
}

CFileFormat& GeoJsonFileFormat() {
    static CFileFormat format{
        .factory = []() -> std::unique_ptr<CFileLoader> { return std::make_unique<CGeoJsonLoader>(); },
        .extension = "geojson",
        .displayName = "GeoJSON (*.geojson)",
        .pattern = "*.geojson",
    };
    return format;
}

CFileFormat& JsonFileFormat() {
    static CFileFormat format{
        .factory = []() -> std::unique_ptr<CFileLoader> { return std::make_unique<CGeoJsonLoader>(); },
        .extension = "json",
        .displayName = "GeoJSON (*.json)",
        .pattern = "*.json",
    };
    return format;
}
