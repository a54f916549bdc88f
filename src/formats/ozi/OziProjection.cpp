#include "formats/ozi/OziProjection.h"

#include <cmath>
#include <cstdio>

#include "formats/TextMatch.h"

namespace {

struct SNamedProjection {
    std::string_view name;
    EProjection projection;
    const char* grid;
};

// The national grids by the names OziExplorer gives them, with their EPSG systems.
constexpr SNamedProjection kNames[] = {
    {"Mercator,", EProjection::Mercator, ""},
    {"Latitude/Longitude,", EProjection::LatitudeLongitude, ""},
    {"Lambert Conformal Conic,", EProjection::LambertConformalConic, ""},
    {"Transverse Mercator,", EProjection::TransverseMercator, ""},
    {"(UTM) Universal Transverse Mercator,", EProjection::UniversalTransverseMercator, ""},
    {"(BNG) British National Grid,", EProjection::Grid, "EPSG:27700"},
    {"(IG) Irish Grid,", EProjection::Grid, "EPSG:29903"},
    {"(NZG) New Zealand Grid,", EProjection::Grid, "EPSG:27200"},
    {"(NZTM2) New Zealand TM 2000,", EProjection::Grid, "EPSG:2193"},
    {"(SG) Swedish Grid,", EProjection::Grid, "EPSG:3021"},
    {"(SUI) Swiss Grid,", EProjection::Grid, "EPSG:21781"},
    {"(I) France Zone I,", EProjection::Grid, "EPSG:27571"},
    {"(II) France Zone II,", EProjection::Grid, "EPSG:27572"},
    {"(III) France Zone III,", EProjection::Grid, "EPSG:27573"},
    {"(IV) France Zone IV,", EProjection::Grid, "EPSG:27574"},
};

std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", v);
    return text;
}

// The datum part of a definition: the calibration's points are converted to WGS 84
// before they are projected, so the projection takes WGS 84 on the way in.
std::string DatumPart(EDatum datum) {
    if (datum == EDatum::Pulkovo1942) return " +ellps=krass +towgs84=23.92,-141.27,-80.9,0,0.35,0.82,-0.12";
    return " +datum=WGS84";
}

int GuessUtmZone(double lon) {
    const int zone = static_cast<int>(std::floor((lon + 180) / 6)) + 1;
    return zone < 1 ? 1 : zone > 60 ? 60 : zone;
}

}  // namespace

bool SOziProjection::HasSetup() const {
    for (const auto& field : setup)
        if (field) return true;
    return false;
}

std::optional<SOziProjection> OziProjectionByName(std::string_view name) {
    for (const SNamedProjection& known : kNames) {
        if (!HasPrefixNoCase(name.data(), name.data() + name.size(), known.name)) continue;
        SOziProjection projection;
        projection.projection = known.projection;
        projection.grid = known.grid;
        return projection;
    }
    return std::nullopt;
}

std::optional<std::string> ProjTarget(const SOziProjection& p, EDatum datum, const std::array<SFitPoint, 4>& positions) {
    const auto field = [&p](size_t i, double fallback) { return p.setup[i].value_or(fallback); };
    // A scale of 0 is how an empty field reads in some files: the projection's own 1.
    const double scale = field(2, 1) > 0 ? field(2, 1) : 1;
    const std::string offsets = " +x_0=" + Number(field(3, 0)) + " +y_0=" + Number(field(4, 0));
    const std::string tail = DatumPart(datum) + " +units=m +no_defs +type=crs";
    switch (p.projection) {
    case EProjection::LatitudeLongitude: return std::nullopt;
    case EProjection::Grid: return p.grid;
    case EProjection::UniversalTransverseMercator: {
        double lon = 0;
        double lat = 0;
        for (const SFitPoint& q : positions) {
            lon += q.x / 4;
            lat += q.y / 4;
        }
        const int zone = p.utmZone >= 1 && p.utmZone <= 60 ? p.utmZone : GuessUtmZone(lon);
        const bool south = p.utmHemisphereGiven ? p.utmSouth : lat < 0;
        return "+proj=utm +zone=" + std::to_string(zone) + (south ? " +south" : "") + tail;
    }
    case EProjection::TransverseMercator:
        // Without its central meridian a sheet keeps the four-point fit.
        if (!p.setup[1]) return std::nullopt;
        return "+proj=tmerc +lat_0=" + Number(field(0, 0)) + " +lon_0=" + Number(field(1, 0)) +
               " +k=" + Number(scale) + offsets + tail;
    case EProjection::Mercator:
        return "+proj=merc +lon_0=" + Number(field(1, 0)) + " +k=" + Number(scale) + offsets + tail;
    case EProjection::LambertConformalConic:
        if (!p.setup[5] || !p.setup[6]) return std::nullopt;
        return "+proj=lcc +lat_0=" + Number(field(0, 0)) + " +lon_0=" + Number(field(1, 0)) +
               " +lat_1=" + Number(*p.setup[5]) + " +lat_2=" + Number(*p.setup[6]) + offsets + tail;
    }
    return std::nullopt;
}
