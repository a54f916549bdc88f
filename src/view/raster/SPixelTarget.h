#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/ICanvas.h"

// The 32-bit pixels of a picture (0xffrrggbb for an opaque colour), of which only those in
// clip may change. Lines are placed by the whole picture's edges, never by the clip, so
// that targets of several clips on one picture draw exactly what one target of it draws.
struct SPixelTarget {
    uint32_t* pixels = nullptr;
    std::ptrdiff_t stride = 0;  // pixels from one row to the next
    int width = 0;              // of the picture
    int height = 0;
    SScreenRect clip;  // within the picture

    static uint32_t Opaque(rgb_t c) { return 0xff000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

    // Pixels left to right (both included) of row y, cut to the clip.
    void Span(int y, int left, int right, uint32_t color) const {
        if (y < clip.top || y >= clip.bottom) return;
        left = std::max(left, clip.left);
        right = std::min(right, clip.right - 1);
        if (left > right) return;
        std::fill(pixels + y * stride + left, pixels + y * stride + right + 1, color);
    }
    void Pixel(int x, int y, uint32_t color) const {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) pixels[y * stride + x] = color;
    }
};
