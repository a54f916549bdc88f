#pragma once

#include <array>
#include <optional>

#include "model/Geometry.h"

// A point of a fit, in double precision whatever the map's coordinates are held in:
// single precision cannot reproduce a calibration's targets to a pixel.
struct SFitPoint {
    double x = 0;
    double y = 0;
    SFitPoint() = default;
    SFitPoint(double x_, double y_) : x(x_), y(y_) {}
    SFitPoint(const point_t& p) : x(p.x), y(p.y) {}  // NOLINT: map points convert freely
};

// t = a*x + b*y + c
struct SAffineFit {
    double a = 0;
    double b = 0;
    double c = 0;
};

// t = a*x + b*y + c*x*y + d
struct SBilinearFit {
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
};

// Exact fit through three points; none when they lie on one line.
std::optional<SAffineFit> SolveAffine3(const std::array<SFitPoint, 3>& points, const std::array<double, 3>& targets);

// Exact fit through four points; none when the system is singular.
std::optional<SBilinearFit> SolveBilinear4(const std::array<SFitPoint, 4>& points,
                                           const std::array<double, 4>& targets);

// Least-squares fit through any number (at least three) of points; none when they lie on
// one line. Exact for three points.
std::optional<SAffineFit> FitAffine(const SFitPoint* points, const double* targets, size_t count);
