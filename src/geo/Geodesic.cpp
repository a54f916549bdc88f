#include "geo/Geodesic.h"

#include <geodesic.h>

#include <cmath>

#include "io/Printf.h"

namespace {

const geod_geodesic& Wgs84() {
    static const geod_geodesic g = [] {
        geod_geodesic e{};
        geod_init(&e, 6378137.0, 1.0 / 298.257223563);
        return e;
    }();
    return g;
}

}  // namespace

SGeodesicLeg GeodesicLeg(const point_t& from, const point_t& to) {
    double metres = 0;
    double azimuth1 = 0;
    double azimuth2 = 0;
    geod_inverse(&Wgs84(), from.y, from.x, to.y, to.x, &metres, &azimuth1, &azimuth2);
    if (azimuth1 < 0) azimuth1 += 360.0;
    return {metres, azimuth1};
}

double GeodesicLength(CPointView points, bool closed) {
    double sum = 0;
    for (size_t i = 1; i < points.size(); ++i) sum += GeodesicLeg(points[i - 1], points[i]).metres;
    if (closed && points.size() > 2) sum += GeodesicLeg(points.back(), points.front()).metres;
    return sum;
}

double GeodesicArea(CPointView ring) {
    if (ring.size() < 3) return 0;
    std::vector<double> lats;
    std::vector<double> lons;
    lats.reserve(ring.size());
    lons.reserve(ring.size());
    for (const point_t& p : ring) {
        lats.push_back(p.y);
        lons.push_back(p.x);
    }
    double area = 0;
    double perimeter = 0;
    geod_polygonarea(&Wgs84(), lats.data(), lons.data(), static_cast<int>(ring.size()), &area, &perimeter);
    return std::fabs(area);
}

std::string FormatLength(double metres) {
    if (metres < 1000.0) return StrPrintf("%.1f m", metres);
    return StrPrintf(metres < 100000.0 ? "%.3f km" : "%.1f km", metres / 1000.0);
}

std::string FormatArea(double squareMetres) {
    if (squareMetres < 1e6) return StrPrintf("%.0f m\xc2\xb2", squareMetres);
    return StrPrintf("%.3f km\xc2\xb2", squareMetres / 1e6);
}

std::string FormatBearing(double degrees) { return StrPrintf("%.1f\xc2\xb0", degrees); }
