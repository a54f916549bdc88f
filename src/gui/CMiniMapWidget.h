#pragma once

#include <QFrame>
#include <QPoint>

#include <functional>
#include <optional>

#include "gui/CMiniMapImage.h"

class CSettings;
class QLabel;
class QToolButton;

// The mini-map: a small window inside the map view with the caption "Mini map" and a
// close box. The user moves it by its caption; where it stands and whether it is shown
// are kept in the settings.
class CMiniMapWidget final : public QFrame {
    Q_OBJECT
public:
    struct SHandlers {
        std::function<void()> redraw;     // the view was scrolled: render it
        std::function<void()> giveFocus;  // to the main window
        std::function<void()> closed;     // the user closed it: the menus follow
    };

    CMiniMapWidget(CMapView& view, CSettings& settings, SHandlers handlers, QWidget* parent);

    // The image of the whole map; the window takes its size around it.
    void SetImage(const QImage& image);
    // The empty 1 x 1 picture of a map not loaded yet.
    void ClearImage() { SetImage(QImage()); }
    void RepaintImage();

    CMiniMapImage* ImageArea() const { return m_image; }
    QLabel* Caption() const { return m_caption; }
    QToolButton* CloseButton() const { return m_close; }

protected:
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Close();

    CSettings& m_settings;
    SHandlers m_handlers;
    CMiniMapImage* m_image;
    QLabel* m_caption;
    QToolButton* m_close;
    // Where the caption was grabbed, while it is being dragged.
    std::optional<QPoint> m_grab;
};
