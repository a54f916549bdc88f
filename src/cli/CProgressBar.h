#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/IStatusSink.h"

// Shows the status text and the progress of loads and saves as one line on a terminal,
// redrawn in place. Installed for its lifetime; erases its line when it goes.
class CProgressBar final : public IStatusSink {
public:
    explicit CProgressBar(std::FILE* terminal);
    ~CProgressBar() override;
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    void SetStatusText(std::string_view text) override;
    void SetProgress(int percent) override;
    // Removes the bar's line, so that other output starts on a clean line.
    void Erase();

private:
    void Draw();

    std::FILE* m_terminal;
    IStatusSink* m_previous;
    std::string m_text;
    int m_percent = -1;
    bool m_active = false;  // a load or save is under way
    bool m_shown = false;
};
