#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QLine>
#include <QPoint>

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ICanvas.h"
#include "view/raster/PolygonFill.h"
#include "view/raster/SPixelTarget.h"
#include "view/raster/ThinLine.h"

class CQtStyles;
class QPaintDevice;

// ICanvas on a QPainter: the back buffer (a QImage) or a widget being painted. The
// painter lives as long as the canvas. Pens and brushes come from the styles made
// at start-up; the last ones set are remembered so that a run of regions of one
// type sets them once.
// Where text drawn at a point starts, for its alignment: the offset from the point to the
// start of its baseline, in the font's metrics.
QPoint AlignedTextOffset(const QFontMetrics& metrics, const QString& text, ETextAlign align);

class CQtCanvas final : public ICanvas {
public:
    CQtCanvas(QPaintDevice& device, CQtStyles& styles);
    // Changes only the pixels inside clip. Where lines meet the device's edges is worked
    // out for the whole device, so canvases of several clips on views of one picture
    // draw exactly what one canvas of it draws.
    CQtCanvas(QPaintDevice& device, CQtStyles& styles, const SScreenRect& clip);
    ~CQtCanvas() override;
    CQtCanvas(const CQtCanvas&) = delete;
    CQtCanvas& operator=(const CQtCanvas&) = delete;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void SetBrushOrigin(int x, int y) override;
    void SetOpaqueBackground(bool opaque, rgb_t color) override;
    void FillRect(const SScreenRect& rect, const SBrushStyle& brush) override;
    void FrameRect(const SScreenRect& rect, rgb_t color) override;
    void DrawPolygon(std::span<const SScreenPoint> points, const SPenStyle& pen, const SBrushStyle& brush) override;
    void DrawPolyline(std::span<const SScreenPoint> points, const SPenStyle& pen) override;
    void DrawTranslucentLine(std::span<const SScreenPoint> points, bool closed, int width, rgb_t color,
                             uint8_t alpha) override;
    void DrawPixel(int x, int y, rgb_t color) override;
    void DrawEllipse(const SScreenRect& rect, const SPenStyle& pen) override;
    // Qt's one-pixel stroker clips each segment to the device before it steps the pattern;
    // a wider pen (a logical pixel on a high-resolution screen) is dashed along its length.
    bool DashesSkipOutside() const override { return m_ratio == 1; }
    void DrawText(int x, int y, std::string_view text, const STextStyle& style) override;
    STextExtent MeasureText(std::string_view text, ELabelFont font) override;
    void DrawIcon(int x, int y, uint16_t icon) override;
    SScreenRect IconBox(int x, int y, uint16_t icon) override;
    bool DrawImage(const CImageBuffer& picture, const SScreenRect& box, EStretchMode mode) override;
    void XorPatternRect(const SScreenRect& rect) override;
    void XorPatternPolygon(std::span<const SScreenPoint> points) override;

    QPainter& Painter() { return m_painter; }

private:
    // The picture's pixels when the canvas may write them itself: a 32-bit image at one
    // device pixel per logical one, drawn on without a transform or blending.
    const SPixelTarget* Direct() const;
    // How the canvas fills with the brush itself: a solid colour, or a tile of opaque and
    // clear pixels (hatches, patterns) while the background is transparent; none when Qt
    // must.
    const SFillPaint* FillPaintOf(const SBrushStyle& brush);
    // Qt's dash and gap lengths of a one-pixel pen of the style.
    std::span<const double> DashPatternOf(EPenStyle style);
    void UsePen(const SPenStyle& pen);
    // The styles' objects, looked up once per canvas: the styles' own maps are shared
    // by the threads of a banded pass.
    const QPen& PenOf(const SPenStyle& pen);
    const QBrush& BrushOf(const SBrushStyle& brush);
    void UseBrush(const SBrushStyle& brush);
    void UseFont(ELabelFont font);
    // Copies the points into the reused buffer of Qt points.
    const QPoint* ToQPoints(std::span<const SScreenPoint> points);
    // The segments between consecutive points (at least two) into the reused buffer.
    const QLine* ToQLines(std::span<const SScreenPoint> points);

    CQtStyles& m_styles;
    QPainter m_painter;
    int m_width;
    int m_height;
    qreal m_ratio;  // device pixels per logical pixel
    std::optional<SPixelTarget> m_direct;  // none on other devices
    struct SKnownFill {
        std::optional<SFillPaint> paint;
        QImage tile;  // keeps the tile's pixels
    };
    std::unordered_map<uint64_t, SKnownFill> m_knownFills;
    CPolygonFiller m_filler;
    CThinLineStroker m_stroker;
    std::array<std::optional<std::vector<double>>, 2> m_dashPatterns;  // of the dash and the dot
    QPoint m_brushOrigin;
    std::vector<QPoint> m_points;
    std::vector<QLine> m_lines;
    std::optional<uint64_t> m_pen;
    std::optional<uint64_t> m_brush;
    std::optional<ELabelFont> m_font;
    std::array<std::optional<QFont>, 2> m_ownFonts;  // per label font
    std::unordered_map<uint64_t, const QPen*> m_knownPens;
    std::unordered_map<uint64_t, const QBrush*> m_knownBrushes;
};
