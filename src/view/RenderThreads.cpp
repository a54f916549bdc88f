#include "view/RenderThreads.h"

#include <algorithm>
#include <system_error>

#include "system/UsableCores.h"

unsigned RenderThreadCount() { return UsableCores(kMaxRenderThreads); }

CRenderThreads::~CRenderThreads() {
    for (std::jthread& t : m_threads) t.request_stop();
    {
        // Under the lock, so that no thread misses the wake between its test and its wait.
        const std::lock_guard hold(m_lock);
    }
    m_wake.notify_all();
}

unsigned CRenderThreads::Reserve(unsigned count) {
    count = std::min(count, kMaxRenderThreads);
    while (m_threads.size() < count) {
        try {
            const auto index = static_cast<unsigned>(m_threads.size());
            m_threads.emplace_back([this, index](const std::stop_token& stop) { Loop(index, stop); });
        } catch (const std::system_error&) {
            break;
        }
    }
    return static_cast<unsigned>(std::min<std::size_t>(count, m_threads.size()));
}

void CRenderThreads::Loop(unsigned index, const std::stop_token& stop) {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(unsigned)>* work = nullptr;
        {
            std::unique_lock hold(m_lock);
            if (!m_wake.wait(hold, stop, [&] { return m_run != seen && index < m_count; })) return;
            seen = m_run;
            work = m_work;
        }
        std::exception_ptr failure;
        try {
            (*work)(index);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard hold(m_lock);
        if (failure && !m_failure) m_failure = failure;
        if (--m_running == 0) m_done.notify_all();
    }
}

void CRenderThreads::Run(unsigned count, const std::function<void(unsigned)>& work,
                         const std::function<void()>& alongside) {
    count = std::min(count, static_cast<unsigned>(m_threads.size()));
    {
        const std::lock_guard hold(m_lock);
        m_work = &work;
        m_count = count;
        m_running = count;
        m_failure = nullptr;
        ++m_run;
    }
    m_wake.notify_all();
    std::exception_ptr failure;
    try {
        if (alongside) alongside();
    } catch (...) {
        failure = std::current_exception();
    }
    std::unique_lock hold(m_lock);
    m_done.wait(hold, [&] { return m_running == 0; });
    m_work = nullptr;
    if (!failure) failure = m_failure;
    hold.unlock();
    if (failure) std::rethrow_exception(failure);
}
