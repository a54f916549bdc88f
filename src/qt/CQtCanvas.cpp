#include "qt/CQtCanvas.h"

#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

#include "model/CRasterImage.h"
#include "qt/CQtStyles.h"
#include "view/raster/PolygonFill.h"
#include "view/raster/WideLine.h"

namespace {

QColor ToQColor(rgb_t c) { return QColor(c.r, c.g, c.b); }

QRect ToQRect(const SScreenRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// A view of the picture's rows without copying them.
QImage Wrap(const CImageBuffer& picture) {
    return QImage(picture.bgr.data(), picture.width, picture.height, picture.stride, QImage::Format_BGR888);
}

}  // namespace

namespace {

// A picture's size is in its own pixels, a widget's in logical ones: the canvas works in
// logical pixels and leaves the device pixel ratio to the painter.
QSize LogicalSize(const QPaintDevice& device) {
    if (device.devType() == QInternal::Image)
        return static_cast<const QImage&>(device).deviceIndependentSize().toSize();
    return {device.width(), device.height()};
}

}  // namespace

CQtCanvas::CQtCanvas(QPaintDevice& device, CQtStyles& styles)
    : m_styles(styles),
      m_painter(&device),
      m_width(LogicalSize(device).width()),
      m_height(LogicalSize(device).height()),
      m_ratio(device.devicePixelRatioF()) {
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    // A clip of the whole device changes no pixel, but with one Qt's one-pixel
    // line drawing writes into a 32-bit image directly instead of through its
    // span blender, pixel by pixel.
    m_painter.setClipRect(QRect(0, 0, m_width, m_height));
    if (device.devType() == QInternal::Image && m_ratio == 1) {
        auto& image = static_cast<QImage&>(device);
        if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied)
            // The painter has made the image's pixels its own, so bits() copies nothing.
            m_direct = SPixelTarget{reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, m_width,
                                    m_height, {0, 0, m_width, m_height}};
    }
}

CQtCanvas::CQtCanvas(QPaintDevice& device, CQtStyles& styles, const SScreenRect& clip) : CQtCanvas(device, styles) {
    m_painter.setClipRect(ToQRect(clip));
    if (m_direct)
        m_direct->clip = {std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, m_width),
                          std::min(clip.bottom, m_height)};
}

const SPixelTarget* CQtCanvas::Direct() const {
    if (!m_direct || m_painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        m_painter.opacity() != 1 || !m_painter.transform().isIdentity() ||
        m_painter.testRenderHint(QPainter::Antialiasing))
        return nullptr;
    return &*m_direct;
}

CQtCanvas::~CQtCanvas() = default;

const QPen& CQtCanvas::PenOf(const SPenStyle& pen) {
    const auto [it, added] = m_knownPens.try_emplace(CQtStyles::Key(pen), nullptr);
    if (added) it->second = &m_styles.Pen(pen);
    return *it->second;
}

const QBrush& CQtCanvas::BrushOf(const SBrushStyle& brush) {
    const auto [it, added] = m_knownBrushes.try_emplace(CQtStyles::Key(brush), nullptr);
    if (added) it->second = &m_styles.Brush(brush);
    return *it->second;
}

void CQtCanvas::SetBrushOrigin(int x, int y) {
    m_painter.setBrushOrigin(x, y);
    m_brushOrigin = {x, y};
}

const SFillPaint* CQtCanvas::FillPaintOf(const SBrushStyle& brush) {
    if (brush.IsNone()) return nullptr;
    const auto [it, added] = m_knownFills.try_emplace(CQtStyles::Key(brush));
    SKnownFill& known = it->second;
    if (added) {
        const QBrush& made = BrushOf(brush);
        if (made.style() == Qt::SolidPattern && made.color().alpha() == 255) {
            known.paint = SFillPaint{SPixelTarget::Opaque(brush.color)};
        } else if (made.style() == Qt::TexturePattern) {
            known.tile = made.textureImage();
            const bool format = known.tile.format() == QImage::Format_RGB32 ||
                                known.tile.format() == QImage::Format_ARGB32_Premultiplied;
            bool clearOrOpaque = format && !known.tile.isNull();
            for (int y = 0; clearOrOpaque && y < known.tile.height(); ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(known.tile.constScanLine(y));
                for (int x = 0; x < known.tile.width(); ++x)
                    if (const uint32_t alpha = row[x] >> 24; alpha != 0 && alpha != 255) clearOrOpaque = false;
            }
            if (clearOrOpaque)
                known.paint = SFillPaint{0, reinterpret_cast<const uint32_t*>(known.tile.constBits()), known.tile.width(),
                                         known.tile.height(), known.tile.bytesPerLine() / 4};
        }
    }
    if (!known.paint) return nullptr;
    // Qt lays a pattern's background in an opaque background mode.
    if (known.paint->tile != nullptr && m_painter.backgroundMode() != Qt::TransparentMode) return nullptr;
    known.paint->originX = m_brushOrigin.x();
    known.paint->originY = m_brushOrigin.y();
    return &*known.paint;
}

void CQtCanvas::SetOpaqueBackground(bool opaque, rgb_t color) {
    m_painter.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(ToQColor(color));
}

void CQtCanvas::UsePen(const SPenStyle& pen) {
    const uint64_t key = CQtStyles::Key(pen);
    if (m_pen == key) return;
    const QPen& made = PenOf(pen);
    if (m_ratio != 1 && made.isCosmetic()) {
        // A cosmetic pen is one device pixel wide; the line is one logical pixel wide.
        QPen logical = made;
        logical.setCosmetic(false);
        logical.setWidth(1);
        m_painter.setPen(logical);
    } else {
        m_painter.setPen(made);
    }
    m_pen = key;
}

void CQtCanvas::UseBrush(const SBrushStyle& brush) {
    const uint64_t key = CQtStyles::Key(brush);
    if (m_brush == key) return;
    m_painter.setBrush(BrushOf(brush));
    m_brush = key;
}

namespace {

// A font with shared data of its own. A QFont's shared data remembers the font engine of
// the thread that drew with it last, so canvases drawing on threads at once each need
// their own; a setter that changes a value is what makes the copy.
QFont OwnCopy(const QFont& font) {
    QFont copy = font;
    if (font.pixelSize() > 0) {
        copy.setPixelSize(font.pixelSize() + 1);
        copy.setPixelSize(font.pixelSize());
    } else {
        copy.setPointSizeF(font.pointSizeF() + 1);
        copy.setPointSizeF(font.pointSizeF());
    }
    return copy;
}

}  // namespace

void CQtCanvas::UseFont(ELabelFont font) {
    if (m_font == font) return;
    std::optional<QFont>& own = m_ownFonts[static_cast<std::size_t>(font) & 1];
    if (!own) own = OwnCopy(m_styles.Fonts().Font(font));
    m_painter.setFont(*own);
    m_font = font;
}

const QPoint* CQtCanvas::ToQPoints(std::span<const SScreenPoint> points) {
    if (m_points.size() < points.size()) m_points.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) m_points[i] = QPoint(points[i].x, points[i].y);
    return m_points.data();
}

const QLine* CQtCanvas::ToQLines(std::span<const SScreenPoint> points) {
    const std::size_t n = points.size() - 1;
    if (m_lines.size() < n) m_lines.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        m_lines[i] = QLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
    return m_lines.data();
}

void CQtCanvas::FillRect(const SScreenRect& rect, const SBrushStyle& brush) {
    if (brush.IsNone()) return;
    m_painter.fillRect(ToQRect(rect), BrushOf(brush));
}

void CQtCanvas::FrameRect(const SScreenRect& rect, rgb_t color) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    const QColor c = ToQColor(color);
    const QRect r = ToQRect(rect);
    m_painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    m_painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    m_painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    m_painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

namespace {

// Qt fills an axis-aligned rectangle of four or five points as a rectangle; such a polygon
// is left to it.
bool MayBeRect(std::span<const SScreenPoint> points) {
    if (points.size() != 4 && points.size() != 5) return false;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i].x != points[i + 1].x && points[i].y != points[i + 1].y) return false;
    return true;
}

bool WithinFillLimit(std::span<const SScreenPoint> points) {
    constexpr int limit = CPolygonFiller::kFillLimit;
    return std::all_of(points.begin(), points.end(), [](const SScreenPoint& p) {
        return p.x >= -limit && p.x <= limit && p.y >= -limit && p.y <= limit;
    });
}

}  // namespace

void CQtCanvas::DrawPolygon(std::span<const SScreenPoint> points, const SPenStyle& pen, const SBrushStyle& brush) {
    if (points.empty()) return;
    if (const SPixelTarget* direct = Direct(); direct != nullptr && points.size() >= 3 && !MayBeRect(points)) {
        if (const SFillPaint* paint = FillPaintOf(brush); paint != nullptr && WithinFillLimit(points)) {
            m_filler.Fill(*direct, points, *paint);
            if (pen.IsNull()) return;
            // The outline over it, as Qt strokes it after its own fill.
            UsePen(pen);
            UseBrush(SBrushStyle{});
            m_painter.drawPolygon(ToQPoints(points), static_cast<int>(points.size()), Qt::OddEvenFill);
            return;
        }
    }
    UsePen(pen);
    UseBrush(brush);
    m_painter.drawPolygon(ToQPoints(points), static_cast<int>(points.size()), Qt::OddEvenFill);
}

void CQtCanvas::DrawPolyline(std::span<const SScreenPoint> points, const SPenStyle& pen) {
    if (points.size() < 2 || pen.IsNull()) return;
    if (pen.width > 1 && pen.style == EPenStyle::Solid) {
        if (const SPixelTarget* direct = Direct()) {
            // The pixels Qt fills for these segments, without its span blender per row.
            const uint32_t color = SPixelTarget::Opaque(pen.color);
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                DrawWideSegment(*direct, points[i], points[i + 1], pen.width, color);
            return;
        }
        UsePen(pen);
        // Qt strokes a wide polyline as one outline with a join computed at every
        // point, then fills it: most of a dense map's drawing time. As separate
        // square-capped segments the rasterizer fills each quad directly. The caps
        // overlap where the bevel joins were, so an outer bend may gain a pixel;
        // nothing else moves, and an opaque colour drawn twice stays the same.
        m_painter.drawLines(ToQLines(points), static_cast<int>(points.size() - 1));
        return;
    }
    if (pen.width <= 1 && (pen.style == EPenStyle::Dash || pen.style == EPenStyle::Dot)) {
        if (const SPixelTarget* direct = Direct()) {
            // Each band steps only the segments that reach its rows; Qt would step the
            // pattern along the whole line in the picture for every band.
            m_stroker.Draw(*direct, points, SPixelTarget::Opaque(pen.color), DashPatternOf(pen.style));
            return;
        }
    }
    UsePen(pen);
    m_painter.drawPolyline(ToQPoints(points), static_cast<int>(points.size()));
}

std::span<const double> CQtCanvas::DashPatternOf(EPenStyle style) {
    std::optional<std::vector<double>>& known = m_dashPatterns[style == EPenStyle::Dot ? 1 : 0];
    if (!known) {
        // A pen of this canvas's own: a shared pen fills in its pattern when first asked,
        // which threads must not do at once.
        QPen pen(Qt::black, 1, style == EPenStyle::Dot ? Qt::DotLine : Qt::DashLine);
        pen.setCosmetic(true);
        const QList<qreal> pattern = pen.dashPattern();
        known.emplace(pattern.begin(), pattern.end());
    }
    return *known;
}

void CQtCanvas::DrawTranslucentLine(std::span<const SScreenPoint> points, bool closed, int width, rgb_t color,
                                    uint8_t alpha) {
    if (points.empty()) return;
    m_painter.save();
    QColor c = ToQColor(color);
    c.setAlpha(alpha);
    QPen pen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    const QPoint* q = ToQPoints(points);
    const auto n = static_cast<int>(points.size());
    // One path, so that the colour is laid once where the line crosses itself.
    if (closed && n > 2)
        m_painter.drawPolygon(q, n);
    else if (n == 1)
        m_painter.drawPoint(q[0]);
    else
        m_painter.drawPolyline(q, n);
    m_painter.restore();
    m_pen.reset();
    m_brush.reset();
}

void CQtCanvas::DrawPixel(int x, int y, rgb_t color) { m_painter.fillRect(QRect(x, y, 1, 1), ToQColor(color)); }

void CQtCanvas::DrawEllipse(const SScreenRect& rect, const SPenStyle& pen) {
    UsePen(pen);
    UseBrush(SBrushStyle{});
    m_painter.drawEllipse(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

QPoint AlignedTextOffset(const QFontMetrics& metrics, const QString& text, ETextAlign align) {
    switch (align) {
        case ETextAlign::LeftTop: return {0, metrics.ascent()};
        case ETextAlign::CentreBaseline: return {-metrics.horizontalAdvance(text) / 2, 0};
        case ETextAlign::CentreBottom: return {-metrics.horizontalAdvance(text) / 2, -metrics.descent()};
        case ETextAlign::CentreMiddle:
            return {-metrics.horizontalAdvance(text) / 2, metrics.ascent() - metrics.height() / 2};
    }
    return {};
}

void CQtCanvas::DrawText(int x, int y, std::string_view text, const STextStyle& style) {
    if (text.empty()) return;
    UseFont(style.font);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QPoint offset = AlignedTextOffset(m_painter.fontMetrics(), s, style.align);
    const int dx = offset.x();
    const int dy = offset.y();
    // Shaped once for the text and its halo: the shaping is most of a label's cost, and
    // drawText would shape it again for each copy. The glyphs land where drawText puts
    // them, the baseline on the given row.
    QTextLayout layout(s, m_painter.font(), m_painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(m_painter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    const qreal ascent = line.ascent();
    const auto drawAt = [&](int ox, int oy) {
        const QPointF at(ox, oy - ascent);
        for (const QGlyphRun& run : runs) m_painter.drawGlyphRun(at, run);
    };
    // Four white copies a pixel off diagonally under the text: a halo that keeps it
    // legible where it crosses lines and fills, as the grid's labels have. copyAt draws
    // the text shifted by a pixel offset.
    const auto draw = [&](const auto& copyAt) {
        if (style.halo) {
            UsePen({EPenStyle::Solid, 1, {255, 255, 255}});
            for (const auto& [hx, hy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{1, 1}})
                copyAt(hx, hy);
        }
        // Text takes the pen's colour; a kept pen spares making one per label.
        UsePen({EPenStyle::Solid, 1, style.color});
        copyAt(0, 0);
    };
    if (style.angle == 0) {
        draw([&](int hx, int hy) { drawAt(x + dx + hx, y + dy + hy); });
        return;
    }
    // A turned label's halo copies lie a whole screen pixel off, not a pixel along the
    // turned axes: their glyphs then sit at the text's fractions of a pixel, and Qt draws
    // them from the glyphs it made for the text instead of rendering each copy anew.
    // The restore puts back the pen set before the save.
    draw([&](int hx, int hy) {
        m_painter.save();
        m_painter.translate(x + hx, y + hy);
        m_painter.rotate(-style.angle);  // the painter turns clockwise on screen
        drawAt(dx, dy);
        m_painter.restore();
    });
}

STextExtent CQtCanvas::MeasureText(std::string_view text, ELabelFont font) {
    const QFontMetrics metrics(m_styles.Fonts().Font(font));
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {metrics.horizontalAdvance(s), metrics.height()};
}

void CQtCanvas::DrawIcon(int x, int y, uint16_t icon) {
    const CQtIconSet::SIcon& i = m_styles.Icons().Icon(icon, m_ratio);
    m_painter.drawImage(QPoint(x - i.hotspot.x(), y - i.hotspot.y()), i.image);
}

SScreenRect CQtCanvas::IconBox(int x, int y, uint16_t icon) {
    const CQtIconSet::SIcon& i = m_styles.Icons().Icon(icon, m_ratio);
    const int left = x - i.hotspot.x();
    const int top = y - i.hotspot.y();
    const QSize size = i.image.deviceIndependentSize().toSize();
    return {left, top, left + size.width(), top + size.height()};
}

bool CQtCanvas::DrawImage(const CImageBuffer& picture, const SScreenRect& box, EStretchMode mode) {
    if (picture.width <= 0 || picture.height <= 0 || box.Width() <= 0 || box.Height() <= 0) return false;
    if (picture.bgr.size() < static_cast<std::size_t>(picture.stride) * picture.height) return false;
    const QImage source = Wrap(picture);
    // Only the part of the box inside the canvas is stretched.
    const QRect target = ToQRect(box) & QRect(0, 0, m_width, m_height);
    if (target.isEmpty()) return true;
    const double sx = static_cast<double>(picture.width) / box.Width();
    const double sy = static_cast<double>(picture.height) / box.Height();
    const QRectF part((target.left() - box.left) * sx, (target.top() - box.top) * sy, target.width() * sx,
                      target.height() * sy);

    if (mode == EStretchMode::Fast) {
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        m_painter.drawImage(QRectF(target), source, part);
        return true;
    }
    // Averaging: shrink the visible part of the picture with an area filter.
    const QRect whole = part.toAlignedRect() & source.rect();
    if (whole.isEmpty()) return true;
    const int w = std::max(1, static_cast<int>(std::lround(whole.width() / sx)));
    const int h = std::max(1, static_cast<int>(std::lround(whole.height() / sy)));
    // Shrunk to device pixels, so that a high-resolution screen shows the detail it can.
    QImage shrunk = source.copy(whole).scaled(static_cast<int>(std::lround(w * m_ratio)),
                                              static_cast<int>(std::lround(h * m_ratio)), Qt::IgnoreAspectRatio,
                                              Qt::SmoothTransformation);
    if (shrunk.isNull()) return false;
    shrunk.setDevicePixelRatio(m_ratio);
    const QPoint at(box.left + static_cast<int>(std::lround(whole.left() / sx)),
                    box.top + static_cast<int>(std::lround(whole.top() / sy)));
    m_painter.drawImage(at, shrunk);
    return true;
}

void CQtCanvas::XorPatternRect(const SScreenRect& rect) {
    m_painter.save();
    m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    m_painter.fillRect(ToQRect(rect), m_styles.XorPattern());
    m_painter.restore();
}

void CQtCanvas::XorPatternPolygon(std::span<const SScreenPoint> points) {
    if (points.empty()) return;
    m_painter.save();
    m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(m_styles.XorPattern());
    m_painter.drawPolygon(ToQPoints(points), static_cast<int>(points.size()), Qt::OddEvenFill);
    m_painter.restore();
    m_pen.reset();
    m_brush.reset();
}
