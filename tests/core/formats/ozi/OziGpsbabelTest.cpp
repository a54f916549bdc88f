#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/formats/AttachedFileTestSupport.h"
#include "core/formats/GpxFixture.h"
#include "io/CFileFormat.h"

// OziExplorer files written by GPSBabel from a known GPX, read back through the load entry.

namespace {

using OziGpsbabel = CGpsbabelTest;

}  // namespace

TEST_F(OziGpsbabel, TrackFileKeepsEverySegmentAndPoint) {
    const SGpxData data = MakeGpxData();
    const auto out = TestFolder() / "tracks.plt";
    // GPSBabel marks a new segment only where a track begins: each segment is made a
    // track of its own, and "pack" keeps all tracks in one file.
    ASSERT_TRUE(ConvertWithGpsbabel(data, out, "-x track,seg2trk", "ozi,pack"));
    bool native = true;
    ASSERT_TRUE(LoadFile(out.string(), map, native));
    EXPECT_FALSE(native);

    const auto segments = data.AllSegments();
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), segments.size());
    for (size_t s = 0; s < segments.size(); ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(regions[s]->label, out.string());
        ASSERT_EQ(regions[s]->Elements().size(), 1u);
        const auto& points = regions[s]->Elements()[0].points;
        ASSERT_EQ(points.size(), segments[s].size());
        for (size_t i = 0; i < points.size(); ++i) {
            ASSERT_NEAR(points[i].y, segments[s][i].lat, 1e-5) << "point " << i;
            ASSERT_NEAR(points[i].x, segments[s][i].lon, 1e-5) << "point " << i;
        }
    }
}

TEST_F(OziGpsbabel, WaypointFileKeepsNamesAndPositions) {
    const SGpxData data = MakeGpxData();
    const auto out = TestFolder() / "marks.wpt";
    ASSERT_TRUE(ConvertWithGpsbabel(data, out, "", "ozi"));
    bool native = true;
    ASSERT_TRUE(LoadFile(out.string(), map, native));

    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), data.waypoints.size());
    for (size_t i = 0; i < regions.size(); ++i) {
        const SGpxWaypoint& w = data.waypoints[i];
        SCOPED_TRACE(w.name);
        // GPSBabel drops a comma from a name rather than writing byte 209 for it.
        std::string name = w.name;
        name.erase(std::remove(name.begin(), name.end(), ','), name.end());
        EXPECT_EQ(regions[i]->label, name);
        ASSERT_EQ(regions[i]->Origins().size(), 1u);
        EXPECT_NEAR(regions[i]->Origins()[0].point.y, w.at.lat, 1e-5);
        EXPECT_NEAR(regions[i]->Origins()[0].point.x, w.at.lon, 1e-5);
    }
}
