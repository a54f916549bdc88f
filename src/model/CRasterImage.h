#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Geometry.h"

// A 24-bit picture, rows top-down, 3 bytes per pixel in the order blue, green, red,
// each row padded to a multiple of 4 bytes (the layout of a bottom-up-free DIB).
struct CImageBuffer {
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes per row
    std::vector<uint8_t> bgr;

    CImageBuffer() = default;
    CImageBuffer(int w, int h) : width(w), height(h), stride(((w * 3) + 3) & ~3), bgr(static_cast<size_t>(stride) * h, 0xff) {}
    uint8_t* Row(int y) { return bgr.data() + static_cast<size_t>(y) * stride; }
    const uint8_t* Row(int y) const { return bgr.data() + static_cast<size_t>(y) * stride; }
};

// A calibrated raster map placed north-up on the longitude/latitude grid.
struct CRasterImage {
    rect_t rect;  // west, south, east, north
    std::shared_ptr<const CImageBuffer> picture;  // full size
    std::shared_ptr<const CImageBuffer> half;     // width / 2 by height / 2
    std::string path;
    bool removed = false;
    bool unavailable = false;

    int Width() const { return picture ? picture->width : 0; }
    int Height() const { return picture ? picture->height : 0; }
    int HalfWidth() const { return half ? half->width : 0; }
    int HalfHeight() const { return half ? half->height : 0; }
};
