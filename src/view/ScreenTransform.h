#pragma once

#include <cstdint>

#include "model/Geometry.h"
#include "platform/ICanvas.h"
#include "view/CMapView.h"

// The view's ToScreenX and ToScreenY with its numbers read once, for loops over many
// points: the same arithmetic in the same order, so the same pixels, without reading
// the map's bounds again for every point.
class CScreenTransform {
public:
    explicit CScreenTransform(const CMapView& view)
        : m_originX(view.OriginX()),
          m_originY(view.OriginY()),
          m_scrollX(view.ScrollX()),
          m_scrollY(view.ScrollY()),
          m_ppdX(view.PixelsPerDegreeX()),
          m_ppdY(view.PixelsPerDegreeY()),
          m_height(view.ClientHeight()) {}

    int32_t X(double longitude) const { return Floor((longitude - m_originX - m_scrollX) * m_ppdX + 0.5); }
    int32_t Y(double latitude) const { return m_height - Floor((latitude - m_originY - m_scrollY) * m_ppdY + 0.5) - 1; }
    SScreenPoint operator()(const point_t& p) const { return {X(p.x), Y(p.y)}; }

private:
    static int32_t Floor(double v) { return CMapView::FloorToPixel(v); }

    double m_originX, m_originY;
    double m_scrollX, m_scrollY;
    double m_ppdX, m_ppdY;
    int32_t m_height;
};
