#pragma once

#include <string_view>

// Where the status bar's text and progress go. The window installs its own; the
// command-line tool and tests use the headless one or a fake. Called from the load
// thread as well as the window thread: implementations marshal as they need.
class IStatusSink {
public:
    virtual ~IStatusSink() = default;
    virtual void SetStatusText(std::string_view text) = 0;
    virtual void SetProgress(int percent) = 0;
};

// Installs a sink (nullptr restores the silent default); returns the previous one.
IStatusSink* InstallStatusSink(IStatusSink* sink);

void SetStatusText(std::string_view text);
// Clamped to 0..100 before it reaches the sink.
void SetProgress(int percent);
