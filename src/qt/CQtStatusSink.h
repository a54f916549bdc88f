#pragma once

#include <QObject>

#include "platform/IStatusSink.h"

class CStatusBar;

// Status text and progress from any thread, shown by the window thread's status bar:
// calls from the load thread are queued, in order; calls on the window thread run at
// once. Installed for its lifetime; made on the window thread.
class CQtStatusSink final : public IStatusSink {
public:
    explicit CQtStatusSink(CStatusBar& bar);
    ~CQtStatusSink() override;
    CQtStatusSink(const CQtStatusSink&) = delete;
    CQtStatusSink& operator=(const CQtStatusSink&) = delete;

    void SetStatusText(std::string_view text) override;
    void SetProgress(int percent) override;

private:
    CStatusBar& m_bar;
    QObject m_context;  // lives on the window thread; queued calls die with it
    IStatusSink* m_previous;
};
