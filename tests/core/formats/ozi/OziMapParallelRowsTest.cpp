#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "formats/ozi/ParallelRows.h"

TEST(OziMapParallelRows, EveryRowIsDoneOnceAndEveryFinishedRowReported) {
    // Work that takes no time: the threads are often through before the caller waits.
    for (int round = 0; round < 200; ++round) {
        std::vector<std::atomic<int>> visits(37);
        std::vector<int> reports;
        const bool finished = ForEachRowBlock(
            37, 4,
            [&](int first, int end) {
                for (int r = first; r < end; ++r) ++visits[r];
                return true;
            },
            [&](int done) { reports.push_back(done); });
        ASSERT_TRUE(finished);
        ASSERT_TRUE(std::all_of(visits.begin(), visits.end(), [](const auto& v) { return v == 1; }));
        ASSERT_FALSE(reports.empty());
        ASSERT_EQ(reports.back(), 37) << "round " << round;
        ASSERT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    }
}

TEST(OziMapParallelRows, AStopEndsEveryThreadAndTheReports) {
    std::mutex mutex;
    std::vector<int> started;
    std::vector<int> reports;
    const bool finished = ForEachRowBlock(
        1000, 10,
        [&](int first, int) {
            const std::lock_guard lock(mutex);
            started.push_back(first);
            return first < 50;
        },
        [&](int done) { reports.push_back(done); });
    EXPECT_FALSE(finished);
    // Each thread stops at its next block once one has said stop.
    EXPECT_LT(started.size(), 30u);
    for (const int done : reports) EXPECT_LE(done, static_cast<int>(started.size()) * 10);
}

TEST(OziMapParallelRows, NoRowsNeedNoWork) {
    int calls = 0;
    EXPECT_TRUE(ForEachRowBlock(0, 64, [&](int, int) { return ++calls, true; }, [&](int) { ++calls; }));
    EXPECT_EQ(calls, 0);
}
