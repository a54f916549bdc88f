#include "qt/CQtStatusSink.h"

#include <string>

#include "app/CStatusBar.h"
#include "qt/QtThread.h"

CQtStatusSink::CQtStatusSink(CStatusBar& bar) : m_bar(bar), m_previous(InstallStatusSink(this)) {}

CQtStatusSink::~CQtStatusSink() { InstallStatusSink(m_previous); }

void CQtStatusSink::SetStatusText(std::string_view text) {
    PostToThreadOf(m_context, [this, copy = std::string(text)] { m_bar.SetStatusText(copy); });
}

void CQtStatusSink::SetProgress(int percent) {
    PostToThreadOf(m_context, [this, percent] { m_bar.SetProgress(percent); });
}
