#include "gui/CMiniMapWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/CSettings.h"

CMiniMapWidget::CMiniMapWidget(CMapView& view, CSettings& settings, SHandlers handlers, QWidget* parent)
    : QFrame(parent),
      m_settings(settings),
      m_handlers(std::move(handlers)),
      m_image(new CMiniMapImage(view, {m_handlers.redraw, m_handlers.giveFocus}, this)),
      m_caption(new QLabel(QStringLiteral("Mini map"), this)),
      m_close(new QToolButton(this)) {
    setWindowTitle(QStringLiteral("Mini map"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setCursor(Qt::ArrowCursor);

    QFont small = m_caption->font();
    small.setPixelSize(10);
    small.setBold(true);
    m_caption->setFont(small);
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_close->setText(QStringLiteral("\u00d7"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setAutoRaise(true);
    m_close->setFixedSize(14, 14);
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QToolButton::clicked, this, [this] { Close(); });

    auto* caption = new QHBoxLayout;
    caption->setContentsMargins(3, 0, 0, 0);
    caption->setSpacing(2);
    caption->addWidget(m_caption, 1);
    caption->addWidget(m_close);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(1);
    column->addLayout(caption);
    column->addWidget(m_image);
    column->setSizeConstraint(QLayout::SetFixedSize);

    move(static_cast<int>(m_settings.Get(kMiniMapX)), static_cast<int>(m_settings.Get(kMiniMapY)));
}

void CMiniMapWidget::SetImage(const QImage& image) {
    m_image->SetImage(image);
    adjustSize();
}

void CMiniMapWidget::RepaintImage() { m_image->update(); }

void CMiniMapWidget::Close() {
    hide();
    m_settings.Set(kShowMiniMap, false);
    m_handlers.closed();
}

void CMiniMapWidget::moveEvent(QMoveEvent* event) {
    QFrame::moveEvent(event);
    m_settings.Set(kMiniMapX, static_cast<uint32_t>(std::max(0, x())));
    m_settings.Set(kMiniMapY, static_cast<uint32_t>(std::max(0, y())));
}

void CMiniMapWidget::mousePressEvent(QMouseEvent* event) {
    m_handlers.giveFocus();
    if (event->button() == Qt::LeftButton) m_grab = event->position().toPoint();
    raise();
}

void CMiniMapWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!m_grab) return;
    // Kept whole inside the view, so that its caption can always be grabbed again.
    const QPoint to = mapToParent(event->position().toPoint() - *m_grab);
    const QSize area = parentWidget()->size();
    move(std::max(0, std::min(to.x(), area.width() - width())), std::max(0, std::min(to.y(), area.height() - height())));
}

void CMiniMapWidget::mouseReleaseEvent(QMouseEvent*) { m_grab.reset(); }
