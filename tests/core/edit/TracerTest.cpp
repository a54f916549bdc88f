#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "edit/Tracer.h"
#include "model/CRasterImage.h"

namespace {

CImageBuffer Picture(int w, int h, const std::function<uint8_t(int, int)>& grey) {
    CImageBuffer picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = picture.Row(y) + 3 * x;
            p[0] = p[1] = p[2] = grey(x, y);
        }
    return picture;
}

bool Inside(const rect_t& r, const point_t& p) { return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1; }

}  // namespace

TEST(Tracer, AFlatAreaStopsAfterTheFirstPoint) {
    const CImageBuffer flat = Picture(40, 20, [](int, int) { return 200; });
    const auto points = TraceLine(flat, {10, 50, 14, 52}, 10, 5);
    // Column 10 of 40 across 4 degrees, row 5 of 20 down from the north edge at 52.
    EXPECT_EQ(points, (std::vector<point_t>{{11, 51.5f}}));
}

TEST(Tracer, FollowsADarkLineUntilTheNorthEdge) {
    const CImageBuffer line = Picture(100, 100, [](int x, int) { return (x >= 49 && x <= 51) ? 0 : 255; });
    const auto points = TraceLine(line, {0, 0, 100, 100}, 50, 10);
    // North in steps of 3 pixels: rows 10, 7, 4, 1; row -2 is past the edge.
    ASSERT_EQ(points.size(), 4u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_FLOAT_EQ(points[i].x, 50);
        EXPECT_FLOAT_EQ(points[i].y, 100 - (10 - 3.0f * static_cast<float>(i)));
    }
}

TEST(Tracer, ARingIsFollowedForAtMostAThousandSteps) {
    const CImageBuffer rings = Picture(400, 400, [](int x, int y) {
        return static_cast<uint8_t>(0.8 * std::hypot(x - 200, y - 200));
    });
    const auto points = TraceLine(rings, {0, 0, 1, 1}, 250, 200);
    EXPECT_EQ(points.size(), 1000u);
}

TEST(Tracer, StartsAndStepsNearEveryEdgeStayInsideThePicture) {
    // Noise makes the trace wander in every direction; on tiny pictures the 5 by 5
    // window and the samples 3 pixels away always reach past the edges.
    std::mt19937 random(7);
    for (const auto& size : {std::pair{1, 1}, {2, 2}, {3, 1}, {1, 4}, {7, 5}, {16, 9}}) {
        const int w = size.first;
        const int h = size.second;
        std::vector<uint8_t> grey(static_cast<size_t>(w * h));
        for (uint8_t& g : grey) g = static_cast<uint8_t>(random());
        const CImageBuffer noise = Picture(w, h, [&](int x, int y) { return grey[static_cast<size_t>(y * w + x)]; });
        const rect_t rect{5, 5, 6, 6};
        for (int r = -1; r <= h; ++r)
            for (int c = -1; c <= w; ++c) {
                const auto points = TraceLine(noise, rect, c, r);
                const bool startInside = c >= 0 && r >= 0 && c < w && r < h;
                EXPECT_EQ(points.empty(), !startInside) << w << "x" << h << " at " << c << "," << r;
                for (const point_t& p : points) EXPECT_TRUE(Inside(rect, p));
            }
    }
}

TEST(Tracer, APictureWithoutPixelsGivesNothing) {
    EXPECT_TRUE(TraceLine(CImageBuffer{}, {0, 0, 1, 1}, 0, 0).empty());
}
