#include "cli/CProgressBar.h"

namespace {
constexpr int kBarWidth = 40;
}

CProgressBar::CProgressBar(std::FILE* terminal) : m_terminal(terminal), m_previous(InstallStatusSink(this)) {}

CProgressBar::~CProgressBar() {
    InstallStatusSink(m_previous);
    Erase();
}

void CProgressBar::SetStatusText(std::string_view text) {
    if (text == m_text) return;
    m_text = text;
    // Final states are not worth a line of their own: the log says what happened.
    m_active = !(m_text.empty() || m_text == "Ready" || m_text == "Ready*" || m_text == "Failed." ||
                 m_text == "No file(s)");
    if (m_active)
        Draw();
    else
        Erase();
}

// The readers report after every line; only a changed figure costs a redraw.
void CProgressBar::SetProgress(int percent) {
    if (percent == m_percent) return;
    m_percent = percent;
    Draw();
}

void CProgressBar::Erase() {
    if (!m_shown) return;
    std::fputs("\r\033[K", m_terminal);
    std::fflush(m_terminal);
    m_shown = false;
}

void CProgressBar::Draw() {
    if (!m_active || m_percent < 0) return;
    const int filled = m_percent * kBarWidth / 100;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kBarWidth - filled), '.');
    std::fprintf(m_terminal, "\r%s [%s] %3d%%\033[K", m_text.c_str(), bar.c_str(), m_percent);
    std::fflush(m_terminal);
    m_shown = true;
}
