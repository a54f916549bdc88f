#pragma once

#include "geo/EDatum.h"
#include "geo/PointFit.h"
#include "model/Geometry.h"

class CMap;

// Converts a point given on the datum to WGS 84 in place; height is ellipsoidal, in metres.
// Only Pulkovo 1942 moves the point: WGS 84 needs nothing, other datums are not known.
void ConvertDatum(EDatum datum, point_t& point, float height);
// The same in double precision, for calibration points.
void ConvertDatum(EDatum datum, SFitPoint& point, double height);

// Converts every live coordinate of the map (origins, element points, placed label
// anchors) of regions that are not deleted. Stops where it is when the job is cancelled.
void ConvertMapDatum(CMap& map, EDatum datum, float height);
