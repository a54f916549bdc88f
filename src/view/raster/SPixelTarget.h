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
        Fill(pixels + y * stride, left, right, color);
    }
    // Pixels left to right of a row, both included and within the clip. A span of up to
    // eight pixels (a wide line at small scales) is written without a loop whose end the
    // processor would guess wrong on every row: a few of its pixels are written twice.
    static void Fill(uint32_t* row, int left, int right, uint32_t color) {
        const int last = right - left;
        uint32_t* const from = row + left;
        if (last < 4) {
            from[0] = color;
            from[std::min(1, last)] = color;
            from[std::min(2, last)] = color;
            from[last] = color;
            return;
        }
        if (last < 8) {
            for (int i = 0; i < 4; ++i) from[i] = color;
            for (int i = last - 3; i <= last; ++i) from[i] = color;
            return;
        }
        std::fill(row + left, row + right + 1, color);
    }
    void Pixel(int x, int y, uint32_t color) const {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) pixels[y * stride + x] = color;
    }
};
