#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/formats/AttachedFileTestSupport.h"
#include "formats/mapsource/CMapSourceLoader.h"
#include "model/TypeCatalogue.h"

namespace {

std::string U32(uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
            static_cast<char>(v >> 24 & 0xff)};
}

std::string Semicircles(double degrees) {
    return U32(static_cast<uint32_t>(static_cast<int32_t>(std::lround(degrees * 2147483648.0 / 180.0))));
}

std::string Filler(size_t n) { return std::string(n, '\x5a'); }
std::string CString(const std::string& s) { return s + '\0'; }

// Waypoint content as MapSource 4.x lays it out, with the bytes the reader skips filled in.
std::string WaypointContent(const std::string& name, double lat, double lon, uint32_t symbol,
                            const std::string& comment = "note") {
    return CString(name) + Filler(27) + Semicircles(lat) + Semicircles(lon) + Filler(9) + CString(comment) +
           Filler(17) + U32(symbol) + Filler(12);
}

struct STrackPoint {
    double lat;
    double lon;
};

std::string TrackContent(const std::string& name, const std::vector<STrackPoint>& points, uint32_t count) {
    std::string content = CString(name) + Filler(5) + U32(count);
    for (const STrackPoint& p : points) content += Semicircles(p.lat) + Semicircles(p.lon) + Filler(23);
    return content;
}

std::string TrackContent(const std::string& name, const std::vector<STrackPoint>& points) {
    return TrackContent(name, points, static_cast<uint32_t>(points.size()));
}

// An .mps file built record by record; Start(i) is where record i begins.
class CMpsFile {
public:
    CMpsFile() : m_bytes("MsRcd" + Filler(8)) {}

    CMpsFile& Record(char type, const std::string& content) {
        m_starts.push_back(m_bytes.size());
        m_bytes += U32(static_cast<uint32_t>(content.size())) + type + content;
        return *this;
    }
    CMpsFile& Version(uint8_t version) { return Record('A', std::string(1, static_cast<char>(version)) + "\x02" "Filler"); }

    // A record whose length field says what it likes.
    CMpsFile& Lying(char type, const std::string& content, uint32_t length) {
        m_starts.push_back(m_bytes.size());
        m_bytes += U32(length) + type + content;
        return *this;
    }
    CMpsFile& Raw(const std::string& bytes) {
        m_bytes += bytes;
        return *this;
    }

    const std::string& Bytes() const { return m_bytes; }
    size_t Start(size_t record) const { return m_starts.at(record); }
    size_t End(size_t record) const { return record + 1 < m_starts.size() ? m_starts[record + 1] : m_bytes.size(); }

private:
    std::string m_bytes;
    std::vector<size_t> m_starts;
};

class MapSourceFile : public CAttachedFileTest {
protected:
    bool Load(const std::string& bytes) { return CAttachedFileTest::Load<CMapSourceLoader>(bytes, "/gps/trip.mps"); }
};

point_t Degrees(double lon, double lat) {
    // Through semicircles and back, as the file holds them.
    auto round = [](double d) { return static_cast<double>(std::lround(d * 2147483648.0 / 180.0)) * 8.381903171539307e-8; };
    return {round(lon), round(lat)};
}

constexpr const char* kObsolete =
    "WARNING: The file is created by an obsolete version of MapSource. MapSource 4.09 or later is required.";
constexpr const char* kUntested =
    "WARNING: The file is created by a version of MapSource later than 4.10. Such format was not tested, and result "
    "of file loading may be unpredictable.";

}  // namespace

TEST_F(MapSourceFile, DetectNeedsTheSignatureAndFortyFiveBytes) {
    const std::string header = "MsRcd" + Filler(40);
    EXPECT_TRUE(Detect<CMapSourceLoader>(header));
    EXPECT_FALSE(Detect<CMapSourceLoader>(header.substr(0, 44)));
    EXPECT_FALSE(Detect<CMapSourceLoader>("MsRcD" + Filler(40)));
}

TEST_F(MapSourceFile, VersionRecordDecidesWhetherToLoad) {
    const struct {
        uint8_t version;
        bool loads;
        std::vector<std::string> log;
    } cases[] = {
        {0x98, false, {kObsolete}},
        {0x99, true, {}},
        {0x9a, true, {}},
        {0x9b, true, {kUntested}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.version));
        ErrorLog().ClearLog();
        map.Reset();
        const CMpsFile file = CMpsFile().Version(c.version).Record('W', WaypointContent("A", 1, 2, 18));
        EXPECT_EQ(Load(file.Bytes()), c.loads);
        EXPECT_EQ(LogLines(), c.log);
        EXPECT_EQ(map.RegionCount(), c.loads ? 1u : 0u);
    }
}

TEST_F(MapSourceFile, WaypointSymbolGivesTheRegionType) {
    const CMpsFile file = CMpsFile()
                              .Version(0x9a)
                              .Record('W', WaypointContent("Camp", 61.5, 24.25, 38))
                              .Record('W', WaypointContent("Plain", -33.925, -18.4239, 18, ""))
                              .Record('W', WaypointContent("Odd", -89.5, -179.75, 9999))
                              .Record('W', WaypointContent("House", 0.5, 179.5, 10));
    ASSERT_TRUE(Load(file.Bytes()));
    EXPECT_TRUE(ErrorLog().IsLogEmpty()) << ErrorLog().Text();
    EXPECT_TRUE(map.noHeader);
    EXPECT_EQ(map.files[0]->path, "/gps/trip.mps");

    const struct {
        const char* label;
        uint16_t kind;
        uint16_t type;
        point_t point;
    } expected[] = {
        {"Camp", KIND_POINT, 0x48, Degrees(24.25, 61.5)},
        {"Plain", KIND_POI, 0, Degrees(-18.4239, -33.925)},
        {"Odd", KIND_POI, 0, Degrees(-179.75, -89.5)},
        {"House", KIND_POI, 0x6402, Degrees(179.5, 0.5)},
    };
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].label);
        const CRgn& rgn = *regions[i];
        ExpectAttached(map, rgn);
        EXPECT_EQ(rgn.label, expected[i].label);
        EXPECT_EQ(rgn.kind, expected[i].kind);
        EXPECT_EQ(rgn.typeCode, expected[i].type);
        EXPECT_EQ(rgn.type, FindTypeDesc(expected[i].type, expected[i].kind));
        EXPECT_EQ(rgn.ordinal, i);
        EXPECT_EQ(rgn.line, 0u);
        EXPECT_EQ(rgn.fileOffset, file.Start(i + 1));
        EXPECT_EQ(rgn.endOffset, file.End(i + 1));
        ASSERT_EQ(rgn.Origins().size(), 1u);
        EXPECT_EQ(rgn.Origins()[0].level, 0u);
        EXPECT_EQ(rgn.Origins()[0].point, expected[i].point);
    }
    EXPECT_NE(regions[0]->type, UnknownTypeDesc()) << "symbol 38 is a campground";
    EXPECT_EQ(regions[1]->type, UnknownTypeDesc());
    EXPECT_EQ(regions[2]->type, UnknownTypeDesc());
}

TEST_F(MapSourceFile, TracksShareTheOrdinalsAndKeepOnlyThePointsTheirRecordHolds) {
    const std::vector<STrackPoint> points{{55.75, 37.5}, {-12.5, -77.25}, {0, 0}};
    const CMpsFile file = CMpsFile()
                              .Version(0x99)
                              .Record('W', WaypointContent("Start", 55.75, 37.5, 0))
                              .Record('T', TrackContent("Walk", points))
                              .Record('R', "route data is not read")
                              .Record('T', TrackContent("Overcounted", points, 1000))
                              .Record('T', TrackContent("Empty", {}));
    ASSERT_TRUE(Load(file.Bytes()));
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 4u);
    EXPECT_EQ(map.rgns[KIND_POLYLINE].Count(), 3u);
    const std::vector<point_t> expectedPoints{Degrees(37.5, 55.75), Degrees(-77.25, -12.5), Degrees(0, 0)};

    const struct {
        const char* label;
        size_t record;
        size_t points;
    } tracks[] = {{"Walk", 2, 3}, {"Overcounted", 4, 3}, {"Empty", 5, 0}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(tracks[i].label);
        const CRgn& rgn = *regions[i + 1];
        ExpectAttached(map, rgn);
        EXPECT_EQ(rgn.label, tracks[i].label);
        EXPECT_EQ(rgn.kind, KIND_POLYLINE);
        EXPECT_EQ(rgn.type, UnknownTypeDesc());
        EXPECT_EQ(rgn.ordinal, i + 1);
        EXPECT_EQ(rgn.fileOffset, file.Start(tracks[i].record));
        EXPECT_EQ(rgn.endOffset, file.End(tracks[i].record));
        ASSERT_EQ(rgn.Elements().size(), 1u);
        EXPECT_EQ(rgn.Elements()[0].level, 0u);
        EXPECT_EQ(rgn.Elements()[0].line, 0u);
        EXPECT_EQ(rgn.Elements()[0].points,
                  std::vector<point_t>(expectedPoints.begin(), expectedPoints.begin() + tracks[i].points));
    }
}

TEST_F(MapSourceFile, RecordsOfOtherTypesAloneLoadNothing) {
    const CMpsFile file = CMpsFile().Version(0x9a).Record('R', Filler(30)).Record('L', Filler(3)).Record('V', "");
    ASSERT_TRUE(Load(file.Bytes()));
    EXPECT_EQ(map.RegionCount(), 0u);
    EXPECT_EQ(map.files.size(), 1u);
    EXPECT_TRUE(map.noHeader);
}

TEST_F(MapSourceFile, RecordsCutShortKeepWhatTheyHold) {
    const std::string full = WaypointContent("Cut", 10, 20, 38);
    const size_t name = 4;                   // "Cut" and its NUL
    const size_t position = name + 27 + 8;   // up to the end of the longitude
    const size_t comment = position + 9 + 5; // up to the end of the comment's NUL
    const struct {
        const char* name;
        std::string content;
        bool region;
        std::string label;
        uint16_t kind;
    } cases[] = {
        {"name without its NUL", "Cut", false, "", 0},
        {"cut inside the latitude", full.substr(0, name + 27 + 2), false, "", 0},
        {"cut inside the longitude", full.substr(0, position - 1), false, "", 0},
        {"cut after the position", full.substr(0, position), true, "Cut", KIND_POI},
        {"comment without its NUL", full.substr(0, comment - 1), true, "Cut", KIND_POI},
        {"cut inside the symbol", full.substr(0, comment + 17 + 3), true, "Cut", KIND_POI},
        {"symbol complete", full.substr(0, comment + 17 + 4), true, "Cut", KIND_POINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map.Reset();
        const CMpsFile file = CMpsFile().Version(0x9a).Record('W', c.content).Record('W', WaypointContent("Next", 1, 2, 0));
        ASSERT_TRUE(Load(file.Bytes()));
        const auto regions = FileOrder(map);
        ASSERT_EQ(regions.size(), c.region ? 2u : 1u);
        EXPECT_EQ(regions.back()->label, "Next") << "the record after a short one is read";
        if (!c.region) continue;
        EXPECT_EQ(regions[0]->label, c.label);
        EXPECT_EQ(regions[0]->kind, c.kind);
        EXPECT_EQ(regions[0]->Origins()[0].point, Degrees(20, 10));
    }
}

TEST_F(MapSourceFile, TrackRecordsCutShortKeepTheirWholePoints) {
    const std::vector<STrackPoint> points{{1, 2}, {3, 4}};
    const std::string full = TrackContent("Trk", points);
    const size_t header = 4 + 5 + 4;
    const struct {
        const char* name;
        std::string content;
        const char* label;
        size_t points;
    } cases[] = {
        {"name without its NUL", "Trk", "Trk", 0},
        {"cut inside the count", full.substr(0, header - 1), "Trk", 0},
        {"count but no points", full.substr(0, header), "Trk", 0},
        {"second point without its last byte", full.substr(0, full.size() - 1), "Trk", 1},
        {"first point position only", full.substr(0, header + 8), "Trk", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map.Reset();
        ASSERT_TRUE(Load(CMpsFile().Record('T', c.content).Bytes()));
        const auto regions = FileOrder(map);
        ASSERT_EQ(regions.size(), 1u);
        EXPECT_EQ(regions[0]->label, c.label);
        EXPECT_EQ(regions[0]->Elements()[0].points.size(), c.points);
    }
}

TEST_F(MapSourceFile, LengthRunningPastTheEndEndsTheLoop) {
    const std::string lost = WaypointContent("Lost", 3, 4, 0);
    const CMpsFile file = CMpsFile()
                              .Record('W', WaypointContent("Kept", 1, 2, 0))
                              .Lying('W', lost, static_cast<uint32_t>(lost.size() + 1));
    ASSERT_TRUE(Load(file.Bytes()));
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0]->label, "Kept");
    EXPECT_EQ(LogLines(), std::vector<std::string>{"WARNING: File is truncated after 1 records."});

    // A length near 2^32 must not wrap around to a small offset; with nothing read the
    // load fails.
    map.Reset();
    ErrorLog().ClearLog();
    EXPECT_FALSE(Load(CMpsFile().Lying('W', WaypointContent("Huge", 1, 2, 0), 0xfffffff0u).Bytes()));
    EXPECT_EQ(map.RegionCount(), 0u);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"WARNING: File is truncated after 0 records."});
}

TEST_F(MapSourceFile, EmptyOrPartialRecordHeadersAreHarmless) {
    // An empty version record has no version byte; a header cut short ends the file.
    const CMpsFile file = CMpsFile().Record('A', "").Record('W', WaypointContent("A", 1, 2, 0)).Raw("\x10\x00");
    ASSERT_TRUE(Load(file.Bytes()));
    EXPECT_EQ(map.RegionCount(), 1u);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"WARNING: File is truncated after 2 records."});
    map.Reset();
    EXPECT_TRUE(Load("MsRcd"));
    EXPECT_EQ(map.RegionCount(), 0u);
}

TEST_F(MapSourceFile, EveryPrefixOfAFileLoadsAPrefixOfItsContent) {
    const CMpsFile file = CMpsFile()
                              .Version(0x9a)
                              .Record('W', WaypointContent("One", 10, 20, 38, "a comment"))
                              .Record('T', TrackContent("Two", {{1, 2}, {3, 4}, {5, 6}}))
                              .Record('W', WaypointContent("Three", -10, -20, 10));
    ASSERT_TRUE(Load(file.Bytes()));
    const auto full = FileOrder(map);
    ASSERT_EQ(full.size(), 3u);
    std::vector<std::string> labels;
    for (const CRgn* r : full) labels.push_back(r->label.str());

    for (size_t size = 0; size <= file.Bytes().size(); ++size) {
        SCOPED_TRACE(size);
        map.Reset();
        // Only records that lie whole inside the prefix are read; a prefix that cuts the
        // first record holds nothing to show and fails.
        EXPECT_EQ(Load(file.Bytes().substr(0, size)), size <= file.Start(0) || file.End(0) <= size);
        size_t whole = 0;
        for (size_t r = 1; r <= 3; ++r)
            if (file.End(r) <= size) ++whole;
        const auto regions = FileOrder(map);
        ASSERT_EQ(regions.size(), whole);
        for (size_t i = 0; i < whole; ++i) EXPECT_EQ(regions[i]->label, labels[i]);
    }
}

TEST_F(MapSourceFile, StopRequestFailsTheLoad) {
    StopRequestFlag() = true;
    EXPECT_FALSE(Load(CMpsFile().Record('W', WaypointContent("A", 1, 2, 0)).Bytes()));
    EXPECT_EQ(map.RegionCount(), 0u);
}
