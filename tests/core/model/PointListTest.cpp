#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/CPointList.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

::testing::AssertionResult SameBits(const CPointList& list, const std::vector<point_t>& expected) {
    if (list.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << list.size() << " instead of " << expected.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        const point_t p = list[i];
        if (!SameBits(p.x, expected[i].x) || !SameBits(p.y, expected[i].y))
            return ::testing::AssertionFailure() << "point " << i << " is (" << p.x << ", " << p.y << ") instead of ("
                                                 << expected[i].x << ", " << expected[i].y << ")";
    }
    return ::testing::AssertionSuccess();
}

struct SValue {
    const char* what;
    double v;
    bool grid;  // kept as an integer of 1e-7 degree
};

// Coordinates as files give them, the edges of the integer range, and values off the grid.
std::vector<SValue> Values() {
    const double onGrid = 19.1234567;
    return {
        {"zero", 0.0, true},
        {"negative zero", -0.0, false},  // the grid has one zero; -0 must not become +0
        {"integer", 19.0, true},
        {"one decimal", 49.5, true},
        {"two decimals", -7.25, true},
        {"three decimals", 151.207, true},
        {"four decimals", -33.8678, true},
        {"five decimals", 52.12345, true},
        {"six decimals", 13.543215, true},
        {"seven decimals", onGrid, true},
        {"north pole", 90.0, true},
        {"south pole", -90.0, true},
        {"antimeridian east", 180.0, true},
        {"antimeridian west", -180.0, true},
        {"largest int32", 214.7483647, true},
        {"smallest int32", -214.7483648, true},
        {"past the largest int32", 214.7483648, false},
        {"past the smallest int32", -214.7483649, false},
        {"a third", 1.0 / 3, false},
        {"nine decimals", 50.123456789, false},
        {"next double above a grid value", std::nextafter(onGrid, 1000.0), false},
        {"next double below a grid value", std::nextafter(onGrid, -1000.0), false},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min(), false},
        {"infinity", std::numeric_limits<double>::infinity(), false},
    };
}

TEST(PointList, EachValueIsOnTheGridOnlyIfItComesBackBitForBit) {
    for (const SValue& c : Values()) {
        SCOPED_TRACE(c.what);
        int32_t k = 0;
        EXPECT_EQ(PointGrid::Encode(c.v, k), c.grid);
        if (c.grid) {
            EXPECT_TRUE(SameBits(static_cast<double>(k) / 1e7, c.v));
        }
        CPointList list;
        list.push_back({c.v, 0.5});
        EXPECT_EQ(list.IsGrid(), c.grid);
        EXPECT_TRUE(SameBits(list, {{c.v, 0.5}}));
    }
    int32_t k = 0;
    EXPECT_FALSE(PointGrid::Encode(std::nan(""), k));
}

TEST(PointList, EveryValueComesBackThroughEachWayOfStoringIt) {
    // Each value in the middle of a list of grid points, so that an off-grid one turns
    // the list into doubles part way, with points before and after it.
    for (const SValue& c : Values()) {
        SCOPED_TRACE(c.what);
        const point_t p{c.v, -c.v};
        std::vector<point_t> expected;
        for (int i = 0; i < 6; ++i) expected.push_back({19.5 + i * 0.0000001, 49.25});
        const auto check = [&](const CPointList& list, const char* how) {
            SCOPED_TRACE(how);
            EXPECT_TRUE(SameBits(list, expected));
            std::vector<point_t> walked;
            list.ForEach([&walked](const point_t& q) { walked.push_back(q); });
            EXPECT_TRUE(SameBits(CPointList(walked), expected)) << "ForEach";
            EXPECT_TRUE(list == expected);
        };

        CPointList pushed;
        for (int i = 0; i < 3; ++i) pushed.push_back(expected[i]);
        pushed.push_back(p);
        for (int i = 3; i < 6; ++i) pushed.push_back(expected[i]);
        expected.insert(expected.begin() + 3, p);
        check(pushed, "push_back, growing past the place");

        CPointList inserted(expected.begin(), expected.begin() + 3);
        for (size_t i = 4; i < expected.size(); ++i) inserted.push_back(expected[i]);
        inserted.insert(inserted.begin() + 3, p);
        check(inserted, "insert");

        CPointList set(expected);
        set.Set(3, {0, 0});
        set.Set(3, p);
        check(set, "Set");

        const CPointList copied = pushed;
        check(copied, "copy");
        CPointList assigned{{1, 1}};
        assigned = pushed;
        check(assigned, "copy assignment");
        CPointList moved = std::move(assigned);
        check(moved, "move");
        moved.shrink_to_fit();
        check(moved, "shrink_to_fit");

        // A point in place: one or two, so the switch happens without the heap.
        CPointList small;
        small.push_back({19.5, 49.25});
        small.Set(0, p);
        EXPECT_TRUE(SameBits(small, {p}));
        small.push_back({19.5, 49.25});
        EXPECT_TRUE(SameBits(small, {p, {19.5, 49.25}}));
        const CPointList smallCopy = small;
        EXPECT_TRUE(SameBits(smallCopy, {p, {19.5, 49.25}}));
    }
}

TEST(PointList, EditsKeepPointsInBothEncodings) {
    // Inserting, erasing and resizing, checked against a vector doing the same, while
    // the list holds grid points and after a third has turned it into doubles.
    for (const double off : {0.0, 1.0 / 3}) {
        SCOPED_TRACE(off);
        std::vector<point_t> expected{{1, 1}, {2, 2}, {3, 3 + off}, {4, 4}, {5, 5}};
        CPointList list(expected);
        EXPECT_EQ(list.IsGrid(), off == 0);
        list.erase(list.begin() + 1, list.begin() + 3);
        expected.erase(expected.begin() + 1, expected.begin() + 3);
        EXPECT_TRUE(SameBits(list, expected)) << "erase";
        list.insert(list.begin(), list[2]);  // a point of the list itself
        expected.insert(expected.begin(), point_t(expected[2]));
        EXPECT_TRUE(SameBits(list, expected)) << "insert of its own point";
        list.assign(list.begin() + 1, list.end());
        expected.assign(expected.begin() + 1, expected.end());
        EXPECT_TRUE(SameBits(list, expected)) << "assign from itself";
        list.resize(5);
        expected.resize(5);
        EXPECT_TRUE(SameBits(list, expected)) << "resize with zeros";
        list.pop_back();
        expected.pop_back();
        EXPECT_TRUE(SameBits(list, expected)) << "pop_back";
        EXPECT_TRUE(SameBits(list.front().x, expected.front().x));
        EXPECT_TRUE(SameBits(list.back().y, expected.back().y));
    }
}

TEST(PointList, NearValuesAreWithinAnUlpAndViewsReadEveryKindOfList) {
    const CPointList list{{19.1234567, -49.7654321}, {180, -90}, {-0.0000001, 0.0000001}};
    ASSERT_TRUE(list.IsGrid());
    size_t i = 0;
    list.ForEachNear([&](const point_t& p) {
        const point_t exact = list[i++];
        EXPECT_LE(std::fabs(p.x - exact.x), std::fabs(exact.x) * 2e-16);
        EXPECT_LE(std::fabs(p.y - exact.y), std::fabs(exact.y) * 2e-16);
    });
    EXPECT_EQ(i, list.size());

    const std::vector<point_t> vector(list.begin(), list.end());
    for (const CPointView view : {CPointView(list), CPointView(vector), CPointView(std::span<const point_t>(vector))}) {
        ASSERT_EQ(view.size(), 3u);
        EXPECT_TRUE(SameBits(CPointList(view.begin(), view.end()), vector));
        std::vector<point_t> walked;
        view.ForEach([&walked](const point_t& p) { walked.push_back(p); });
        EXPECT_TRUE(SameBits(CPointList(walked), vector));
    }
}

}  // namespace
