#include <span>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "geo/DatumConversion.h"
#include "model/CMap.h"
#include "platform/JobFlags.h"
#include "model/CPointList.h"

namespace {

constexpr double kMetresPerDegree = 111320.0;

// Ground distance in metres between two nearby points, good enough to judge a shift.
// PROJ wraps 180 E to -180, hence the longitude difference modulo a full turn.
struct SLonLat {
    double x = 0;
    double y = 0;
};

double Distance(point_t a, SLonLat b) {
    const double dy = (a.y - b.y) * kMetresPerDegree;
    const double dlon = std::remainder(a.x - b.x, 360.0);
    const double dx = dlon * kMetresPerDegree * std::cos(b.y * M_PI / 180);
    return std::hypot(dx, dy);
}

point_t Converted(point_t p) {
    ConvertDatum(EDatum::Pulkovo1942, p, 0);
    return p;
}

// The same datum shift computed by PROJ's cs2cs with the full seven-parameter transformation.
bool ProjConvert(CPointView points, std::vector<SLonLat>& out) {
    const std::string input = std::string(KARTEO_BINARY_DIR) + "/datum_grid.txt";
    {
        std::ofstream file(input);
        for (const point_t& p : points) file << p.x << ' ' << p.y << '\n';
    }
    const std::string command =
        "cs2cs -f %.8f +proj=longlat +ellps=krass +towgs84=23.92,-141.27,-80.9,0,0.35,0.82,-0.12 +no_defs "
        "+to +proj=longlat +datum=WGS84 " +
        input + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    double lon = 0;
    double lat = 0;
    double height = 0;
    while (std::fscanf(pipe, "%lf %lf %lf", &lon, &lat, &height) == 3)
        out.push_back({lon, lat});
    return pclose(pipe) == 0 && out.size() == points.size();
}

bool HaveCs2cs() { return std::system("command -v cs2cs >/dev/null 2>&1") == 0; }

class CStopRequest {
public:
    CStopRequest() { StopRequestFlag() = true; }
    ~CStopRequest() { StopRequestFlag() = false; }
};

}  // namespace

TEST(DatumConversion, OnlyPulkovoMovesAPoint) {
    for (const EDatum datum : {EDatum::Wgs84, EDatum::Unsupported}) {
        point_t p{37, 55};
        ConvertDatum(datum, p, 0);
        EXPECT_EQ(p, (point_t{37, 55}));
    }
    // About -6.6 arc seconds in longitude and +0.05 in latitude.
    const point_t moved = Converted({37, 55});
    // Within the float spacing of about 4e-6 degrees at these values.
    EXPECT_NEAR(moved.x, 36.99816, 5e-6);
    EXPECT_NEAR(moved.y, 55.00001, 1e-5);
    EXPECT_NEAR((moved.x - 37) * 3600, -6.6, 0.05);
    EXPECT_NEAR((moved.y - 55) * 3600, 0.05, 0.02);
}

TEST(DatumConversion, AgreesWithProjOverRussia) {
    if (!HaveCs2cs()) GTEST_SKIP() << "cs2cs (PROJ) is not installed";
    std::vector<point_t> grid;
    for (int lon = 20; lon <= 180; lon += 5)
        for (int lat = 35; lat <= 80; lat += 5) grid.push_back({static_cast<float>(lon), static_cast<float>(lat)});
    // Kept in double: the comparison includes the rounding of our result to float.
    std::vector<SLonLat> reference;
    ASSERT_TRUE(ProjConvert(grid, reference));

    double worst = 0;
    point_t worstAt{};
    for (size_t i = 0; i < grid.size(); ++i) {
        const double d = Distance(Converted(grid[i]), reference[i]);
        if (d > worst) {
            worst = d;
            worstAt = grid[i];
        }
    }
    std::printf("[ datum ] worst difference from PROJ: %.3f m at %g E, %g N over %zu points\n", worst, worstAt.x,
                worstAt.y, grid.size());
    // Measured 0.64 m, mostly the float spacing of longitudes above 128 degrees.
    EXPECT_LT(worst, 0.8);
}

TEST(DatumConversion, MapConversionTouchesOnlyLiveCoordinates) {
    CMap map;
    CMapFile& removedFile = map.NewFile("gone.plt", true);
    removedFile.removed = true;

    CRgn& poi = map.NewRegion(KIND_POI, 0);
    poi.Origins().resize(2);
    poi.Origins()[0].point = {37, 55};
    poi.Origins()[1].point = {37, 55};
    poi.Origins()[1].removed = true;

    CRgn& line = map.NewRegion(KIND_POLYLINE, 0);
    line.Elements().resize(2);
    line.Elements()[0].points = {{37, 55}, {37, 55}};
    line.Elements()[1].points = {{37, 55}};
    line.Elements()[1].removed = true;
    line.labelAnchor = {37, 55};
    line.flags |= RGN_LABEL_PLACED;

    CRgn& unplaced = map.NewRegion(KIND_POLYGON, 0);
    unplaced.labelAnchor = {37, 55};

    CRgn& deleted = map.NewRegion(KIND_POLYGON, 0);
    deleted.Elements().resize(1);
    deleted.Elements()[0].points = {{37, 55}};
    deleted.flags |= RGN_DELETED;

    CRgn& ofRemovedFile = map.NewRegion(KIND_POINT, 0);
    ofRemovedFile.file = &removedFile;
    ofRemovedFile.Origins().resize(1);
    ofRemovedFile.Origins()[0].point = {37, 55};

    ConvertMapDatum(map, EDatum::Wgs84, 0);
    EXPECT_EQ(poi.Origins()[0].point, (point_t{37, 55})) << "WGS 84 needs no conversion";

    ConvertMapDatum(map, EDatum::Pulkovo1942, 0);
    const point_t moved = Converted({37, 55});
    const point_t still{37, 55};
    EXPECT_EQ(poi.Origins()[0].point, moved);
    EXPECT_EQ(poi.Origins()[1].point, still);
    EXPECT_EQ(line.Elements()[0].points[0], moved);
    EXPECT_EQ(line.Elements()[0].points[1], moved);
    EXPECT_EQ(line.Elements()[1].points[0], still);
    EXPECT_EQ(line.labelAnchor, moved);
    EXPECT_EQ(unplaced.labelAnchor, still);
    EXPECT_EQ(deleted.Elements()[0].points[0], still);
    EXPECT_EQ(ofRemovedFile.Origins()[0].point, still);
}

TEST(DatumConversion, MapConversionStopsOnRequest) {
    CMap map;
    CRgn& poi = map.NewRegion(KIND_POI, 0);
    poi.Origins().resize(1);
    poi.Origins()[0].point = {37, 55};
    {
        const CStopRequest stop;
        ConvertMapDatum(map, EDatum::Pulkovo1942, 0);
    }
    EXPECT_EQ(poi.Origins()[0].point, (point_t{37, 55}));
}
