#include "gui/CMapViewWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <QNativeGestureEvent>

#include <algorithm>
#include <cmath>

#include "app/CSettings.h"
#include "app/CStatusBar.h"
#include "edit/CSelection.h"
#include "edit/DrawSelection.h"
#include "gui/CMapTooltip.h"
#include "gui/CMiniMapWidget.h"
#include "gui/tools/CToolPopupMenu.h"
#include "model/CMap.h"
#include "model/CRasterImage.h"
#include "model/Labels.h"
#include "model/MapLock.h"
#include "platform/ICursors.h"
#include "platform/JobFlags.h"
#include "qt/CQtCanvas.h"
#include "qt/CQtCanvasBands.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"
#include "view/MiniMapGeometry.h"
#include "view/Overlays.h"
#include "view/RenderThreads.h"
#include "view/ScaleList.h"
#include "view/ViewStateRecord.h"

namespace {

SMouseKeys KeysOf(const QInputEvent& event) {
    return {event.modifiers().testFlag(Qt::ShiftModifier), event.modifiers().testFlag(Qt::ControlModifier),
            event.modifiers().testFlag(Qt::AltModifier)};
}

QPoint PositionOf(const QMouseEvent& event) { return event.position().toPoint(); }

std::optional<EScrollCode> CodeOfAction(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return EScrollCode::LineBack;
        case QAbstractSlider::SliderSingleStepAdd: return EScrollCode::LineForward;
        case QAbstractSlider::SliderPageStepSub: return EScrollCode::PageBack;
        case QAbstractSlider::SliderPageStepAdd: return EScrollCode::PageForward;
        case QAbstractSlider::SliderToMinimum: return EScrollCode::First;
        case QAbstractSlider::SliderToMaximum: return EScrollCode::Last;
        case QAbstractSlider::SliderMove: return EScrollCode::ThumbTrack;
        default: return std::nullopt;
    }
}

}  // namespace

CMapViewWidget::CMapViewWidget(const SParts& parts, SHandlers handlers, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_map(parts.map),
      m_view(parts.view),
      m_selection(parts.selection),
      m_styles(parts.styles),
      m_settings(parts.settings),
      m_status(parts.status),
      m_handlers(std::move(handlers)),
      m_renderer(parts.map, parts.view, StopRequestFlag()),
      m_hits(parts.map, parts.history),
      m_scroller(parts.view),
      m_tools({parts.map, parts.view, parts.selection, parts.history, m_hits, *this, parts.settings}),
      m_tooltip(new CMapTooltip(this)),
      m_miniMap(nullptr) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(100, 100);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    viewport()->setFocusPolicy(Qt::NoFocus);
    viewport()->installEventFilter(this);

    // Both bars always there, disabled while the map fits, as the view's range says.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (const EScrollBar which : {EScrollBar::Horizontal, EScrollBar::Vertical}) {
        QScrollBar* bar = Bar(which);
        bar->setRange(0, 0);
        bar->setEnabled(false);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setContextMenuPolicy(Qt::NoContextMenu);
        bar->installEventFilter(this);
        connect(bar, &QScrollBar::actionTriggered, this, [this, which](int action) { OnBarAction(which, action); });
    }

    m_tooltipTimer.setSingleShot(true);
    m_tooltipTimer.setInterval(kTooltipDelayMs);
    connect(&m_tooltipTimer, &QTimer::timeout, this, [this] { ShowTooltip(); });
    m_resizeTimer.setSingleShot(true);
    m_resizeTimer.setInterval(kResizeDelayMs);
    connect(&m_resizeTimer, &QTimer::timeout, this, [this] { OnResizeTimer(); });

    CMiniMapWidget::SHandlers miniMap;
    miniMap.redraw = [this] { Redraw(); };
    miniMap.giveFocus = [this] { m_handlers.giveFocus(); };
    miniMap.closed = [this] { m_handlers.updateMenus(); };
    m_miniMap = new CMiniMapWidget(m_view, m_settings, std::move(miniMap), viewport());
    UpdateMiniMapVisibility();
    SetCursor(EToolCursor::Arrow);
}

CMapViewWidget::~CMapViewWidget() = default;

QScrollBar* CMapViewWidget::Bar(EScrollBar bar) const {
    return bar == EScrollBar::Horizontal ? horizontalScrollBar() : verticalScrollBar();
}

void CMapViewWidget::Redraw() {
    m_shift = {};
    UpdateScrollBars();
    const QSize size = viewport()->size();
    if (!size.isEmpty()) {
        // Device pixels, so that lines and text are drawn at the screen's resolution.
        if (!BufferFits()) {
            const qreal ratio = viewport()->devicePixelRatioF();
            m_buffer = QImage(static_cast<int>(std::ceil(size.width() * ratio)),
                              static_cast<int>(std::ceil(size.height() * ratio)), QImage::Format_RGB32);
            m_buffer.setDevicePixelRatio(ratio);
            m_bufferSize = size;
        }
        // Hatch brushes paint only their lines (the empty map's cross hatch): white between them.
        m_buffer.fill(Qt::white);
        const CWaitCursor wait;
        CQtCanvas canvas(m_buffer, m_styles);
        CQtCanvasBands bands(m_buffer, m_styles, static_cast<int>(RenderThreadCount()));
        m_renderer.Render(canvas, {m_settings.Get(kShowLabels), m_settings.Get(kTransparentPolygons)}, &bands);
        ++m_renders;
    }
    viewport()->update();
    m_miniMap->RepaintImage();
    ShowCursorPosition(viewport()->mapFromGlobal(QCursor::pos()));
    RecordViewState();
}

bool CMapViewWidget::BufferFits() const {
    return !m_buffer.isNull() && m_bufferSize == viewport()->size() &&
           m_buffer.devicePixelRatio() == viewport()->devicePixelRatioF();
}

void CMapViewWidget::SetMark(std::optional<point_t> position) {
    m_mark = position;
    viewport()->update();
}

void CMapViewWidget::RecordViewState() {
    if (!m_stateRecorder.Enabled()) return;
    SViewStateRecord record;
    const QPoint topLeft = viewport()->mapToGlobal(QPoint(0, 0));
    record.left = topLeft.x();
    record.top = topLeft.y();
    record.busy = BusyFlag();
    record.status = m_status.PartText(CStatusBar::kText);
    CaptureViewState(m_view, record);
    record.selected = static_cast<uint32_t>(m_selection.Count());
    if (!m_selection.IsEmpty() && m_selection[0].HasRegion()) {
        const CMapLockGuard lock(MapLock());
        record.selectedLine = m_selection[0].region->line;
    }
    m_stateRecorder.Write(record);
}

void CMapViewWidget::Repaint() { viewport()->update(); }

void CMapViewWidget::UpdateScrollBars() {
    const CMapLockGuard lock(MapLock());
    const int ew = m_view.ExtentWidth();
    const int eh = m_view.ExtentHeight();
    const int w = m_view.ClientWidth();
    const int h = m_view.ClientHeight();
    QScrollBar* hb = horizontalScrollBar();
    hb->setRange(0, std::max(0, ew - w));
    hb->setPageStep(std::max(1, w));
    hb->setValue(m_view.ScrollPosX());
    hb->setEnabled(ew > w);
    QScrollBar* vb = verticalScrollBar();
    vb->setRange(0, std::max(0, eh - h));
    vb->setPageStep(std::max(1, h));
    vb->setValue(eh - m_view.ScrollPosY() - h);
    vb->setEnabled(eh > h);
}

void CMapViewWidget::ShowScrollPreviewOnBars() {
    for (const EScrollBar which : {EScrollBar::Horizontal, EScrollBar::Vertical}) {
        QScrollBar* bar = Bar(which);
        bar->setSliderPosition(std::clamp(m_scroller.BarPosition(which), bar->minimum(), bar->maximum()));
    }
}

void CMapViewWidget::OnBarAction(EScrollBar bar, int action) {
    const std::optional<EScrollCode> code = CodeOfAction(action);
    if (!code) return;
    const EScrollResult result = m_scroller.Scroll(bar, *code, Bar(bar)->sliderPosition());
    // The bar shows where the scroll has got to, not where it would have moved by itself.
    QScrollBar* sb = Bar(bar);
    sb->setSliderPosition(std::clamp(m_scroller.BarPosition(bar), sb->minimum(), sb->maximum()));
    Scrolled(result);
}

void CMapViewWidget::Scrolled(EScrollResult result) {
    switch (result) {
        case EScrollResult::Nothing: break;
        case EScrollResult::Preview:
            m_shift = {m_scroller.PendingX(), m_scroller.PendingY()};
            viewport()->update();
            break;
        case EScrollResult::Render: Redraw(); break;
    }
}

bool CMapViewWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() && event->type() == QEvent::Leave) {
        // The pointer went elsewhere: onto a window over the view, a bar, out of the window.
        m_tooltipTimer.stop();
        m_tooltip->hide();
    }
    for (const EScrollBar which : {EScrollBar::Horizontal, EScrollBar::Vertical}) {
        if (watched != Bar(which)) continue;
        if (event->type() == QEvent::MouseButtonRelease) {
            // Whatever the button did on the bar (arrow, page, thumb), the scroll ends here.
            Scrolled(m_scroller.Scroll(which, EScrollCode::EndScroll));
        } else if (event->type() == QEvent::Wheel) {
            QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
            // Over the horizontal bar the wheel moves along it, as Qt's own bars do.
            if (which == EScrollBar::Horizontal && delta.x() == 0) delta = QPoint(delta.y(), 0);
            Wheel(delta);
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CMapViewWidget::wheelEvent(QWheelEvent* event) {
    const Qt::KeyboardModifiers keys = event->modifiers();
    if (keys.testFlag(Qt::ControlModifier) || keys.testFlag(Qt::ShiftModifier)) {
        // With Ctrl or Shift the wheel scrolls as it used to; Shift turns it sideways.
        QPoint delta = event->angleDelta();
        if (keys.testFlag(Qt::ShiftModifier) && delta.x() == 0) delta = QPoint(delta.y(), 0);
        Wheel(delta);
    } else {
        WheelZoom(event->angleDelta().y(), event->position().toPoint());
    }
    event->accept();
}

void CMapViewWidget::WheelZoom(int angleDelta, const QPoint& at) {
    constexpr int kNotch = 120;
    m_wheelRemainder += angleDelta;
    const int notches = std::clamp(m_wheelRemainder / kNotch, -4, 4);
    m_wheelRemainder %= kNotch;
    if (notches == 0 || BusyFlag()) return;
    const CMapLockGuard lock(MapLock());
    if (m_map.bounds.IsEmpty()) return;
    // Turning the wheel away from oneself zooms in, as in other map programs.
    m_view.ZoomAt(m_view.Scale() / std::pow(kZoomStep, static_cast<float>(notches)), at.x(), at.y());
}

bool CMapViewWidget::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::NativeGesture) return QAbstractScrollArea::viewportEvent(event);
    // A touchpad's pinch: the scale follows the fingers from where the gesture began.
    const auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
            m_pinchStartScale = m_view.Scale();
            m_pinchFactor = 1;
            break;
        case Qt::ZoomNativeGesture: {
            if (m_pinchStartScale <= 0) m_pinchStartScale = m_view.Scale();
            m_pinchFactor = std::clamp(m_pinchFactor * (1 + gesture->value()), 1e-4, 1e4);
            if (BusyFlag()) break;
            // Qt forwards a gesture to the widget under it without mapping its local position.
            const QPoint at = viewport()->mapFromGlobal(gesture->globalPosition()).toPoint();
            const CMapLockGuard lock(MapLock());
            if (!m_map.bounds.IsEmpty())
                m_view.ZoomAt(static_cast<float>(m_pinchStartScale / m_pinchFactor), at.x(), at.y());
            break;
        }
        case Qt::EndNativeGesture: m_pinchStartScale = 0; break;
        default: break;
    }
    event->accept();
    return true;
}

void CMapViewWidget::Wheel(const QPoint& angleDelta) {
    // A notch is a line step towards the turn of the wheel, rendered at once.
    constexpr int kNotch = 120;
    const auto steps = [](int delta) { return std::clamp(delta / kNotch, -3, 3); };
    for (const auto& [bar, delta] : {std::pair{EScrollBar::Vertical, angleDelta.y()}, std::pair{EScrollBar::Horizontal, angleDelta.x()}}) {
        const int n = steps(delta);
        bool moved = false;
        for (int i = 0; i < std::abs(n); ++i)
            moved = m_scroller.Scroll(bar, n > 0 ? EScrollCode::LineBack : EScrollCode::LineForward) != EScrollResult::Nothing || moved;
        if (moved) Scrolled(m_scroller.Scroll(bar, EScrollCode::EndScroll));
    }
}

namespace {

struct SKeyStep {
    int key;
    int east;   // -1 left, +1 right
    int south;  // -1 up, +1 down
};

// The numeric pad's layout: Home up-left, Page Up up-right, End down-left, Page Down down-right.
constexpr SKeyStep kKeySteps[] = {{Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0},  {Qt::Key_Up, 0, -1},
                                  {Qt::Key_Down, 0, 1},  {Qt::Key_Home, -1, -1}, {Qt::Key_PageUp, 1, -1},
                                  {Qt::Key_End, -1, 1},  {Qt::Key_PageDown, 1, 1}};

const SKeyStep* KeyStep(int key) {
    for (const SKeyStep& step : kKeySteps)
        if (step.key == key) return &step;
    return nullptr;
}

EScrollCode LineCode(int direction) { return direction < 0 ? EScrollCode::LineBack : EScrollCode::LineForward; }

}  // namespace

bool CMapViewWidget::IsScrollKey(int key) { return KeyStep(key) != nullptr; }

bool CMapViewWidget::ScrollByKey(int key) {
    const SKeyStep* step = KeyStep(key);
    if (step == nullptr) return false;
    EScrollResult result = EScrollResult::Nothing;
    if (step->east != 0) result = std::max(result, m_scroller.ScrollByKey(EScrollBar::Horizontal, LineCode(step->east)));
    if (step->south != 0) result = std::max(result, m_scroller.ScrollByKey(EScrollBar::Vertical, LineCode(step->south)));
    ShowScrollPreviewOnBars();
    Scrolled(result);
    return true;
}

void CMapViewWidget::EndKeyScroll() { Scrolled(m_scroller.EndKeyScroll()); }

void CMapViewWidget::paintEvent(QPaintEvent*) {
    CQtCanvas canvas(*viewport(), m_styles);
    const QSize size = viewport()->size();
    if (m_shift.isNull() && BufferFits()) {
        canvas.Painter().drawImage(0, 0, m_buffer);
        const CMapLockGuard lock(MapLock());
        DrawSelection(canvas, m_selection, m_view);
        if (m_mark) DrawPositionMark(canvas, m_view, *m_mark);
        m_tools.Draw(canvas);
        if (m_settings.Get(kShowRuler)) DrawRuler(canvas, m_view, 20, size.height() - 40);
        if (m_settings.Get(kShowGrid)) DrawGrid(canvas, m_view, {0, 0, size.width(), size.height()});
    } else {
        // A preview: the picture moved by the scroll so far, the strip it left hatched.
        const SScreenRect all{0, 0, size.width(), size.height()};
        canvas.FillRect(all, fixed_styles::kWhiteBrush);
        canvas.FillRect(all, fixed_styles::kBlackCrossHatch);
        canvas.Painter().drawImage(-m_shift.x(), m_shift.y(), m_buffer);
    }
    m_tooltip->hide();
    m_tooltipTimer.start();
}

void CMapViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    {
        const CMapLockGuard lock(MapLock());
        // The map point in the middle of the view stays there (maximising, dragging a
        // window edge), as in other map viewers, rather than the bottom-left corner.
        const bool keepCentre = !m_map.bounds.IsEmpty() && m_view.ClientWidth() > 0 && m_view.ClientHeight() > 0;
        const rect_t visible = m_view.GetVisibleRect();
        m_view.SetClientSize(viewport()->width(), viewport()->height());
        if (keepCentre) {
            m_view.CenterOn({(visible.x0 + visible.x1) / 2, (visible.y0 + visible.y1) / 2});
            m_view.Recompute();
        }
    }
    KeepChildrenInside();
    m_resizeTimer.start();
}

void CMapViewWidget::OnResizeTimer() {
    // A render since the resize (a load's, a zoom's) has already drawn this size.
    if (BusyFlag() || BufferFits()) return;
    {
        const CMapLockGuard lock(MapLock());
        m_view.Recompute();
    }
    Redraw();
}

void CMapViewWidget::KeepChildrenInside() {
    const QSize area = viewport()->size();
    for (QObject* child : viewport()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow()) continue;
        const int x = std::max(0, std::min(widget->x(), area.width() - widget->width()));
        const int y = std::max(0, std::min(widget->y(), area.height() - widget->height()));
        if (x != widget->x() || y != widget->y()) widget->move(x, y);
    }
}

void CMapViewWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = PositionOf(*event);
    if (event->button() == Qt::LeftButton) {
        m_handlers.giveFocus();
        m_tooltipTimer.stop();
        m_tools.LButtonDown(p.x(), p.y(), KeysOf(*event));
    } else if (event->button() == Qt::RightButton) {
        m_handlers.giveFocus();
        m_tools.RButtonDown(p.x(), p.y(), KeysOf(*event));
    }
}

void CMapViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = PositionOf(*event);
    if (event->button() == Qt::LeftButton)
        m_tools.LButtonUp(p.x(), p.y(), KeysOf(*event));
    else if (event->button() == Qt::RightButton)
        m_tools.RButtonUp(p.x(), p.y(), KeysOf(*event));
}

void CMapViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = PositionOf(*event);
    if (event->button() == Qt::LeftButton) {
        m_handlers.giveFocus();
        m_tooltipTimer.stop();
        m_tools.LButtonDblClk(p.x(), p.y(), KeysOf(*event));
    } else if (event->button() == Qt::RightButton) {
        // The second press of a right double click is a press like the first.
        m_handlers.giveFocus();
        m_tools.RButtonDown(p.x(), p.y(), KeysOf(*event));
    }
}

void CMapViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (BusyFlag()) return;
    const QPoint p = PositionOf(*event);
    if (p != m_lastMouse) m_tooltip->hide();
    m_lastMouse = p;
    const bool dragging = m_tools.Drag().IsDragging();
    if (!dragging) m_tooltipTimer.start();
    // While the map is dragged its position under the mouse stays the same.
    if (!(dragging && m_tools.Current() == CToolBox::kDragMap)) ShowCursorPosition(p);
    m_tools.MouseMove(p.x(), p.y(), KeysOf(*event));
}

void CMapViewWidget::ShowCursorPosition(const QPoint& p) {
    point_t position;
    {
        const CMapLockGuard lock(MapLock());
        if (m_map.bounds.IsEmpty()) return;
        position = m_view.ToMap(p.x(), p.y());
    }
    m_status.ShowCursorPosition(position.x, position.y);
}

void CMapViewWidget::ShowTooltip() {
    m_tooltipTimer.stop();
    const QPoint global = QCursor::pos();
    const QPoint p = viewport()->mapFromGlobal(global);
    // Only over the map itself (not the mini-map, not the label editor) in the active
    // window: over an open menu or under a dialog the mouse is theirs.
    if (!viewport()->rect().contains(p) || viewport()->childAt(p) != nullptr || !isActiveWindow() ||
        QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr)
        return;
    const CHitItem hit = m_hits.HitTestAt(m_view, p.x(), p.y());
    QString text;
    {
        const CMapLockGuard lock(MapLock());
        if (hit.HasRegion())
            text = QString::fromStdString(RegionDescription(*hit.region, MapCodePage(m_map)));
        else if (hit.image != nullptr)
            text = QString::fromStdString(hit.image->path);
    }
    if (text.isEmpty()) {
        m_tooltip->hide();
        return;
    }
    m_tooltip->ShowAt(global + QPoint(3, -3), text);
}

void CMapViewWidget::BuildMiniMap() {
    const SMiniMapSize size = MiniMapSize(m_view.ExtentWidth(), m_view.ExtentHeight());
    // As sharp as the back buffer: device pixels at its ratio.
    const qreal ratio = m_buffer.isNull() ? 1.0 : m_buffer.devicePixelRatio();
    QImage image(static_cast<int>(std::ceil(size.width * ratio)), static_cast<int>(std::ceil(size.height * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    std::optional<SScreenRect> source;
    {
        const CMapLockGuard lock(MapLock());
        source = MiniMapSourceRect(m_view, m_map.bounds);
    }
    if (source && !m_buffer.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The source is in the buffer's own pixels.
        const QRectF from(source->left * ratio, source->top * ratio, source->Width() * ratio, source->Height() * ratio);
        painter.drawImage(QRectF(0, 0, size.width, size.height), m_buffer, from);
    }
    m_miniMap->SetImage(image);
    KeepChildrenInside();
}

void CMapViewWidget::HideMiniMapImage() { m_miniMap->ClearImage(); }

void CMapViewWidget::UpdateMiniMapVisibility() {
    m_miniMap->setVisible(m_settings.Get(kShowMiniMap));
    m_miniMap->raise();
}

void CMapViewWidget::SetCursor(EToolCursor cursor) {
    m_cursor = cursor;
    viewport()->setCursor(m_cursors.Cursor(cursor));
}

void CMapViewWidget::ShowToolText(std::string_view text) {
    if (text != m_status.ToolText()) m_toolTextRecorder.Write(text);
    m_status.SetToolText(text);
}

bool CMapViewWidget::ToolKey(int key, Qt::KeyboardModifiers modifiers) {
    const SMouseKeys keys{modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
                          modifiers.testFlag(Qt::AltModifier)};
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return !keys.alt && m_tools.Key(EToolKey::Enter, keys);
        case Qt::Key_Backspace: return !keys.alt && m_tools.Key(EToolKey::Backspace, keys);
        default: return false;
    }
}

void CMapViewWidget::ShiftPicture(int dx, int dy) {
    m_shift = {dx, dy};
    viewport()->update();
}

void CMapViewWidget::ShowPopup(const SPopupMenu& menu, int x, int y) {
    if (m_popup) m_popup->close();
    m_tooltip->hide();
    m_popup = new CToolPopupMenu(menu, m_handlers.runCommand, this);
    m_popup->popup(viewport()->mapToGlobal(QPoint(x, y)));
}

int CMapViewWidget::DragThreshold() const { return QApplication::startDragDistance(); }
