#pragma once

#include <array>
#include <optional>

#include "model/Geometry.h"

// t = a*x + b*y + c
struct SAffineFit {
    float a = 0;
    float b = 0;
    float c = 0;
};

// t = a*x + b*y + c*x*y + d
struct SBilinearFit {
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
};

// Exact fit through three points; none when they lie on one line.
std::optional<SAffineFit> SolveAffine3(const std::array<point_t, 3>& points, const std::array<float, 3>& targets);

// Exact fit through four points; none when the system is singular.
std::optional<SBilinearFit> SolveBilinear4(const std::array<point_t, 4>& points, const std::array<float, 4>& targets);
