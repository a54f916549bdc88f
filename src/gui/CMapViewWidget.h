#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

#include "app/tools/CToolBox.h"
#include "app/tools/IToolHost.h"
#include "edit/CHitTester.h"
#include "gui/CViewStateRecorder.h"
#include "gui/tools/CToolCursors.h"
#include "gui/tools/CToolPopupMenu.h"
#include "gui/tools/CToolTextRecorder.h"
#include "view/CMapRenderer.h"
#include "view/CMapScroller.h"

class CMap;
class CMapTooltip;
class CMapView;
class CMiniMapWidget;
class CQtStyles;
class CSelection;
class CSettings;
class CStatusBar;
class CUndoStack;
class QScrollBar;

// The map view: the renderer's picture of the map with the selection, the current tool's
// overlay, the ruler and the grid over it; scroll bars and keys that preview a scroll by
// shifting the picture and render once at its end; the tooltip of the object under the
// resting mouse, the cursor position in the status bar, and the mouse input for the tools.
// The mini-map lives inside it.
class CMapViewWidget final : public QAbstractScrollArea, public IToolHost {
    Q_OBJECT
public:
    struct SParts {
        CMap& map;
        CMapView& view;
        CSelection& selection;
        CUndoStack& history;
        CQtStyles& styles;
        CSettings& settings;
        CStatusBar& status;
    };
    struct SHandlers {
        std::function<void(int id)> runCommand;  // a command of a context menu
        std::function<void()> giveFocus;         // to the main window
        std::function<void()> updateMenus;
    };

    // The delays of the tooltip and of the render after a resize.
    static constexpr int kTooltipDelayMs = 500;
    static constexpr int kResizeDelayMs = 100;

    CMapViewWidget(const SParts& parts, SHandlers handlers, QWidget* parent);
    ~CMapViewWidget() override;

    // Renders the back buffer and shows it; the scroll bars follow the view.
    void Redraw() override;
    // Shows the back buffer again with the overlays, without rendering.
    void Repaint() override;
    // In device pixels, with the viewport's device pixel ratio.
    const QImage& BackBuffer() const { return m_buffer; }
    // The Go to position, marked over the map until the next one or Escape.
    void SetMark(std::optional<point_t> position);
    const std::optional<point_t>& Mark() const { return m_mark; }

    CToolBox& Tools() { return m_tools; }
    const CMapRenderer& Renderer() const { return m_renderer; }
    CHitTester& Hits() { return m_hits; }

    // The mini-map image, from the back buffer just rendered at the full-map scale.
    void BuildMiniMap();
    void HideMiniMapImage();
    // Shows or hides the mini-map as ShowMiniMap says.
    void UpdateMiniMapVisibility();
    CMiniMapWidget* MiniMap() const { return m_miniMap; }

    // A cursor key of the main window: a line step of the view, true when the key is one
    // of them. The key's release ends the scroll.
    bool ScrollByKey(int key);
    void EndKeyScroll();
    static bool IsScrollKey(int key);

    // For the tests.
    EToolCursor CurrentCursor() const { return m_cursor; }
    const QCursor& CursorOf(EToolCursor cursor) const { return m_cursors.Cursor(cursor); }
    CMapTooltip* Tooltip() const { return m_tooltip; }
    CToolPopupMenu* Popup() const { return m_popup; }
    // The shift of the picture being previewed, east and north.
    QPoint PictureShift() const { return m_shift; }
    // Renders of the back buffer so far: what a benchmark of the start-up waits for.
    uint64_t RenderCount() const { return m_renders; }

    // IToolHost
    void SetCursor(EToolCursor cursor) override;
    void ShiftPicture(int dx, int dy) override;
    void ShowPopup(const SPopupMenu& menu, int x, int y) override;
    int DragThreshold() const override;
    void UpdateMenus() override { m_handlers.updateMenus(); }
    void ShowToolText(std::string_view text) override;
    // Enter and Backspace of the main window for the drawing tools; true when taken.
    bool ToolKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int, int) override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnBarAction(EScrollBar bar, int action);
    void Scrolled(EScrollResult result);
    void UpdateScrollBars();
    void RecordViewState();
    void ShowScrollPreviewOnBars();
    void Wheel(const QPoint& angleDelta);
    // Zooms by the zoom step per wheel notch, keeping the map point under the pointer.
    void WheelZoom(int angleDelta, const QPoint& at);
    // The back buffer was made for the viewport's present size and ratio.
    bool BufferFits() const;
    void ShowTooltip();
    void ShowCursorPosition(const QPoint& p);
    void OnResizeTimer();
    // Children of the view (the mini-map) are moved back inside when it shrinks.
    void KeepChildrenInside();
    QScrollBar* Bar(EScrollBar bar) const;

    CMap& m_map;
    CMapView& m_view;
    CSelection& m_selection;
    CQtStyles& m_styles;
    CSettings& m_settings;
    CStatusBar& m_status;
    SHandlers m_handlers;

    CMapRenderer m_renderer;
    QImage m_buffer;
    QSize m_bufferSize;  // logical, what the buffer was made for
    int m_wheelRemainder = 0;  // of a notch, from touchpads that turn in small steps
    float m_pinchStartScale = 0;
    double m_pinchFactor = 1;
    std::optional<point_t> m_mark;
    CHitTester m_hits;
    CMapScroller m_scroller;
    CToolCursors m_cursors;
    EToolCursor m_cursor = EToolCursor::Arrow;
    CToolBox m_tools;
    QPoint m_shift;
    uint64_t m_renders = 0;
    QPoint m_lastMouse{-1, -1};
    QTimer m_tooltipTimer;
    QTimer m_resizeTimer;
    CMapTooltip* m_tooltip;
    CMiniMapWidget* m_miniMap;
    QPointer<CToolPopupMenu> m_popup;
    CViewStateRecorder m_stateRecorder;
    CToolTextRecorder m_toolTextRecorder;
};
