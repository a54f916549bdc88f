#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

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

// Blocking: the calling thread waits for the result while the window thread goes on
// serving its events (a question asked here blocks the load thread, not the window).
template <typename F>
std::invoke_result_t<F> CallOnThreadOf(QObject& context, F&& call) {
    using Result = std::invoke_result_t<F>;
    if (QThread::currentThread() == context.thread()) return call();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(&context, std::forward<F>(call), Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(&context, std::forward<F>(call), Qt::BlockingQueuedConnection, &result);
        return result;
    }
}
