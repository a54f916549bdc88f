#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/CPointList.h"
#include "model/Geometry.h"

// Distances and areas on the WGS 84 ellipsoid, by the geodesic routines of PROJ.
struct SGeodesicLeg {
    double metres = 0;
    double bearing = 0;  // degrees clockwise from north at the start, 0 to 360
};

SGeodesicLeg GeodesicLeg(const point_t& from, const point_t& to);
// Sum of the legs; a closed path adds the leg from the last point back to the first.
double GeodesicLength(CPointView points, bool closed);
// Area enclosed by the ring in square metres, whichever way it runs; 0 below 3 points.
double GeodesicArea(CPointView ring);

// "849.6 m", "12.345 km", "123.5 km": a metre in the figure up to 100 km
std::string FormatLength(double metres);
// "5200 m²", "3.42 km²"
std::string FormatArea(double squareMetres);
// "123.4°"
std::string FormatBearing(double degrees);
