#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// At most this many threads draw one picture.
constexpr unsigned kMaxRenderThreads = 8;

// The threads a render pass may use: the cores the process may run on, at most
// kMaxRenderThreads.
unsigned RenderThreadCount();

// Threads kept by one renderer from pass to pass, so that what the platform keeps per
// thread (Qt's glyph caches, its paint engines' buffers) stays warm and starting a pass
// costs no thread creation. Idle threads wait; the threads end with the object.
class CRenderThreads {
public:
    CRenderThreads() = default;
    ~CRenderThreads();
    CRenderThreads(const CRenderThreads&) = delete;
    CRenderThreads& operator=(const CRenderThreads&) = delete;

    // Starts threads until there are count; returns how many there are (fewer when the
    // system would start no more).
    unsigned Reserve(unsigned count);

    // Runs work(0) .. work(count - 1) at the same time on the kept threads (count at most
    // Reserve's result) and meanwhile alongside() on the calling thread; returns when all
    // have ended. The first exception thrown by any of them is thrown again here.
    void Run(unsigned count, const std::function<void(unsigned)>& work, const std::function<void()>& alongside);

private:
    void Loop(unsigned index, const std::stop_token& stop);

    std::mutex m_lock;
    std::condition_variable_any m_wake;
    std::condition_variable m_done;
    const std::function<void(unsigned)>* m_work = nullptr;
    unsigned m_count = 0;     // threads taking part in the current run
    uint64_t m_run = 0;       // the current run's number
    unsigned m_running = 0;   // threads of the current run still working
    std::exception_ptr m_failure;
    std::vector<std::jthread> m_threads;  // last member: joined before the rest goes
};
