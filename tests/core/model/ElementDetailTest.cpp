#include <gtest/gtest.h>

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
