#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/ICanvas.h"

// Drops the points of a screen line that lie within a fraction of a pixel of the line
// through their neighbours (Douglas-Peucker), in place. At full extent a dense map has
// many points per pixel; without them the platform's stroker has far less to join,
// and the picture moves by less than a pixel. Its buffers are reused between lines.
class CScreenSimplifier {
public:
    // Returns the number of points kept at the front of points; first and last stay.
    std::size_t Simplify(std::span<SScreenPoint> points);

    // Largest distance in pixels that a dropped point may have from the kept line.
    static constexpr double kTolerance = 0.4;

private:
    std::vector<std::pair<uint32_t, uint32_t>> m_stack;
    std::vector<uint8_t> m_keep;
};
