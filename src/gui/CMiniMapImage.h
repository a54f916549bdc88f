#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

#include "view/MiniMapGeometry.h"

class CMapView;

// The mini-map's client area: the whole map small, with the visible part framed. A click
// centres the view there.
class CMiniMapImage final : public QWidget {
    Q_OBJECT
public:
    struct SHandlers {
        std::function<void()> redraw;     // the view was scrolled: render it
        std::function<void()> giveFocus;  // to the main window
    };

    CMiniMapImage(CMapView& view, SHandlers handlers, QWidget* parent);

    // Also sets the widget to the image's size; a null image leaves an empty 1 x 1 area.
    void SetImage(const QImage& image);
    const QImage& Image() const { return m_image; }
    SMiniMapSize Size() const { return {width(), height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CMapView& m_view;
    SHandlers m_handlers;
    QImage m_image;
};
