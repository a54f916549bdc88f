#include "generator/CMapGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/TypeCatalogue.h"

namespace {

constexpr size_t kChunk = 1 << 20;
constexpr uint32_t kMaxFaultsPerKind = 10;  // the log shows no more of one message
constexpr int32_t kUnit = 100000;           // coordinates are held in 1e-5 degrees

// The map covers a country-sized box, as a real national map does.
constexpr int32_t kLatMin = 49 * kUnit;
constexpr int32_t kLatMax = 55 * kUnit;
constexpr int32_t kLonMin = 14 * kUnit;
constexpr int32_t kLonMax = 24 * kUnit;

constexpr const char* kSyllables[] = {"ka", "ro", "wi", "no", "sta", "bor", "le", "mi", "gra", "dek",
                                      "po", "lan", "ze", "tor", "wa", "sko", "brze", "go", "ni", "ca"};
constexpr const char* kSuffixes[] = {"", " Wielki", " Dolny", " Nowy", "-Las", " 2", " Stary"};

int32_t Clamp(int64_t v, int32_t lo, int32_t hi) { return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi)); }

}  // namespace

CMapGenerator::CMapGenerator(const SOptions& options) : m_options(options), m_random(options.seed) {
    // Only codes the catalogue knows: an unknown type would be a warning of its own.
    for (const CTypeDesc& desc : TypeCatalogue().subspan(1)) m_typeCodes[desc.Kind()].push_back(desc.TypeCode());
}

SGeneratedMapStats CMapGenerator::Generate(const Sink& sink) {
    m_sink = &sink;
    m_buffer.reserve(kChunk + (1 << 17));
    WriteHeader();
    do WriteRegion();
    while (Offset() < m_options.targetBytes);
    Flush();

    m_stats.bytes = m_flushed;
    const uint32_t regions = m_stats.regions[0] + m_stats.regions[1] + m_stats.regions[2] + m_stats.regions[3];
    // The map checks' own order: the region count first, then the walk over the
    // polygons, then the limits seen during the walk.
    if (regions > 65535) m_stats.warnings.push_back("WARNING: Number of regions exceeds 65536 (Pelcomp limitation).");
    for (std::string& w : m_checkWarnings) m_stats.warnings.push_back(std::move(w));
    if (m_stats.maxPoints > 255)
        m_stats.warnings.push_back("WARNING: There are region elements with more than 255 points (Pelcomp limitation).");
    if (m_stats.holes > 0)
        m_stats.warnings.push_back("WARNING: There are polygons with nested elements (Pelcomp limitation).");
    m_sink = nullptr;
    return m_stats;
}

void CMapGenerator::WriteHeader() {
    char text[512];
    std::snprintf(text, sizeof text,
                  "; Generated map, seed %llu\r\n\r\n[IMG ID]\r\nID=%08llu\r\nName=Generated map %llu\r\n"
                  "CodePage=1250\r\nElevation=M\r\nPreprocess=F\r\nTreSize=3000\r\nTreMargin=0.00000\r\n"
                  "RgnLimit=1024\r\nTransparent=N\r\nLevels=3\r\nLevel0=24\r\nLevel1=21\r\nLevel2=18\r\n"
                  "Zoom0=0\r\nZoom1=1\r\nZoom2=2\r\n[END-IMG ID]\r\n\r\n",
                  static_cast<unsigned long long>(m_options.seed),
                  static_cast<unsigned long long>(m_options.seed % 100000000),
                  static_cast<unsigned long long>(m_options.seed));
    Put(text);
}

// By count most objects are points of interest and short roads; by bytes the long
// polylines and polygons dominate, as in real maps.
void CMapGenerator::WriteRegion() {
    // The first region puts something on both levels, so that even a tiny map has
    // no empty level.
    const uint32_t written = m_stats.regions[0] + m_stats.regions[1] + m_stats.regions[2] + m_stats.regions[3];
    if (written == 0) return WritePolyline(EFault::None, true);
    const EFault fault = NextFault();
    if (fault == EFault::BadLatitude || fault == EFault::UnknownKey) return WritePolyline(fault, false);
    if (fault == EFault::ClosedRing) return WritePolygon(fault);
    const uint32_t pick = m_random.Below(100);
    if (pick < 40) return WritePoi();
    if (pick < 48) return WritePoint();
    if (pick < 85) return WritePolyline(EFault::None, false);
    WritePolygon(EFault::None);
}

// Faults are spread evenly over the map by position, one kind after the other.
CMapGenerator::EFault CMapGenerator::NextFault() {
    if (!m_options.faults || m_faultsPlanted >= 3 * kMaxFaultsPerKind) return EFault::None;
    const uint64_t due = m_options.targetBytes / (3 * kMaxFaultsPerKind + 1) * (m_faultsPlanted + 1);
    if (Offset() < due) return EFault::None;
    return static_cast<EFault>(m_faultsPlanted++ % 3);
}

uint32_t CMapGenerator::PointCount(uint32_t minimum) {
    // 2 · 2000^(u³): half of the elements below 4 points, one in ten above 700, up to 4000.
    const double u = m_random.Unit();
    const auto n = static_cast<uint32_t>(2.0 * std::pow(2000.0, u * u * u));
    return std::max(n, minimum);
}

void CMapGenerator::WritePoi() {
    BeginRegion(0);
    WriteType(0);
    WriteLabel(0);
    if (m_options.modern) WriteAddress();
    const int32_t lat = m_random.Between(kLatMin, kLatMax);
    const int32_t lon = m_random.Between(kLonMin, kLonMax);
    if (m_random.Chance(0.5)) {
        Put("Origin0=");
        WritePoint(lat, lon);
        Put("\r\n");
        ++m_stats.origins;
        ++m_stats.points;
    } else {
        m_coords.assign({lat, lon});
        WriteData(0, m_coords);
    }
    EndRegion(0);
}

void CMapGenerator::WritePoint() {
    BeginRegion(1);
    WriteType(1);
    if (m_options.modern) Put("City=Y\r\n");
    WriteLabel(1);
    m_coords.assign({m_random.Between(kLatMin, kLatMax), m_random.Between(kLonMin, kLonMax)});
    WriteData(0, m_coords);
    if (m_random.Chance(0.3)) WriteData(1, m_coords);
    EndRegion(1);
}

// A wandering line whose heading drifts, kept inside the map's box.
void CMapGenerator::WritePolyline(EFault fault, bool forceCoarse) {
    BeginRegion(2);
    WriteType(2);
    if (m_random.Chance(0.6)) WriteLabel(2);
    const uint32_t n = PointCount(forceCoarse ? 8 : fault == EFault::BadLatitude ? 3 : 2);
    const bool road = m_options.modern && m_random.Chance(0.7);
    if (road) WriteRouting(true, n);
    m_coords.clear();
    int32_t lat = m_random.Between(kLatMin, kLatMax);
    int32_t lon = m_random.Between(kLonMin, kLonMax);
    double heading = m_random.Unit() * 2 * M_PI;
    const int32_t step = m_random.Between(20, 400);
    for (uint32_t i = 0; i < n; ++i) {
        m_coords.push_back(lat);
        m_coords.push_back(lon);
        heading += (m_random.Unit() - 0.5) * 0.8;
        const double length = step * (0.5 + m_random.Unit());
        lat = Clamp(lat + std::lround(length * std::sin(heading)), kLatMin, kLatMax);
        lon = Clamp(lon + std::lround(length * std::cos(heading) * 1.6), kLonMin, kLonMax);
    }
    if (fault == EFault::BadLatitude) {
        // The last point lies beyond the pole: it is dropped with a warning at its bracket.
        int32_t& last = m_coords[m_coords.size() - 2];
        const int32_t kept = last;
        last = 91 * kUnit + 50000;
        uint64_t badPoint = 0;
        WriteData(0, m_coords, &badPoint);
        AddWarningAt(badPoint, "Invalid latitude value: 91.50000. The point will be ignored.");
        last = kept;
        --m_stats.points;
    } else {
        WriteData(0, m_coords);
    }
    // Roads and rivers long enough get a coarser copy on the next level.
    if (n >= 8 && (forceCoarse || m_random.Chance(0.5))) {
        m_simplified.clear();
        for (uint32_t i = 0; i < n; i += 4) m_simplified.insert(m_simplified.end(), {m_coords[2 * i], m_coords[2 * i + 1]});
        if ((n - 1) % 4 != 0) m_simplified.insert(m_simplified.end(), {m_coords[2 * n - 2], m_coords[2 * n - 1]});
        WriteData(1, m_simplified);
    }
    if (m_random.Chance(0.1)) Put(m_random.Chance(0.8) ? "DirIndicator=1\r\n" : "DirIndicator=0\r\n");
    if (road) WriteRouting(false, fault == EFault::BadLatitude ? n - 1 : n);
    if (fault == EFault::UnknownKey) {
        AddWarningAt(Offset(), "Unknown key name Colour. It will be kept unchanged.");
        Put("Colour=Red\r\n");
    }
    EndRegion(2);
}

// A star-shaped ring around a centre; sometimes an island inside it and a coarser
// copy on the next level.
void CMapGenerator::WritePolygon(EFault fault) {
    BeginRegion(3);
    WriteType(3);
    if (m_random.Chance(0.5)) WriteLabel(3);
    if (m_options.modern && m_random.Chance(0.3)) Put("EndLevel=1\r\n");
    const uint32_t n = PointCount(fault == EFault::ClosedRing ? 4 : 3);
    // Big enough that neighbouring vertices stay apart at five decimals.
    const double radius = std::max<double>(m_random.Between(150, 3000), n * 3.0);
    const int32_t centreLat = m_random.Between(kLatMin + 40000, kLatMax - 40000);
    const int32_t centreLon = m_random.Between(kLonMin + 60000, kLonMax - 60000);
    const double phase = m_random.Unit() * 2 * M_PI;
    auto ring = [&](std::vector<int32_t>& out, uint32_t count, double r, double minFactor) {
        out.clear();
        for (uint32_t i = 0; i < count; ++i) {
            const double angle = phase + 2 * M_PI * (i + 0.4 * m_random.Unit()) / count;
            const double rr = r * (minFactor + (1 - minFactor) * m_random.Unit());
            out.push_back(centreLat + static_cast<int32_t>(std::lround(rr * std::sin(angle))));
            out.push_back(centreLon + static_cast<int32_t>(std::lround(rr * std::cos(angle) * 1.6)));
        }
    };
    ring(m_coords, n, radius, 0.75);
    if (fault == EFault::ClosedRing) {
        m_coords.insert(m_coords.end(), {m_coords[0], m_coords[1]});
        const uint64_t line = WriteData(0, m_coords);
        m_checkWarnings.push_back("WARNING (offset " + std::to_string(line) +
                                  "): First and last points of polygon are equal. The last point will be ignored.");
        m_coords.resize(m_coords.size() - 2);
    } else {
        WriteData(0, m_coords);
    }
    std::vector<int32_t> outer = m_coords;
    // Every ring lies well inside the outer one, whose edges never come nearer to the
    // centre than about 0.7 of the radius.
    if (n >= 12 && m_random.Chance(0.15)) {
        ring(m_coords, std::max<uint32_t>(n / 4, 8), radius * 0.3, 0.8);
        WriteData(0, m_coords);
        ++m_stats.holes;
    }
    if (n >= 12 && m_random.Chance(0.5)) {
        m_simplified.clear();
        for (uint32_t i = 0; i < n; i += 4) m_simplified.insert(m_simplified.end(), {outer[2 * i], outer[2 * i + 1]});
        WriteData(1, m_simplified);
    }
    EndRegion(3);
}

void CMapGenerator::BeginRegion(uint16_t kind) {
    if (m_random.Chance(0.1)) WriteComment();
    static constexpr const char* kSections[] = {"[RGN10]\r\n", "[RGN20]\r\n", "[RGN40]\r\n", "[RGN80]\r\n"};
    static constexpr const char* kModern[] = {"[POI]\r\n", "[POI]\r\n", "[POLYLINE]\r\n", "[POLYGON]\r\n"};
    Put(m_options.modern ? kModern[kind] : kSections[kind]);
    ++m_stats.regions[kind];
}

void CMapGenerator::EndRegion(uint16_t kind) {
    static constexpr const char* kEnds[] = {"[END-RGN10]\r\n\r\n", "[END-RGN20]\r\n\r\n", "[END-RGN40]\r\n\r\n",
                                            "[END-RGN80]\r\n\r\n"};
    Put(m_options.modern ? "[END]\r\n\r\n" : kEnds[kind]);
    if (m_buffer.size() >= kChunk) Flush();
}

// Address keys of a point of interest, as converters from OpenStreetMap write them.
void CMapGenerator::WriteAddress() {
    if (!m_random.Chance(0.4)) return;
    char text[160];
    std::snprintf(text, sizeof text, "CityName=%s%s\r\nStreetDesc=%s%s\r\nHouseNumber=%u\r\nZip=%02u-%03u\r\n",
                  kSyllables[m_random.Below(std::size(kSyllables))], kSyllables[m_random.Below(std::size(kSyllables))],
                  kSyllables[m_random.Below(std::size(kSyllables))], kSyllables[m_random.Below(std::size(kSyllables))],
                  1 + m_random.Below(200), m_random.Below(100), m_random.Below(1000));
    Put(text);
    if (m_random.Chance(0.3)) {
        std::snprintf(text, sizeof text, "Phone=+48%09u\r\n", m_random.Below(1000000000));
        Put(text);
    }
}

// A road's routing keys: its number and class before the geometry, its nodes after it.
void CMapGenerator::WriteRouting(bool before, uint32_t points) {
    char text[128];
    if (before) {
        std::snprintf(text, sizeof text, "EndLevel=1\r\nRoadID=%u\r\nRouteParam=%u,%u,%u,0,0,0,0,0,0,0,0,0\r\n", ++m_roadId,
                      m_random.Below(8), m_random.Below(5), m_random.Chance(0.2) ? 1u : 0u);
        Put(text);
        return;
    }
    // Both ends are routing nodes; a node is now and then shared with the previous road.
    const uint32_t first = m_random.Chance(0.3) && m_nodeId > 0 ? m_nodeId : ++m_nodeId;
    std::snprintf(text, sizeof text, "Nod1=0,%u,0\r\nNod2=%u,%u,0\r\n", first, points - 1, ++m_nodeId);
    Put(text);
}

void CMapGenerator::WriteComment() {
    char text[96];
    std::snprintf(text, sizeof text, ";survey %u, checked %u\r\n", m_random.Below(100000), 2000 + m_random.Below(25));
    Put(text);
    if (m_random.Chance(0.3)) Put(";source: field notes\r\n");
}

void CMapGenerator::WriteType(uint16_t kind) {
    const auto& codes = m_typeCodes[kind];
    char text[32];
    std::snprintf(text, sizeof text, "Type=0x%x\r\n", codes[m_random.Below(static_cast<uint32_t>(codes.size()))]);
    Put(text);
}

// Names from syllables, within the 6-bit label set; roads sometimes carry a
// highway shield code.
void CMapGenerator::WriteLabel(uint16_t kind) {
    std::string label;
    if (kind == 2 && m_random.Chance(0.2)) {
        char shield[24];
        std::snprintf(shield, sizeof shield, "~[0x2%c]%u", "abcdef"[m_random.Below(6)], 1 + m_random.Below(99));
        label = shield;
    } else {
        const uint32_t syllables = 2 + m_random.Below(3);
        for (uint32_t i = 0; i < syllables; ++i) label += kSyllables[m_random.Below(std::size(kSyllables))];
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
        label += kSuffixes[m_random.Below(std::size(kSuffixes))];
    }
    Put("Label=");
    Put(label);
    Put("\r\n");
}

uint64_t CMapGenerator::WriteData(uint32_t level, const std::vector<int32_t>& coords, uint64_t* lastPoint) {
    const uint64_t offset = Offset();
    const char head[] = {'D', 'a', 't', 'a', static_cast<char>('0' + level), '='};
    Put(std::string_view(head, sizeof head));
    for (size_t i = 0; i < coords.size(); i += 2) {
        if (i != 0) m_buffer += ',';
        if (lastPoint != nullptr) *lastPoint = Offset();
        WritePoint(coords[i], coords[i + 1]);
    }
    Put("\r\n");
    const auto points = static_cast<uint32_t>(coords.size() / 2);
    ++m_stats.elements;
    m_stats.points += points;
    m_stats.maxPoints = std::max(m_stats.maxPoints, points);
    return offset;
}

void CMapGenerator::WritePoint(int32_t lat, int32_t lon) {
    m_buffer += '(';
    WriteCoordinate(lat);
    m_buffer += ',';
    WriteCoordinate(lon);
    m_buffer += ')';
}

// Five decimals, as map makers' tools write them.
void CMapGenerator::WriteCoordinate(int32_t value) {
    char text[16];
    char* end = text + sizeof text;
    char* p = end;
    const bool negative = value < 0;
    uint32_t v = negative ? static_cast<uint32_t>(-static_cast<int64_t>(value)) : static_cast<uint32_t>(value);
    for (int digit = 0; digit < 5; ++digit, v /= 10) *--p = static_cast<char>('0' + v % 10);
    *--p = '.';
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative) *--p = '-';
    m_buffer.append(p, end);
}

void CMapGenerator::AddWarningAt(uint64_t offset, const std::string& message) {
    m_stats.warnings.push_back("WARNING (offset " + std::to_string(offset) + "): " + message);
}

void CMapGenerator::Put(std::string_view text) { m_buffer.append(text); }

void CMapGenerator::Flush() {
    if (m_buffer.empty()) return;
    (*m_sink)(m_buffer);
    m_flushed += m_buffer.size();
    m_buffer.clear();
}
