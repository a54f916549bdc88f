#pragma once

#include <array>
#include <optional>

#include "model/Geometry.h"

// x' = a11 x + a12 y + b1, y' = a21 x + a22 y + b2 on longitude x and latitude y.
struct CAffineTransform {
    float a11 = 1;
    float a12 = 0;
    float a21 = 0;
    float a22 = 1;
    float b1 = 0;
    float b2 = 0;

    static CAffineTransform Shift(float dx, float dy) { return {1, 0, 0, 1, dx, dy}; }
    // The exact fit that takes each source to its target; none when the sources lie on
    // one line.
    static std::optional<CAffineTransform> Fit(const std::array<point_t, 3>& sources,
                                               const std::array<point_t, 3>& targets);

    point_t Apply(point_t p) const { return {a11 * p.x + a12 * p.y + b1, a21 * p.x + a22 * p.y + b2}; }
    float Determinant() const { return a11 * a22 - a12 * a21; }
    // Only meaningful with a non-zero determinant.
    CAffineTransform Inverse() const;
    // This transformation first, then next.
    CAffineTransform Then(const CAffineTransform& next) const;

    friend bool operator==(const CAffineTransform&, const CAffineTransform&) = default;
};

// True when the three points lie exactly on one line (in single precision).
bool OnOneLine(const std::array<point_t, 3>& p);
