#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "geo/EDatum.h"
#include "geo/EProjection.h"
#include "geo/PointFit.h"

// What a calibration file says about its projection: the name on its "Map Projection,"
// line, the fields of its "Projection Setup," line and the UTM zone of its Point lines.
struct SOziProjection {
    EProjection projection = EProjection::LatitudeLongitude;
    std::string grid;  // the PROJ definition of a named national grid
    // Setup fields 1 to 7: origin latitude, central meridian, scale, false easting,
    // false northing, first and second standard parallel; empty fields stay unset.
    std::array<std::optional<double>, 7> setup{};
    int utmZone = 0;  // 0: not given, guessed from the calibration points
    bool utmSouth = false;
    bool utmHemisphereGiven = false;

    bool HasSetup() const;
};

// The projection names a calibration may carry, ignoring case; none for an unknown one.
std::optional<SOziProjection> OziProjectionByName(std::string_view name);

// The PROJ definition of the calibration's projected system on its datum, or none when
// it cannot be placed that way (Latitude/Longitude, or too few parameters). positions
// are the calibration points in degrees; they give the UTM zone when no line does.
std::optional<std::string> ProjTarget(const SOziProjection& projection, EDatum datum,
                                      const std::array<SFitPoint, 4>& positions);
