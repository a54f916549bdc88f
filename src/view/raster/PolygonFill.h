#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/ICanvas.h"
#include "view/raster/SPixelTarget.h"

// What a fill lays on each pixel: one colour, or a tile repeated from an origin whose
// pixels are opaque (written) or clear (left as they are).
struct SFillPaint {
    uint32_t color = 0;
    const uint32_t* tile = nullptr;  // none: the colour
    int tileWidth = 0;
    int tileHeight = 0;
    std::ptrdiff_t tileStride = 0;  // pixels
    int originX = 0;
    int originY = 0;
};

// An aliased odd-even polygon fill: the pixels whose centres lie inside, as the painting
// system of the platform gives them for the whole picture (its edges stepped from row to
// row in 16.16 fixed point from the first row of the picture each reaches), cut to the
// target's clip. The points must lie within kFillLimit of the picture's origin, where
// that arithmetic cannot overflow.
class CPolygonFiller {
public:
    static constexpr int kFillLimit = 16383;
    void Fill(const SPixelTarget& target, std::span<const SScreenPoint> points, const SFillPaint& paint);

private:
    struct SEdge {
        int64_t x;      // 16.16, at row first
        int64_t step;   // per row
        int first, last;  // rows, both included
    };
    void SortByFirstRow(int first, int last);

    std::vector<SEdge> m_edges;
    std::vector<SEdge> m_active;  // by crossing
    std::vector<SEdge> m_sorted;
    std::vector<std::size_t> m_starts;  // of each row's edges in the sorted order
    std::vector<int> m_crossings;
};
