#include "edit/Tracer.h"

#include <algorithm>
#include <cmath>

#include "model/CRasterImage.h"

namespace {

constexpr int kMaxSteps = 1000;
constexpr int kStep = 3;       // pixels between samples and between traced points
constexpr int kHalfWindow = 2;  // brightness is summed over 5 by 5 pixels

// R + G + B summed over the window around (c, r). The window is clamped to the picture,
// so samples at its edges repeat the edge pixels rather than reading past them.
int Brightness(const CImageBuffer& picture, int c, int r) {
    int sum = 0;
    for (int dy = -kHalfWindow; dy <= kHalfWindow; ++dy) {
        const uint8_t* row = picture.Row(std::clamp(r + dy, 0, picture.height - 1));
        for (int dx = -kHalfWindow; dx <= kHalfWindow; ++dx) {
            const uint8_t* pixel = row + 3 * std::clamp(c + dx, 0, picture.width - 1);
            sum += pixel[0] + pixel[1] + pixel[2];
        }
    }
    return sum;
}

}  // namespace

std::vector<point_t> TraceLine(const CImageBuffer& picture, const rect_t& rect, int column, int row) {
    std::vector<point_t> points;
    const int width = picture.width;
    const int height = picture.height;
    const double spanX = rect.x1 > rect.x0 ? static_cast<double>(rect.x1) - rect.x0 : 0.0;
    const double spanY = rect.y1 > rect.y0 ? static_cast<double>(rect.y1) - rect.y0 : 0.0;

    double x = column;
    double y = row;
    for (int step = 0; step < kMaxSteps; ++step) {
        // The west and north edges end the trace as the east and south ones do: past
        // them there is no pixel to follow.
        if (x < 0 || y < 0 || x >= width || y >= height) break;
        points.push_back({static_cast<float>(rect.x0 + spanX * x / width),
                          static_cast<float>(rect.y1 - spanY * y / height)});

        const int c = static_cast<int>(x + 0.5);
        const int r = static_cast<int>(y + 0.5);
        const int b0 = Brightness(picture, c, r);
        const double gx = Brightness(picture, c + kStep, r) - b0;
        const double gy = Brightness(picture, c, r + kStep) - b0;
        const double n = std::sqrt(gx * gx + gy * gy);
        if (n == 0) break;
        x += kStep * gy / n;
        y -= kStep * gx / n;
    }
    return points;
}
