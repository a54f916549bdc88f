#pragma once

#include <QImage>
#include <QWidget>

#include "view/CMapRenderer.h"

class CMap;
class CMapView;
class CQtStyles;
class CSettings;
class CStatusBar;

// The map window in its first form: the renderer's picture of the map with the ruler and
// the grid over it, and the cursor position in the status bar. Scrolling, the mini-map,
// the selection and the mouse tools come with the full map window.
class CMapViewWidget final : public QWidget {
    Q_OBJECT
public:
    CMapViewWidget(const CMap& map, CMapView& view, CQtStyles& styles, CSettings& settings, CStatusBar& status,
                   QWidget* parent);

    // Re-renders the back buffer and repaints.
    void Redraw();
    const QImage& BackBuffer() const { return m_buffer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const CMap& m_map;
    CMapView& m_view;
    CQtStyles& m_styles;
    CSettings& m_settings;
    CStatusBar& m_status;
    CMapRenderer m_renderer;
    QImage m_buffer;
};
