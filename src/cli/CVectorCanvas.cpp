#include "cli/CVectorCanvas.h"

#include <QPainter>
#include <QLineF>

#include <algorithm>
#include <array>
#include <vector>

#include "qt/CQtCanvas.h"

namespace {

constexpr int kHatchStep = 8;  // the period of the screen's 8 x 8 hatch tiles

// The main colour of the forest and cemetery patterns.
constexpr rgb_t kPatternGreen{0, 255, 0};

// The hatch lines x + y = c (direction +1, "/") or x - y = c (direction -1, "\") every
// kHatchStep pixels from the brush origin, cut to the polygon by the even-odd rule. SVG
// output knows no clipping, so the pieces are computed here.
void DrawHatchLines(QPainter& painter, std::span<const SScreenPoint> points, int direction, int originX, int originY) {
    auto along = [direction](const SScreenPoint& p) { return p.x + direction * p.y; };
    int low = along(points[0]);
    int high = low;
    for (const SScreenPoint& p : points) {
        low = std::min(low, along(p));
        high = std::max(high, along(p));
    }
    const int origin = originX + direction * originY;
    std::vector<double> crossings;
    for (int c = low + ((origin - low) % kHatchStep + kHatchStep) % kHatchStep; c <= high; c += kHatchStep) {
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const SScreenPoint& p = points[i];
            const SScreenPoint& q = points[(i + 1) % points.size()];
            const int gp = along(p);
            const int gq = along(q);
            if ((gp <= c) == (gq <= c)) continue;  // half-open, so a vertex on the line counts once
            const double t = static_cast<double>(c - gp) / (gq - gp);
            crossings.push_back(p.x + t * (q.x - p.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const double x0 = crossings[i];
            const double x1 = crossings[i + 1];
            // On the line, y = direction * (c - x).
            painter.drawLine(QLineF(x0, direction * (c - x0), x1, direction * (c - x1)));
        }
    }
}

}  // namespace

int CVectorCanvas::Width() const { return m_canvas.Width(); }
int CVectorCanvas::Height() const { return m_canvas.Height(); }

void CVectorCanvas::SetBrushOrigin(int x, int y) {
    m_originX = x;
    m_originY = y;
    m_canvas.SetBrushOrigin(x, y);
}

void CVectorCanvas::SetOpaqueBackground(bool opaque, rgb_t color) { m_canvas.SetOpaqueBackground(opaque, color); }

bool CVectorCanvas::FillPatterned(std::span<const SScreenPoint> points, const SBrushStyle& brush) {
    const bool hatch =
        brush.style == EBrushStyle::BackwardDiagonalHatch || brush.style == EBrushStyle::DiagonalCrossHatch;
    if (!hatch) return false;
    if (points.size() < 3) return true;
    QPainter& painter = m_canvas.Painter();
    painter.save();
    painter.setPen(QPen(QColor(brush.color.r, brush.color.g, brush.color.b), 1));
    DrawHatchLines(painter, points, 1, m_originX, m_originY);
    if (brush.style == EBrushStyle::DiagonalCrossHatch) DrawHatchLines(painter, points, -1, m_originX, m_originY);
    painter.restore();
    return true;
}

// Patterns become their colour; hatches are drawn here, the rest as it is.
void CVectorCanvas::FillRect(const SScreenRect& rect, const SBrushStyle& brush) {
    if (brush.style == EBrushStyle::GreenPattern || brush.style == EBrushStyle::CemeteryPattern) {
        m_canvas.FillRect(rect, {EBrushStyle::Solid, kPatternGreen});
        return;
    }
    const std::array<SScreenPoint, 4> corners{SScreenPoint{rect.left, rect.top}, SScreenPoint{rect.right, rect.top},
                                              SScreenPoint{rect.right, rect.bottom},
                                              SScreenPoint{rect.left, rect.bottom}};
    if (!FillPatterned(corners, brush)) m_canvas.FillRect(rect, brush);
}

void CVectorCanvas::FrameRect(const SScreenRect& rect, rgb_t color) { m_canvas.FrameRect(rect, color); }

void CVectorCanvas::DrawPolygon(std::span<const SScreenPoint> points, const SPenStyle& pen, const SBrushStyle& brush) {
    if (brush.style == EBrushStyle::GreenPattern || brush.style == EBrushStyle::CemeteryPattern) {
        m_canvas.DrawPolygon(points, pen, {EBrushStyle::Solid, kPatternGreen});
        return;
    }
    if (FillPatterned(points, brush)) {
        m_canvas.DrawPolygon(points, pen, {});
        return;
    }
    m_canvas.DrawPolygon(points, pen, brush);
}

void CVectorCanvas::DrawPolyline(std::span<const SScreenPoint> points, const SPenStyle& pen) {
    m_canvas.DrawPolyline(points, pen);
}
void CVectorCanvas::DrawTranslucentLine(std::span<const SScreenPoint> points, bool closed, int width, rgb_t color,
                                        uint8_t alpha) {
    m_canvas.DrawTranslucentLine(points, closed, width, color, alpha);
}
void CVectorCanvas::DrawPixel(int x, int y, rgb_t color) { m_canvas.DrawPixel(x, y, color); }
void CVectorCanvas::DrawEllipse(const SScreenRect& rect, const SPenStyle& pen) { m_canvas.DrawEllipse(rect, pen); }
void CVectorCanvas::DrawText(int x, int y, std::string_view text, const STextStyle& style) {
    m_canvas.DrawText(x, y, text, style);
}
STextExtent CVectorCanvas::MeasureText(std::string_view text, ELabelFont font) {
    return m_canvas.MeasureText(text, font);
}
void CVectorCanvas::DrawIcon(int x, int y, uint16_t icon) { m_canvas.DrawIcon(x, y, icon); }
SScreenRect CVectorCanvas::IconBox(int x, int y, uint16_t icon) { return m_canvas.IconBox(x, y, icon); }
bool CVectorCanvas::DrawImage(const CImageBuffer& picture, const SScreenRect& box, EStretchMode mode) {
    return m_canvas.DrawImage(picture, box, mode);
}
void CVectorCanvas::XorPatternRect(const SScreenRect& rect) { m_canvas.XorPatternRect(rect); }
void CVectorCanvas::XorPatternPolygon(std::span<const SScreenPoint> points) { m_canvas.XorPatternPolygon(points); }
