#pragma once

#include <QObject>

#include "platform/ICursors.h"

// The wait cursor as the application's override cursor, set on the window thread
// whichever thread asks. Installed for its lifetime; made on the window thread.
class CQtCursors final : public ICursors {
public:
    CQtCursors();
    ~CQtCursors() override;
    CQtCursors(const CQtCursors&) = delete;
    CQtCursors& operator=(const CQtCursors&) = delete;

    void ShowWaitCursor() override;
    void RestoreCursor() override;
    // How many wait cursors are shown (window thread).
    int WaitDepth() const { return m_depth; }

private:
    QObject m_context;
    int m_depth = 0;  // window thread only
    ICursors* m_previous;
};
