#pragma once

#include <QObject>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "platform/IStatusSink.h"

class CStatusBar;

// Status text and progress from any thread, shown by the window thread's status bar.
// Calls on the window thread run at once. Calls from the load thread are coalesced: the
// latest text and percent wait in one slot each, at most one delivery is queued at a
// time, and while a job runs deliveries come at most every kInterval, so that a load
// that reports thousands of steps cannot flood the window's event queue (which would
// freeze it, Escape included, while the queue drains). Installed for its lifetime;
// made on the window thread.
class CQtStatusSink final : public IStatusSink {
public:
    static constexpr std::chrono::milliseconds kInterval{200};

    explicit CQtStatusSink(CStatusBar& bar);
    ~CQtStatusSink() override;
    CQtStatusSink(const CQtStatusSink&) = delete;
    CQtStatusSink& operator=(const CQtStatusSink&) = delete;

    void SetStatusText(std::string_view text) override;
    void SetProgress(int percent) override;
    // Forgets what waits to be shown, for a status bar cleared on the window thread.
    void DropPending();

private:
    bool OnWindowThread() const;
    void QueueDelivery();
    void Deliver();
    void Apply();

    CStatusBar& m_bar;
    QObject m_context;  // lives on the window thread; queued calls and timers die with it
    IStatusSink* m_previous;

    std::mutex m_mutex;  // guards the slots and m_queued
    std::optional<std::string> m_text;
    std::optional<int> m_percent;
    bool m_queued = false;

    // Window thread only.
    bool m_timerArmed = false;
    std::chrono::steady_clock::time_point m_lastApplied{};
};
