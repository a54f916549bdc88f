#pragma once

#include "platform/ICanvas.h"

class CQtCanvas;

// The Qt canvas for SVG and PDF output. Hatches and patterns are texture brushes on the
// screen, which SVG cannot hold at all and PDF only as blurred bitmaps; here hatches are
// drawn as lines clipped to the shape and patterns as their main colour, so that every
// fill stays vector. Everything else goes to the Qt canvas unchanged.
class CVectorCanvas final : public ICanvas {
public:
    explicit CVectorCanvas(CQtCanvas& canvas) : m_canvas(canvas) {}

    int Width() const override;
    int Height() const override;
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
    void DrawText(int x, int y, std::string_view text, const STextStyle& style) override;
    STextExtent MeasureText(std::string_view text, ELabelFont font) override;
    void DrawIcon(int x, int y, uint16_t icon) override;
    SScreenRect IconBox(int x, int y, uint16_t icon) override;
    bool DrawImage(const CImageBuffer& picture, const SScreenRect& box, EStretchMode mode) override;
    void XorPatternRect(const SScreenRect& rect) override;
    void XorPatternPolygon(std::span<const SScreenPoint> points) override;

private:
    // True when the brush was drawn here; false when the Qt canvas draws it as it is.
    bool FillPatterned(std::span<const SScreenPoint> points, const SBrushStyle& brush);

    CQtCanvas& m_canvas;
    int m_originX = 0;
    int m_originY = 0;
};
