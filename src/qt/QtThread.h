#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

// Calls made from the load thread into objects of the window thread. On the window
// thread itself the call runs at once.

// Queued: returns at once; calls queued from one thread run in the order they were made.
template <typename F>
void PostToThreadOf(QObject& context, F&& call) {
    if (QThread::currentThread() == context.thread())
        call();
    else
        QMetaObject::invokeMethod(&context, std::forward<F>(call), Qt::QueuedConnection);
}

// What a blocking call waits on: opened once the call has run on the window thread, or
// once its event was thrown away unrun because the window went.
class CCallLatch {
public:
    void Open() {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    void Wait() {
        std::unique_lock lock(m_mutex);
        m_opened.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// Opens the latch when the posted call is destroyed, whether it ran or not.
class CLatchOpener {
public:
    explicit CLatchOpener(std::shared_ptr<CCallLatch> latch) : m_latch(std::move(latch)) {}
    CLatchOpener(CLatchOpener&&) = default;
    CLatchOpener& operator=(CLatchOpener&&) = default;
    CLatchOpener(const CLatchOpener&) = delete;
    CLatchOpener& operator=(const CLatchOpener&) = delete;
    ~CLatchOpener() {
        if (m_latch) m_latch->Open();
    }

private:
    std::shared_ptr<CCallLatch> m_latch;
};

// Blocking: the calling thread waits for the result while the window thread goes on
// serving its events (a question asked here blocks the load thread, not the window).
// A call whose event is thrown away unrun gives the result type's default.
template <typename F>
std::invoke_result_t<F> CallOnThreadOf(QObject& context, F&& call) {
    using Result = std::invoke_result_t<F>;
    if (QThread::currentThread() == context.thread()) return call();
    auto latch = std::make_shared<CCallLatch>();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            &context, [&call, opener = CLatchOpener(latch)] { call(); }, Qt::QueuedConnection);
        latch->Wait();
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            &context, [&call, &result, opener = CLatchOpener(latch)] { result = call(); }, Qt::QueuedConnection);
        latch->Wait();
        return result;
    }
}
