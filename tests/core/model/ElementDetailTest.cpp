#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "model/CElementDetail.h"
#include "model/CRgnElement.h"

namespace {

std::vector<point_t> Wander(std::size_t n, unsigned seed, double step) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<point_t> points;
    double x = 19, y = 50, heading = 0;
    for (std::size_t i = 0; i < n; ++i) {
        points.push_back({x, y});
        heading += unit(random) - 0.5;
        x += step * std::cos(heading);
        y += step * std::sin(heading);
    }
    return points;
}

double SegmentDistance(const point_t& p, const point_t& a, const point_t& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

TEST(ElementDetail, EveryDroppedPointLiesWithinTheToleranceOfTheKeptLine) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        const std::vector<point_t> points = Wander(3000, seed, 1e-4);
        const auto detail = CElementDetail::Build(points);
        ASSERT_NE(detail, nullptr);
        std::size_t previous = points.size();
        for (const double tolerance : {1e-5, 1e-4, 1e-3, 1e-2, 1e-1}) {
            const std::span<const uint32_t> kept = detail->For(tolerance);
            if (kept.empty()) continue;  // finer than any level: every point is drawn
            EXPECT_EQ(kept.front(), 0u);
            EXPECT_EQ(kept.back(), points.size() - 1);
            EXPECT_LE(kept.size(), previous);
            previous = kept.size();
            for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
                ASSERT_LT(kept[k], kept[k + 1]);
                for (uint32_t i = kept[k] + 1; i < kept[k + 1]; ++i)
                    ASSERT_LE(SegmentDistance(points[i], points[kept[k]], points[kept[k + 1]]), tolerance)
                        << "seed " << seed << " tolerance " << tolerance << " point " << i;
            }
        }
        EXPECT_LE(previous, 10u);  // at a tenth of a degree the wandering line is a few points
    }
}

// Douglas-Peucker at one tolerance, as the textbook gives it: the farthest point (the
// first of equals) splits its range while it lies farther than the tolerance.
void Simplify(const std::vector<point_t>& points, uint32_t a, uint32_t b, double tolerance, std::vector<uint32_t>& kept) {
    if (b - a < 2) return;
    double worst = -1;
    uint32_t at = a + 1;
    for (uint32_t i = a + 1; i < b; ++i) {
        const double d = SegmentDistance(points[i], points[a], points[b]);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (!(worst > tolerance)) return;
    Simplify(points, a, at, tolerance, kept);
    kept.push_back(at);
    Simplify(points, at, b, tolerance, kept);
}

std::vector<uint32_t> Simplified(const std::vector<point_t>& points, double tolerance) {
    std::vector<uint32_t> kept{0};
    Simplify(points, 0, static_cast<uint32_t>(points.size() - 1), tolerance, kept);
    kept.push_back(static_cast<uint32_t>(points.size() - 1));
    return kept;
}

// Every level kept is the selection at its tolerance. The tolerances step by doubling
// from a micro-degree: a level first given for a step of that ladder has that step's
// tolerance. Lines of every length, zigzags like a generated map's polygons, a closed ring
// (its first segment has no length) and lines with runs of repeated points.
TEST(ElementDetail, EachLevelIsTheDouglasPeuckerSelectionAtItsTolerance) {
    std::vector<std::vector<point_t>> lists;
    for (const std::size_t n : {16u, 17u, 64u, 300u, 1000u, 4097u}) lists.push_back(Wander(n, static_cast<unsigned>(n), 1e-4));
    std::mt19937 random(5);
    std::uniform_real_distribution<double> jitter(-0.01, 0.01);
    for (int k = 0; k < 20; ++k) {
        std::vector<point_t> zigzag;
        const std::size_t n = 16 + random() % 600;
        for (std::size_t i = 0; i < n; ++i) zigzag.push_back({14.9 + 1e-4 * static_cast<double>(i) + jitter(random), 51.7 + jitter(random)});
        if (k % 4 == 0) zigzag.push_back(zigzag.front());
        if (k % 4 == 1)
            for (std::size_t i = 0; i + 4 < zigzag.size(); i += 7) zigzag[i + 1] = zigzag[i + 2] = zigzag[i];
        lists.push_back(zigzag);
    }
    for (std::size_t l = 0; l < lists.size(); ++l) {
        const std::vector<point_t>& points = lists[l];
        const auto detail = CElementDetail::Build(points);
        ASSERT_NE(detail, nullptr) << "list " << l;
        std::span<const uint32_t> previous;
        unsigned levels = 0;
        for (double tolerance = 1e-6; tolerance < 1e3; tolerance *= 2) {
            const std::span<const uint32_t> kept = detail->For(tolerance);
            if (kept.data() == previous.data() && kept.size() == previous.size()) continue;
            previous = kept;
            ++levels;
            const std::vector<uint32_t> expected = Simplified(points, tolerance);
            ASSERT_EQ(std::vector<uint32_t>(kept.begin(), kept.end()), expected) << "list " << l << " tolerance " << tolerance;
        }
        EXPECT_GE(levels, 1u) << "list " << l;
    }
}

TEST(ElementDetail, IndicesTakeAtMostAQuarterOfThePointsMemory) {
    for (const double step : {1e-6, 1e-4, 1e-2}) {
        const std::vector<point_t> points = Wander(5000, 9, step);
        const auto detail = CElementDetail::Build(points);
        ASSERT_NE(detail, nullptr);
        EXPECT_LE(detail->Bytes(), points.size() * sizeof(point_t) / 4 + 4096) << "step " << step;
    }
}

TEST(ElementDetail, ShortListsAndStraightLinesNeedNoneOrOneLevel) {
    EXPECT_EQ(CElementDetail::Build(Wander(CElementDetail::kMinPoints - 1, 1, 1e-4)), nullptr);
    std::vector<point_t> straight;
    for (int i = 0; i < 100; ++i) straight.push_back({19 + i * 1e-3, 50});
    const auto detail = CElementDetail::Build(straight);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->For(1e-6).size(), 2u);
}

TEST(ElementDetail, SlotRebuildsAfterForgetAndCopiesStartEmpty) {
    CRgnElement e;
    e.points = Wander(400, 4, 1e-4);
    const CElementDetail* first = e.detail.Get(e.points);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PointCount(), 400u);
    EXPECT_GT(e.detail.Bytes(), 0u);

    const CRgnElement copy = e;
    EXPECT_EQ(copy.detail.Bytes(), 0u);

    // A list of another length is never drawn from the old indices.
    e.points.resize(300);
    EXPECT_EQ(e.detail.Get(e.points)->PointCount(), 300u);
    e.detail.Forget();
    EXPECT_EQ(e.detail.Bytes(), 0u);
}

}  // namespace
