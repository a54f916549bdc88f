#include "gui/CMiniMapImage.h"

#include <QMouseEvent>
#include <QPainter>

#include "model/MapLock.h"
#include "view/CMapView.h"

namespace {

// A one-pixel frame just inside the box, right and bottom excluded.
void Frame(QPainter& painter, const SScreenRect& box) {
    if (box.Width() <= 0 || box.Height() <= 0) return;
    painter.drawRect(QRect(box.left, box.top, box.Width() - 1, box.Height() - 1));
}

}  // namespace

CMiniMapImage::CMiniMapImage(CMapView& view, SHandlers handlers, QWidget* parent)
    : QWidget(parent), m_view(view), m_handlers(std::move(handlers)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    setFixedSize(1, 1);
}

void CMiniMapImage::SetImage(const QImage& image) {
    m_image = image;
    setFixedSize(image.isNull() ? QSize(1, 1) : image.deviceIndependentSize().toSize());
    update();
}

void CMiniMapImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    Frame(painter, {0, 0, width(), height()});
    if (m_image.isNull()) return;
    painter.drawImage(0, 0, m_image);
    std::optional<SScreenRect> visible;
    {
        const CMapLockGuard lock(MapLock());
        visible = MiniMapVisibleFrame(m_view, Size());
    }
    if (visible) Frame(painter, *visible);
}

void CMiniMapImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) m_handlers.giveFocus();
}

void CMiniMapImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_image.isNull()) return;
    const QPoint p = event->position().toPoint();
    bool changed = false;
    {
        const CMapLockGuard lock(MapLock());
        changed = CentreViewOnMiniMap(m_view, Size(), p.x(), p.y());
    }
    if (changed) m_handlers.redraw();
}
