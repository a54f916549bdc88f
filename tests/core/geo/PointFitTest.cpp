#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "geo/PointFit.h"

namespace {

double Affine(const SAffineFit& f, SFitPoint p) { return f.a * p.x + f.b * p.y + f.c; }
double Bilinear(const SBilinearFit& f, SFitPoint p) { return f.a * p.x + f.b * p.y + f.c * p.x * p.y + f.d; }

struct SAffineCase {
    std::string name;
    std::array<SFitPoint, 3> points;
    std::array<double, 3> targets;
    bool solves;
};

}  // namespace

TEST(PointFit, AffineSolvesExceptOnALine) {
    const SAffineCase cases[] = {
        {"general position", {{{0, 0}, {4, 1}, {1, 3}}}, {5, 10, 0}, true},
        {"first two share x", {{{2, 1}, {2, 5}, {7, 3}}}, {1, 9, 4}, true},
        {"first and last share x", {{{2, 1}, {6, 5}, {2, 3}}}, {1, 9, 4}, true},
        {"collinear", {{{0, 0}, {1, 1}, {3, 3}}}, {1, 2, 3}, false},
        {"collinear on one meridian", {{{5, 0}, {5, 1}, {5, 3}}}, {1, 2, 3}, false},
        {"two points equal", {{{1, 2}, {1, 2}, {4, 0}}}, {1, 2, 3}, false},
    };
    for (const SAffineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fit = SolveAffine3(c.points, c.targets);
        ASSERT_EQ(fit.has_value(), c.solves);
        if (!fit) continue;
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(Affine(*fit, c.points[i]), c.targets[i], 1e-5f) << "point " << i;
    }
}

TEST(PointFit, AffineRecoversTheCoefficientsOfAPlane) {
    // t = 2x - 3y + 5, with x1 == x0 so that a comes from the third point.
    const auto fit = SolveAffine3({{{1, 1}, {1, 4}, {3, 2}}}, {4, -5, 5});
    ASSERT_TRUE(fit);
    EXPECT_FLOAT_EQ(fit->a, 2);
    EXPECT_FLOAT_EQ(fit->b, -3);
    EXPECT_FLOAT_EQ(fit->c, 5);
}

TEST(PointFit, AffineFitsACalibrationFromDegreesToPixels) {
    // Three corners of a 4000 x 3000 pixel raster over 0.5 by 0.4 degrees near Moscow.
    const std::array<SFitPoint, 3> corners{{{37.25f, 55.9f}, {37.75f, 55.9f}, {37.25f, 55.5f}}};
    const auto x = SolveAffine3(corners, {0, 4000, 0});
    const auto y = SolveAffine3(corners, {0, 0, 3000});
    ASSERT_TRUE(x && y);
    const SFitPoint middle{37.5, 55.7};
    EXPECT_NEAR(Affine(*x, middle), 2000, 0.5);
    EXPECT_NEAR(Affine(*y, middle), 1500, 0.5);
}

TEST(PointFit, BilinearReproducesFourTargetsExactly) {
    // t = 2x + 3y + 0.5xy + 7 on small integers: every step is exact.
    const std::array<SFitPoint, 4> points{{{0, 0}, {4, 1}, {1, 5}, {6, 7}}};
    std::array<double, 4> targets{};
    for (size_t i = 0; i < 4; ++i) targets[i] = 2 * points[i].x + 3 * points[i].y + 0.5f * points[i].x * points[i].y + 7;
    const auto fit = SolveBilinear4(points, targets);
    ASSERT_TRUE(fit);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Bilinear(*fit, points[i]), targets[i]) << "point " << i;
    EXPECT_EQ(fit->a, 2);
    EXPECT_EQ(fit->b, 3);
    EXPECT_EQ(fit->c, 0.5f);
    EXPECT_EQ(fit->d, 7);
}

TEST(PointFit, BilinearOnARectangleIsTheBilinearInterpolation) {
    // Corners ordered so that x1 differs from x0: the solver needs that.
    const std::array<SFitPoint, 4> corners{{{10, 20}, {12, 20}, {10, 23}, {12, 23}}};
    const std::array<double, 4> values{100, 140, 190, 300};
    const auto fit = SolveBilinear4(corners, values);
    ASSERT_TRUE(fit);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(Bilinear(*fit, corners[i]), values[i], 1e-3f);
    // At the centre the interpolation is the mean of the corners; on an edge, of its two ends.
    EXPECT_NEAR(Bilinear(*fit, {11, 21.5}), (100 + 140 + 190 + 300) / 4.0f, 1e-3f);
    EXPECT_NEAR(Bilinear(*fit, {11, 20.0}), (100 + 140) / 2.0f, 1e-3f);
}

TEST(PointFit, BilinearTakesTheOtherBranchWhenQIsZero) {
    // The first three points on one line make Q zero; b then comes from S.
    const std::array<SFitPoint, 4> points{{{0, 0}, {1, 1}, {2, 2}, {0, 1}}};
    std::array<double, 4> targets{};
    for (size_t i = 0; i < 4; ++i) targets[i] = 1 * points[i].x - 2 * points[i].y + 3 * points[i].x * points[i].y + 4;
    const auto fit = SolveBilinear4(points, targets);
    ASSERT_TRUE(fit);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Bilinear(*fit, points[i]), targets[i]) << "point " << i;
}

TEST(PointFit, BilinearFailsOnSingularInput) {
    const std::array<double, 4> targets{1, 2, 3, 4};
    const struct {
        const char* name;
        std::array<SFitPoint, 4> points;
    } cases[] = {
        // Q and S both zero: a division by zero unless it is caught.
        {"all four on a diagonal", {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}},
        {"all on one meridian", {{{5, 0}, {5, 1}, {5, 2}, {5, 3}}}},
        {"two points equal", {{{0, 0}, {0, 0}, {1, 2}, {3, 1}}}},
        // The elimination divides by x1 - x0: a rectangle listed down its first side fails.
        {"first two share x", {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}}},
    };
    for (const auto& c : cases) EXPECT_FALSE(SolveBilinear4(c.points, targets)) << c.name;
}

TEST(PointFit, BilinearReproducesARealCalibrationToAMillionthOfAPixel) {
    // The corners of a 12000-pixel sheet in degrees near 37 E, 55 N: in single precision the
    // fit missed its own targets by more than a pixel and logged false distortion warnings.
    const std::array<SFitPoint, 4> corners{{{37.123456, 55.876543}, {37.987654, 55.881234}, {37.119876, 55.401234},
                                            {37.991234, 55.398765}}};
    const std::array<double, 4> targets{0, 11999, 0, 11999};
    const auto fit = SolveBilinear4(corners, targets);
    ASSERT_TRUE(fit);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(Bilinear(*fit, corners[i]), targets[i], 1e-6) << "point " << i;
}
