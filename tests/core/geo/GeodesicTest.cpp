#include <gtest/gtest.h>

#include "geo/Geodesic.h"

// Reference figures from PROJ's command-line tools, run independently of the code:
//   echo "49.5 19.4 49.53 19.45" | geod -I +ellps=WGS84 -f %.4f   -> 47.3196 -132.6424 4923.663
//   echo "0 0 0 1" | geod -I +ellps=WGS84 -f %.4f                 -> 90.0000 -90.0000 111319.491
//   echo "49.53 19.45 49.5 19.4" | geod -I +ellps=WGS84 -f %.4f   -> -132.6424 47.3196 4923.663
// and the rectangle's area from its corners projected with
//   cs2cs +proj=longlat +ellps=WGS84 +to +proj=laea +lat_0=49.515 +lon_0=19.425
// (an equal-area projection), summed by the shoelace formula: 12080863.1 m².
TEST(Geodesic, LegsAgreeWithGeod) {
    struct SCase {
        point_t from, to;
        double metres, bearing;
    };
    const SCase cases[] = {
        {{19.4, 49.5}, {19.45, 49.53}, 4923.663, 47.3196},
        {{0, 0}, {1, 0}, 111319.491, 90.0},
        // Westward: the bearing is given from 0 to 360, not as a negative angle.
        {{19.45, 49.53}, {19.4, 49.5}, 4923.663, 360.0 - 132.6424},
    };
    for (const SCase& c : cases) {
        const SGeodesicLeg leg = GeodesicLeg(c.from, c.to);
        // geod prints millimetres.
        EXPECT_NEAR(leg.metres, c.metres, 1e-3);
        EXPECT_NEAR(leg.bearing, c.bearing, 0.01);
    }
}

TEST(Geodesic, PathLengthAndRingArea) {
    const std::vector<point_t> ring{{19.40, 49.50}, {19.45, 49.50}, {19.45, 49.53}, {19.40, 49.53}};
    const double open = GeodesicLength(ring, false);
    const double closed = GeodesicLength(ring, true);
    EXPECT_NEAR(closed - open, GeodesicLeg(ring.back(), ring.front()).metres, 1e-6);
    EXPECT_NEAR(GeodesicArea(ring), 12080863.1, 12080863.1 * 1e-4);
    // Either way round.
    const std::vector<point_t> reversed(ring.rbegin(), ring.rend());
    EXPECT_NEAR(GeodesicArea(reversed), GeodesicArea(ring), 1e-3);
    EXPECT_EQ(GeodesicArea(std::vector<point_t>{ring[0], ring[1]}), 0);
    EXPECT_EQ(GeodesicLength(std::vector<point_t>{ring[0]}, true), 0);
}

TEST(Geodesic, Formatting) {
    EXPECT_EQ(FormatLength(849.64), "849.6 m");
    EXPECT_EQ(FormatLength(12345.4), "12.345 km");
    EXPECT_EQ(FormatLength(123456.0), "123.5 km");
    EXPECT_EQ(FormatArea(5200), "5200 m\xc2\xb2");
    EXPECT_EQ(FormatArea(3.4249e6), "3.425 km\xc2\xb2");
    EXPECT_EQ(FormatBearing(47.3196), "47.3\xc2\xb0");
}
