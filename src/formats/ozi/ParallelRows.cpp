#include "formats/ozi/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Enough to make the transform of a large scan short without taking the whole machine.
constexpr unsigned kMaxThreads = 8;

}  // namespace

bool ForEachRowBlock(int rows, int blockRows, const std::function<bool(int first, int end)>& work,
                     const std::function<void(int done)>& progress) {
    const int blocks = (rows + blockRows - 1) / blockRows;
    const unsigned threads = std::clamp(std::min(std::thread::hardware_concurrency(), kMaxThreads), 1u,
                                        static_cast<unsigned>(std::max(blocks, 1)));

    std::atomic<int> nextBlock{0};
    std::atomic<bool> stopped{false};
    std::mutex mutex;
    std::condition_variable changed;
    int done = 0;
    int running = static_cast<int>(threads);

    const auto worker = [&] {
        for (;;) {
            const int block = nextBlock.fetch_add(1);
            if (block >= blocks || stopped) break;
            const int first = block * blockRows;
            const int end = std::min(first + blockRows, rows);
            const bool goOn = work(first, end);
            const std::lock_guard lock(mutex);
            if (!goOn) stopped = true;
            done += end - first;
            changed.notify_one();
            if (!goOn) break;
        }
        const std::lock_guard lock(mutex);
        --running;
        changed.notify_one();
    };

    std::vector<std::jthread> pool;
    pool.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker);

    std::unique_lock lock(mutex);
    int reported = 0;
    // Until every thread has ended and every finished row has been reported: the threads
    // may all be through before this thread first looks.
    for (;;) {
        changed.wait(lock, [&] { return done != reported || running == 0; });
        if (done != reported) {
            reported = done;
            if (stopped) continue;  // no more progress once stopped
            lock.unlock();
            progress(reported);
            lock.lock();
        } else if (running == 0) {
            break;
        }
    }
    return !stopped;
}
