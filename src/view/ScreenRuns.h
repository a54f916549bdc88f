#pragma once

#include <cstddef>
#include <span>

#include "platform/ICanvas.h"

// Drops the points of every run of three or more that lie on one side of a line (side()
// gives -1 or 1 for the two sides beyond it, 0 between): the run's ends stay, joined by
// a straight line on the same side. Works in place; the first and last points stay.
template <class FSide>
std::size_t JoinRunsBeyond(std::span<SScreenPoint> points, FSide side) {
    const std::size_t n = points.size();
    if (n < 3) return n;
    std::size_t kept = 1;
    SScreenPoint before = points[0];
    int sideBefore = side(before);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const SScreenPoint p = points[i];
        const int s = side(p);
        const bool inside = s != 0 && sideBefore == s && side(points[i + 1]) == s;
        before = p;
        sideBefore = s;
        if (!inside) points[kept++] = p;
    }
    points[kept++] = points[n - 1];
    return kept;
}

// JoinRunsBeyond for the rows above and below a picture of width x height and the columns
// beside it, each widened by margin pixels.
inline std::size_t JoinRunsBesidePicture(std::span<SScreenPoint> points, int width, int height, int margin) {
    std::size_t n = JoinRunsBeyond(points, [&](const SScreenPoint& p) {
        return p.y < -margin ? -1 : p.y >= height + margin ? 1 : 0;
    });
    return JoinRunsBeyond(points.first(n), [&](const SScreenPoint& p) {
        return p.x < -margin ? -1 : p.x >= width + margin ? 1 : 0;
    });
}
