#pragma once

#include <algorithm>

// A map coordinate in degrees: longitude first, then latitude. Double, so that every
// coordinate a Polish file gives (7 decimals, over 180 degrees) survives a save.
struct point_t {
    double x = 0;
    double y = 0;
    friend bool operator==(const point_t&, const point_t&) = default;
};

// Smallest and largest longitude (x0, x1) and latitude (y0, y1). The empty
// rectangle is inverted so that the first point or rectangle added replaces it.
struct rect_t {
    double x0 = 200;
    double y0 = 200;
    double x1 = -200;
    double y1 = -200;

    static constexpr rect_t Empty() { return {}; }
    bool IsEmpty() const { return x0 > x1 || y0 > y1; }

    void Extend(const point_t& p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    void Extend(const rect_t& r) {
        x0 = std::min(x0, r.x0);
        y0 = std::min(y0, r.y0);
        x1 = std::max(x1, r.x1);
        y1 = std::max(y1, r.y1);
    }
    friend bool operator==(const rect_t&, const rect_t&) = default;
};
