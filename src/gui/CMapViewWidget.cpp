#include "gui/CMapViewWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/CSettings.h"
#include "app/CStatusBar.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "platform/ICursors.h"
#include "platform/JobFlags.h"
#include "qt/CQtCanvas.h"
#include "view/CMapView.h"
#include "view/Overlays.h"

CMapViewWidget::CMapViewWidget(const CMap& map, CMapView& view, CQtStyles& styles, CSettings& settings,
                               CStatusBar& status, QWidget* parent)
    : QWidget(parent),
      m_map(map),
      m_view(view),
      m_styles(styles),
      m_settings(settings),
      m_status(status),
      m_renderer(map, view, StopRequestFlag()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(100, 100);
    setFocusPolicy(Qt::NoFocus);
}

void CMapViewWidget::Redraw() {
    if (m_buffer.size() != size()) m_buffer = QImage(size(), QImage::Format_RGB32);
    {
        const CWaitCursor wait;
        CQtCanvas canvas(m_buffer, m_styles);
        m_renderer.Render(canvas, {m_settings.Get(kShowLabels), m_settings.Get(kTransparentPolygons)});
    }
    repaint();
}

void CMapViewWidget::paintEvent(QPaintEvent*) {
    if (m_buffer.size() != size()) {
        QPainter(this).fillRect(rect(), Qt::white);
        return;
    }
    CQtCanvas canvas(*this, m_styles);
    canvas.Painter().drawImage(0, 0, m_buffer);
    const CMapLockGuard lock(MapLock());
    if (m_settings.Get(kShowRuler)) DrawRuler(canvas, m_view, 20, height() - 40);
    if (m_settings.Get(kShowGrid)) DrawGrid(canvas, m_view, {0, 0, width(), height()});
}

void CMapViewWidget::resizeEvent(QResizeEvent*) {
    {
        const CMapLockGuard lock(MapLock());
        m_view.SetClientSize(width(), height());
    }
    Redraw();
}

void CMapViewWidget::mouseMoveEvent(QMouseEvent* event) {
    point_t position;
    {
        const CMapLockGuard lock(MapLock());
        if (m_map.bounds.IsEmpty()) return;
        position = m_view.ToMap(static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
    }
    m_status.ShowCursorPosition(position.x, position.y);
}
