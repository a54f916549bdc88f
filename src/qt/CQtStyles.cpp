#include "qt/CQtStyles.h"

#include <QImage>
#include <QPainter>

#include "model/TypeCatalogue.h"
#include "view/FixedStyles.h"

namespace {

QColor ToQColor(rgb_t c) { return QColor(c.r, c.g, c.b); }

// Qt blends a texture brush's row in pieces no wider than its tile: a tile of many
// periods of the pattern is blended in long runs. The same pixels, as the width is a
// whole number of periods.
constexpr int kTileWidth = 256;

// 16 x 16 green with a small olive cross in its top-left corner.
QImage ForestPattern() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    const QRgb olive = qRgb(128, 128, 0);
    image.setPixel(1, 0, olive);
    image.setPixel(0, 1, olive);
    image.setPixel(1, 1, olive);
    image.setPixel(2, 1, olive);
    image.setPixel(1, 2, olive);
    image.setPixel(1, 3, olive);
    return image;
}

// The tile repeated across kTileWidth pixels.
QImage Widened(const QImage& tile) {
    QImage wide(kTileWidth, tile.height(), tile.format());
    QPainter painter(&wide);
    painter.fillRect(wide.rect(), QBrush(tile));
    painter.end();
    return wide;
}

// The 8 x 8 dot pattern of the selection.
QImage DotPattern() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    constexpr int kDots[8][2] = {{2, 0}, {6, 0}, {0, 2}, {4, 2}, {2, 4}, {6, 4}, {0, 6}, {4, 6}};
    for (const auto& d : kDots) image.setPixel(d[0], d[1], qRgb(255, 255, 255));
    return image;
}

// The hatch as a ready-coloured tile of 8-pixel periods. Qt colours a pattern brush's
// bitmap afresh, into a new image, every time the brush is set; polygons of alternating
// types would pay that per polygon. Painted by Qt itself, the tile holds exactly those
// pixels, and a texture brush tiles it from the same origin.
QBrush HatchBrush(const QColor& color, Qt::BrushStyle pattern) {
    QImage tile(kTileWidth, 8, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.fillRect(tile.rect(), QBrush(color, pattern));
    painter.end();
    return QBrush(tile);
}

}  // namespace

CQtStyles::CQtStyles() : m_forestPattern(ForestPattern()), m_xorPattern(DotPattern()) { InitTypeStyles(); }

uint64_t CQtStyles::Key(const SPenStyle& s) {
    if (s.IsNull()) return 0;
    return (static_cast<uint64_t>(s.style) << 32) | (static_cast<uint64_t>(s.width) << 24) |
           (static_cast<uint64_t>(s.color.r) << 16) | (static_cast<uint64_t>(s.color.g) << 8) | s.color.b;
}

uint64_t CQtStyles::Key(const SBrushStyle& s) {
    if (s.IsNone()) return 0;
    return (static_cast<uint64_t>(s.style) << 24) | (static_cast<uint64_t>(s.color.r) << 16) |
           (static_cast<uint64_t>(s.color.g) << 8) | s.color.b;
}

void CQtStyles::InitTypeStyles() {
    namespace fs = fixed_styles;
    for (const CTypeDesc& t : TypeCatalogue()) {
        Pen(t.pen);
        Pen(t.extraPen);
        Brush(t.brush);
        Brush(fs::TransparentBrushOf(t));
    }
    for (const SPenStyle& p : {fs::kNullPen, fs::kTrackPen, fs::kBlackPen, fs::kWhitePen3, fs::kGridPen, fs::kSelectionPen})
        Pen(p);
    for (const SBrushStyle& b : {fs::kWhiteBrush, fs::kWhiteCrossHatch, fs::kGreyBrush, fs::kBlackCrossHatch, fs::kNoBrush})
        Brush(b);
}

const QPen& CQtStyles::Pen(const SPenStyle& style) {
    const uint64_t key = Key(style);
    const std::lock_guard hold(m_lock);
    auto it = m_pens.find(key);
    if (it == m_pens.end()) it = m_pens.emplace(key, MakePen(style)).first;
    return it->second;
}

const QBrush& CQtStyles::Brush(const SBrushStyle& style) {
    const uint64_t key = Key(style);
    const std::lock_guard hold(m_lock);
    auto it = m_brushes.find(key);
    if (it == m_brushes.end()) it = m_brushes.emplace(key, MakeBrush(style)).first;
    return it->second;
}

QPen CQtStyles::MakePen(const SPenStyle& style) {
    if (style.IsNull()) return QPen(Qt::NoPen);
    QPen pen(ToQColor(style.color));
    pen.setWidth(style.width);
    switch (style.style) {
        case EPenStyle::Dash: pen.setStyle(Qt::DashLine); break;
        case EPenStyle::Dot: pen.setStyle(Qt::DotLine); break;
        default: pen.setStyle(Qt::SolidLine); break;
    }
    if (style.width <= 1) {
        pen.setCosmetic(true);
    } else {
        // Square caps: the canvas draws solid wide lines segment by segment, and
        // Qt fills square-capped segments directly; round ones go through its
        // stroker. The bevel join serves the dashed ones drawn as a polyline.
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::BevelJoin);
    }
    return pen;
}

QBrush CQtStyles::MakeBrush(const SBrushStyle& style) const {
    const QColor color = ToQColor(style.color);
    switch (style.style) {
        case EBrushStyle::None: return QBrush(Qt::NoBrush);
        case EBrushStyle::Solid: return QBrush(color);
        case EBrushStyle::BackwardDiagonalHatch: return HatchBrush(color, Qt::BDiagPattern);
        case EBrushStyle::DiagonalCrossHatch: return HatchBrush(color, Qt::DiagCrossPattern);
        case EBrushStyle::GreenPattern:
        case EBrushStyle::CemeteryPattern: return QBrush(Widened(m_forestPattern));
    }
    return QBrush(Qt::NoBrush);
}
