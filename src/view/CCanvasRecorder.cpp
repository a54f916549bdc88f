#include "view/CCanvasRecorder.h"

#include "view/ScreenRuns.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>

namespace {

constexpr int kAllRows = INT_MAX / 4;

}  // namespace

void CCanvasRecorder::Reset(ICanvas& target) {
    m_target = &target;
    m_width = target.Width();
    m_height = target.Height();
    m_dashesSkipOutside = target.DashesSkipOutside();
    m_ops.clear();
    m_points.clear();
    m_boxes.clear();
    m_texts.clear();
    m_fontHeights = {-1, -1};
    m_measured.clear();
    m_measuredExtent = {};
}

CCanvasRecorder::SOp& CCanvasRecorder::Add(EOp op, int top, int bottom) {
    SOp& made = m_ops.emplace_back();
    made.op = op;
    made.top = top;
    made.bottom = bottom;
    return made;
}

void CCanvasRecorder::KeepPoints(SOp& op, std::span<const SScreenPoint> points, int reach) {
    op.first = static_cast<uint32_t>(m_points.size());
    op.count = static_cast<uint32_t>(points.size());
    const std::size_t from = m_points.size();
    m_points.insert(m_points.end(), points.begin(), points.end());
    int top = INT_MAX, bottom = INT_MIN;
    for (std::size_t k = from; k < m_points.size();) {
        const bool fresh = k % kBoxPoints == 0;
        SBox box = fresh ? SBox{INT_MAX, INT_MAX, INT_MIN, INT_MIN} : m_boxes.back();
        for (const std::size_t end = std::min(m_points.size(), (k / kBoxPoints + 1) * kBoxPoints); k < end; ++k) {
            const SScreenPoint& p = m_points[k];
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        if (fresh)
            m_boxes.push_back(box);
        else
            m_boxes.back() = box;
    }
    op.top = points.empty() ? 0 : top - reach;
    op.bottom = points.empty() ? -1 : bottom + reach;
}

// State changes reach every band.
void CCanvasRecorder::SetBrushOrigin(int x, int y) {
    Add(EOp::BrushOrigin, -kAllRows, kAllRows).rect = {x, y, 0, 0};
}

void CCanvasRecorder::SetOpaqueBackground(bool opaque, rgb_t color) {
    SOp& op = Add(EOp::Background, -kAllRows, kAllRows);
    op.flag = opaque;
    op.brush.color = color;
}

void CCanvasRecorder::FillRect(const SScreenRect& rect, const SBrushStyle& brush) {
    SOp& op = Add(EOp::FillRect, rect.top, rect.bottom - 1);
    op.rect = rect;
    op.brush = brush;
}

void CCanvasRecorder::FrameRect(const SScreenRect& rect, rgb_t color) {
    SOp& op = Add(EOp::FrameRect, rect.top, rect.bottom - 1);
    op.rect = rect;
    op.brush.color = color;
}

// A pen reaches half its width beyond the points, caps and joins a little more.
void CCanvasRecorder::DrawPolygon(std::span<const SScreenPoint> points, const SPenStyle& pen, const SBrushStyle& brush) {
    SOp& op = Add(EOp::Polygon, 0, 0);
    op.pen = pen;
    op.brush = brush;
    KeepPoints(op, points, pen.width + 2);
}

void CCanvasRecorder::DrawPolyline(std::span<const SScreenPoint> points, const SPenStyle& pen) {
    SOp& op = Add(EOp::Polyline, 0, 0);
    op.pen = pen;
    KeepPoints(op, points, pen.width + 2);
}

void CCanvasRecorder::DrawTranslucentLine(std::span<const SScreenPoint> points, bool closed, int width, rgb_t color,
                                          uint8_t alpha) {
    SOp& op = Add(EOp::TranslucentLine, 0, 0);
    op.flag = closed;
    op.rect.right = width;
    op.brush.color = color;
    op.alpha = alpha;
    KeepPoints(op, points, width + 2);
}

void CCanvasRecorder::DrawPixel(int x, int y, rgb_t color) {
    SOp& op = Add(EOp::Pixel, y, y);
    op.rect = {x, y, 0, 0};
    op.brush.color = color;
}

void CCanvasRecorder::DrawEllipse(const SScreenRect& rect, const SPenStyle& pen) {
    SOp& op = Add(EOp::Ellipse, rect.top - pen.width - 1, rect.bottom + pen.width + 1);
    op.rect = rect;
    op.pen = pen;
}

STextExtent CCanvasRecorder::MeasureText(std::string_view text, ELabelFont font) {
    const STextExtent extent = m_target->MeasureText(text, font);
    m_measured.assign(text);
    m_measuredFont = font;
    m_measuredExtent = extent;
    return extent;
}

void CCanvasRecorder::DrawText(int x, int y, std::string_view text, const STextStyle& style) {
    // A text reaches no farther from its position than its width and height together,
    // whatever its alignment and angle, and no glyph is wider than the font's height; the
    // halo a pixel more. Upright text stays within a height above and below. A turned
    // text just measured reaches across the rows only as far as its turned cell does, with
    // half a height more for glyphs beyond their advance: a road's label is then drawn in
    // the one or two bands it lies in, not in every band its length could reach.
    int& height = m_fontHeights[static_cast<std::size_t>(style.font) & 1];
    if (height < 0) height = m_target->MeasureText("", style.font).height;
    int reach = (style.angle == 0 ? height : static_cast<int>(text.size() + 1) * height) + 2;
    if (style.angle != 0 && style.font == m_measuredFont && text == m_measured) {
        const double a = style.angle * 3.14159265358979323846 / 180;
        const double h = std::max(height, m_measuredExtent.height);
        const double across = m_measuredExtent.width * std::abs(std::sin(a)) + h * std::abs(std::cos(a)) + h / 2;
        reach = std::min(reach, static_cast<int>(std::ceil(across)) + 3);
    }
    SOp& op = Add(EOp::Text, y - reach, y + reach);
    op.rect = {x, y, 0, 0};
    op.text = style;
    op.first = static_cast<uint32_t>(m_texts.size());
    op.count = static_cast<uint32_t>(text.size());
    m_texts.append(text);
}

void CCanvasRecorder::DrawIcon(int x, int y, uint16_t icon) {
    const SScreenRect box = m_target->IconBox(x, y, icon);
    SOp& op = Add(EOp::Icon, box.top, box.bottom - 1);
    op.rect = {x, y, 0, 0};
    op.icon = icon;
}

// Whether the stretch works is known only when it is drawn again: the render pass draws
// its images, with their fallback, on the picture itself.
bool CCanvasRecorder::DrawImage(const CImageBuffer& picture, const SScreenRect& box, EStretchMode mode) {
    SOp& op = Add(EOp::Image, box.top, box.bottom - 1);
    op.rect = box;
    op.picture = &picture;
    op.stretch = mode;
    return true;
}

void CCanvasRecorder::XorPatternRect(const SScreenRect& rect) {
    Add(EOp::XorRect, rect.top, rect.bottom - 1).rect = rect;
}

void CCanvasRecorder::XorPatternPolygon(std::span<const SScreenPoint> points) {
    SOp& op = Add(EOp::XorPolygon, 0, 0);
    KeepPoints(op, points, 1);
}

std::span<const SScreenPoint> CCanvasRecorder::Near(const SOp& op, int top, int bottom,
                                                    std::vector<SScreenPoint>& scratch) const {
    const std::span<const SScreenPoint> points = PointsOf(op);
    // A dash pattern follows the length drawn inside the picture: runs beyond the band's
    // rows but inside the picture stay, and runs beyond the picture only where the canvas
    // steps the pattern along the visible parts alone.
    const bool dashed = op.pen.style == EPenStyle::Dash || op.pen.style == EPenStyle::Dot;
    if (dashed && !m_dashesSkipOutside) return points;
    // Beyond a miter join's reach no pixel of the band changes. A fill keeps the same
    // pixels: on each row of the band a run beyond its top or bottom crosses nothing, and a
    // run beside it crosses as often as the line joining its ends (both start and end on
    // the same sides of the row), all of it left or right of the picture.
    const int reach = std::max(4 * op.pen.width + 2, dashed ? ICanvas::kDashMargin : 0);
    const int low = dashed ? -reach : top - reach, high = dashed ? m_height + reach : bottom + reach;
    const int left = -reach, right = m_width + reach;
    scratch.assign(points.begin(), points.end());
    std::size_t n = scratch.size();
    if (op.top < low || op.bottom >= high)
        n = JoinRunsBeyond(std::span(scratch.data(), n), [&](const SScreenPoint& p) { return p.y < low ? -1 : p.y >= high ? 1 : 0; });
    n = JoinRunsBeyond(std::span(scratch.data(), n), [&](const SScreenPoint& p) { return p.x < left ? -1 : p.x >= right ? 1 : 0; });
    return {scratch.data(), n};
}

std::span<const SScreenPoint> CCanvasRecorder::UpToLastReaching(std::span<const SScreenPoint> points, int low,
                                                                 int high) {
    // A line that ends where it starts is stepped as a ring from its first point.
    if (points.size() < 3 || points.front() == points.back()) return points;
    std::size_t last = points.size();  // the end of the last segment that reaches
    while (last >= 2) {
        const int a = points[last - 2].y, b = points[last - 1].y;
        if (std::min(a, b) < high && std::max(a, b) >= low) break;
        --last;
    }
    const std::span<const SScreenPoint> kept = points.first(std::max<std::size_t>(2, std::min(points.size(), last + 1)));
    return kept.front() == kept.back() ? points : kept;
}

CCanvasRecorder::SPieces CCanvasRecorder::PiecesOf(const SOp& op, bool closed, int top, int bottom) const {
    // The reach of a miter join, as for the joined runs: the pieces' caps and joins lie
    // beyond it, where they change no pixel of the band.
    const int reach = 4 * op.pen.width + 2;
    SPieces pieces{PointsOf(op), m_boxes, op.first, closed, top - reach, bottom + reach, -reach, m_width + reach,
                   m_width, m_height};
    const std::size_t n = pieces.points.size();
    pieces.segments = n < 2 ? 0 : closed ? n : n - 1;
    while (pieces.first < pieces.segments) {
        if (const std::size_t kept = pieces.KnownKept(pieces.first); kept > 0)
            pieces.first += kept;
        else if (!pieces.Left(pieces.first))
            ++pieces.first;
        else
            break;
    }
    return pieces;
}

void CCanvasRecorder::DrawPieces(ICanvas& canvas, const SPieces& pieces, const SPenStyle& pen,
                                 std::vector<SScreenPoint>& scratch) {
    const std::span<const SScreenPoint> points = pieces.points;
    const std::size_t n = points.size();
    const std::size_t segments = pieces.segments;
    if (!pieces.closed) {
        // Runs of segments that may reach the band, straight from the recorded points.
        std::size_t start = 0;
        for (std::size_t i = pieces.first; i <= segments; ++i) {
            if (i < segments) {
                if (const std::size_t kept = pieces.KnownKept(i); kept > 0) {
                    i += kept - 1;
                    continue;
                }
                if (!pieces.Left(i)) continue;
            }
            if (i > start) canvas.DrawPolyline(points.subspan(start, i - start + 1), pen);
            i += pieces.KnownLeft(i + 1);
            start = i + 1;
        }
        return;
    }
    // Around the ring from just after a segment left out, so that no piece wraps its start.
    scratch.clear();
    for (std::size_t k = 1; k <= segments; ++k) {
        const std::size_t i = pieces.first + k < n ? pieces.first + k : pieces.first + k - n;
        if (const std::size_t kept = k < segments ? std::min(pieces.KnownKept(i), segments - k) : 0; kept > 0) {
            if (scratch.empty()) scratch.push_back(points[i]);
            scratch.insert(scratch.end(), points.begin() + static_cast<std::ptrdiff_t>(i + 1),
                           points.begin() + static_cast<std::ptrdiff_t>(i + kept + 1));
            k += kept - 1;
            continue;
        }
        if (k < segments && !pieces.Left(i)) {
            if (scratch.empty()) scratch.push_back(points[i]);
            scratch.push_back(points[pieces.After(i)]);
            continue;
        }
        if (scratch.size() >= 2) canvas.DrawPolyline(scratch, pen);
        scratch.clear();
        if (k < segments) k += std::min(pieces.KnownLeft(i + 1), segments - 1 - k);
    }
}

bool CCanvasRecorder::Replay(ICanvas& canvas, int top, int bottom, const std::atomic<bool>& stop,
                             std::vector<SScreenPoint>& scratch) const {
    for (std::size_t i = 0; i < m_ops.size(); ++i) {
        if ((i & 255) == 255 && stop.load(std::memory_order_relaxed)) return false;
        const SOp& op = m_ops[i];
        if (op.bottom < top || op.top >= bottom) continue;
        switch (op.op) {
            case EOp::BrushOrigin: canvas.SetBrushOrigin(op.rect.left, op.rect.top); break;
            case EOp::Background: canvas.SetOpaqueBackground(op.flag, op.brush.color); break;
            case EOp::FillRect: canvas.FillRect(op.rect, op.brush); break;
            case EOp::FrameRect: canvas.FrameRect(op.rect, op.brush.color); break;
            case EOp::Polygon: {
                // Only a one-pixel outline: a wider one has joins that pieces would draw as caps.
                const bool thin = op.pen.style == EPenStyle::Solid && op.pen.width == 1;
                const SPieces outline = thin ? PiecesOf(op, true, top, bottom) : SPieces{};
                if (!outline.Split()) {
                    canvas.DrawPolygon(Near(op, top, bottom, scratch), op.pen, op.brush);
                    break;
                }
                // The fill is the same without its pen; the outline follows in pieces.
                canvas.DrawPolygon(Near(op, top, bottom, scratch), SPenStyle{}, op.brush);
                DrawPieces(canvas, outline, op.pen, scratch);
                break;
            }
            case EOp::Polyline:
                if (op.pen.style != EPenStyle::Solid) {
                    const std::span<const SScreenPoint> near = Near(op, top, bottom, scratch);
                    const int reach = std::max(4 * op.pen.width + 2, ICanvas::kDashMargin);
                    canvas.DrawPolyline(m_dashesSkipOutside ? UpToLastReaching(near, top - reach, bottom + reach) : near,
                                        op.pen);
                    break;
                }
                // A one-pixel line that ends where it starts is stepped as a ring: its first
                // segment meets the last, which no piece would show.
                if (op.pen.width <= 1 && op.count > 2 && PointsOf(op).front() == PointsOf(op).back()) {
                    canvas.DrawPolyline(PointsOf(op), op.pen);
                    break;
                }
                if (const SPieces line = PiecesOf(op, false, top, bottom); line.Split())
                    DrawPieces(canvas, line, op.pen, scratch);
                else
                    canvas.DrawPolyline(PointsOf(op), op.pen);
                break;
            case EOp::TranslucentLine:
                canvas.DrawTranslucentLine(PointsOf(op), op.flag, op.rect.right, op.brush.color, op.alpha);
                break;
            case EOp::Pixel: canvas.DrawPixel(op.rect.left, op.rect.top, op.brush.color); break;
            case EOp::Ellipse: canvas.DrawEllipse(op.rect, op.pen); break;
            case EOp::Text:
                canvas.DrawText(op.rect.left, op.rect.top, std::string_view(m_texts).substr(op.first, op.count), op.text);
                break;
            case EOp::Icon: canvas.DrawIcon(op.rect.left, op.rect.top, op.icon); break;
            case EOp::Image: canvas.DrawImage(*op.picture, op.rect, op.stretch); break;
            case EOp::XorRect: canvas.XorPatternRect(op.rect); break;
            case EOp::XorPolygon: canvas.XorPatternPolygon(PointsOf(op)); break;
        }
    }
    return true;
}
