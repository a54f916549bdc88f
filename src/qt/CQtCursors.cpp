#include "qt/CQtCursors.h"

#include <QCursor>
#include <QGuiApplication>

#include "qt/QtThread.h"

CQtCursors::CQtCursors() : m_previous(InstallCursors(this)) {}

CQtCursors::~CQtCursors() {
    InstallCursors(m_previous);
    for (; m_depth > 0; --m_depth) QGuiApplication::restoreOverrideCursor();
}

void CQtCursors::ShowWaitCursor() {
    PostToThreadOf(m_context, [this] {
        ++m_depth;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    });
}

void CQtCursors::RestoreCursor() {
    PostToThreadOf(m_context, [this] {
        if (m_depth == 0) return;
        --m_depth;
        QGuiApplication::restoreOverrideCursor();
    });
}
