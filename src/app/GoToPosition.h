#pragma once

#include <string>
#include <string_view>

#include "model/Geometry.h"

// A position typed into the Go to dialog: latitude then longitude in decimal degrees
// ("59.437, 24.745", "-33.9 151.2"), or with hemisphere letters before or after each
// coordinate in degrees, minutes and seconds ("N59°26.2' E24°44.7'",
// "59 26 13 N 24 44 42 E"); the letters may also put the longitude first.
struct SGoToPosition {
    bool ok = false;
    point_t position;   // x longitude, y latitude, degrees
    std::string error;  // why the text was refused, for the user
};

SGoToPosition ParseGoToPosition(std::string_view text);
