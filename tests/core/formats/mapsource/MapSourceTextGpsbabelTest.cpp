#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/formats/AttachedFileTestSupport.h"
#include "core/formats/GpxFixture.h"
#include "io/CFileFormat.h"
#include "model/TypeCatalogue.h"

// MapSource text exports written by GPSBabel from a known GPX, read back through the load entry.

namespace {

using MapSourceTextGpsbabel = CGpsbabelTest;

}  // namespace

TEST_F(MapSourceTextGpsbabel, ExportKeepsWaypointsTracksAndPoints) {
    const SGpxData data = MakeGpxData();
    const auto out = TestFolder() / "export.txt";
    // Six decimals instead of GPSBabel's three; one track per segment, as for OziExplorer.
    ASSERT_TRUE(ConvertWithGpsbabel(data, out, "-x track,seg2trk", "garmin_txt,grid=ddd,prec=6"));
    bool native = true;
    ASSERT_TRUE(LoadFile(out.string(), map, native));
    EXPECT_FALSE(native);

    const auto regions = FileOrder(map);
    const auto segments = data.AllSegments();
    ASSERT_EQ(regions.size(), data.waypoints.size() + segments.size());

    // GPSBabel writes the waypoints sorted by name.
    std::vector<SGpxWaypoint> waypoints = data.waypoints;
    std::sort(waypoints.begin(), waypoints.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (size_t i = 0; i < waypoints.size(); ++i) {
        const SGpxWaypoint& w = waypoints[i];
        SCOPED_TRACE(w.name);
        const CRgn& rgn = *regions[i];
        EXPECT_EQ(rgn.label, w.name);
        ASSERT_EQ(rgn.Origins().size(), 1u);
        EXPECT_NEAR(rgn.Origins()[0].point.y, w.at.lat, 1e-5);
        EXPECT_NEAR(rgn.Origins()[0].point.x, w.at.lon, 1e-5);
        // GPSBabel writes a Color column before Symbol, so field 10 holds the colour
        // ("Unknown"), which names no symbol.
        EXPECT_EQ(rgn.type, UnknownTypeDesc());
    }

    size_t next = data.waypoints.size();
    for (const SGpxTrack& track : data.tracks) {
        SCOPED_TRACE(track.name);
        // The first segment keeps the track's name; GPSBabel numbers the others.
        EXPECT_EQ(regions[next]->label, track.name);
        for (const auto& segment : track.segments) {
            const CRgn& rgn = *regions[next++];
            EXPECT_EQ(rgn.kind, KIND_POLYLINE);
            ASSERT_EQ(rgn.Elements().size(), 1u);
            const auto& points = rgn.Elements()[0].points;
            ASSERT_EQ(points.size(), segment.size());
            for (size_t i = 0; i < points.size(); ++i) {
                ASSERT_NEAR(points[i].y, segment[i].lat, 1e-5) << "point " << i;
                ASSERT_NEAR(points[i].x, segment[i].lon, 1e-5) << "point " << i;
            }
        }
    }
}
