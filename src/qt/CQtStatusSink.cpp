#include "qt/CQtStatusSink.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include "app/CStatusBar.h"
#include "platform/JobFlags.h"

CQtStatusSink::CQtStatusSink(CStatusBar& bar) : m_bar(bar), m_previous(InstallStatusSink(this)) {}

CQtStatusSink::~CQtStatusSink() { InstallStatusSink(m_previous); }

bool CQtStatusSink::OnWindowThread() const { return QThread::currentThread() == m_context.thread(); }

void CQtStatusSink::SetStatusText(std::string_view text) {
    if (OnWindowThread()) {
        // What waits from the load thread happened before this call: shown first, so that
        // the job's last words ("Ready*") still mark the bar that this text then follows.
        Apply();
        m_bar.SetStatusText(text);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_text = std::string(text);
    }
    QueueDelivery();
}

void CQtStatusSink::SetProgress(int percent) {
    if (OnWindowThread()) {
        Apply();
        m_bar.SetProgress(percent);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_percent = percent;
    }
    QueueDelivery();
}

void CQtStatusSink::DropPending() {
    const std::lock_guard lock(m_mutex);
    m_text.reset();
    m_percent.reset();
}

void CQtStatusSink::QueueDelivery() {
    {
        const std::lock_guard lock(m_mutex);
        if (m_queued) return;
        m_queued = true;
    }
    QMetaObject::invokeMethod(&m_context, [this] { Deliver(); }, Qt::QueuedConnection);
}

void CQtStatusSink::Deliver() {
    {
        const std::lock_guard lock(m_mutex);
        m_queued = false;
    }
    // Once the job has ended its last words are shown at once.
    const auto since = std::chrono::steady_clock::now() - m_lastApplied;
    if (BusyFlag() && since < kInterval) {
        if (!m_timerArmed) {
            m_timerArmed = true;
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kInterval - since);
            QTimer::singleShot(wait, &m_context, [this] {
                m_timerArmed = false;
                Apply();
            });
        }
        return;
    }
    Apply();
}

void CQtStatusSink::Apply() {
    std::optional<std::string> text;
    std::optional<int> percent;
    {
        const std::lock_guard lock(m_mutex);
        text.swap(m_text);
        percent.swap(m_percent);
    }
    if (text) m_bar.SetStatusText(*text);
    if (percent) m_bar.SetProgress(*percent);
    m_lastApplied = std::chrono::steady_clock::now();
}
