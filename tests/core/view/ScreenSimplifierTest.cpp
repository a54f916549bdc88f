#include <gtest/gtest.h>

#include <vector>

#include "view/CScreenSimplifier.h"

namespace {

std::vector<SScreenPoint> Simplified(std::vector<SScreenPoint> points) {
    CScreenSimplifier simplifier;
    points.resize(simplifier.Simplify(points));
    return points;
}

TEST(ScreenSimplifierTest, KeepsWhatAPixelCanShow) {
    struct SCase {
        const char* name;
        std::vector<SScreenPoint> in, out;
    };
    const SCase cases[] = {
        {"straight run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {10, 0}}, {{0, 0}, {10, 0}}},
        {"corner", {{0, 0}, {5, 0}, {5, 5}}, {{0, 0}, {5, 0}, {5, 5}}},
        {"one pixel off a long line", {{0, 0}, {50, 1}, {100, 0}}, {{0, 0}, {50, 1}, {100, 0}}},
        {"staircase of a diagonal", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}},
        // (10, 0) is half a pixel off the chord and stays; then the rest lie within a third.
        {"shallow staircase", {{0, 0}, {10, 0}, {20, 1}, {30, 1}, {40, 2}}, {{0, 0}, {10, 0}, {40, 2}}},
        {"a fifth of a pixel off", {{0, 0}, {20, 0}, {100, 1}}, {{0, 0}, {100, 1}}},
        {"ring back to its start", {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"two points", {{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}},
    };
    for (const SCase& c : cases) EXPECT_EQ(Simplified(c.in), c.out) << c.name;
}

TEST(ScreenSimplifierTest, ReusedBuffersServeLongerLines) {
    CScreenSimplifier simplifier;
    std::vector<SScreenPoint> shortLine{{0, 0}, {1, 0}, {2, 0}};
    EXPECT_EQ(simplifier.Simplify(shortLine), 2u);
    std::vector<SScreenPoint> zigzag;
    for (int i = 0; i < 1000; ++i) zigzag.push_back({i, (i % 2) * 3});
    EXPECT_EQ(simplifier.Simplify(zigzag), 1000u);
}

}  // namespace
