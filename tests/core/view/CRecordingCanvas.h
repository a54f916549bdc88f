#pragma once

#include <string>
#include <vector>

#include "model/CRasterImage.h"
#include "platform/ICanvas.h"

// A canvas that records what is drawn on it, for the logic tests of the view.
class CRecordingCanvas : public ICanvas {
public:
    enum class EOp { FillRect, FrameRect, Polygon, Polyline, Ellipse, Text, Icon, Image, XorRect, XorPolygon, Highlight, Pixel };
    struct SOp {
        EOp op;
        std::vector<SScreenPoint> points;
        SScreenRect rect;
        SPenStyle pen;
        SBrushStyle brush;
        std::string text;
        STextStyle textStyle;
        int x = 0, y = 0;
        uint16_t icon = 0;
        EStretchMode stretch = EStretchMode::Fast;
        const CImageBuffer* picture = nullptr;
        SScreenPoint brushOrigin;
    };

    CRecordingCanvas(int width, int height) : m_width(width), m_height(height) {}

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    bool DashesSkipOutside() const override { return dashesSkipOutside; }
    bool dashesSkipOutside = false;
    void SetBrushOrigin(int x, int y) override { m_origin = {x, y}; }
    void SetOpaqueBackground(bool, rgb_t) override {}
    void FillRect(const SScreenRect& r, const SBrushStyle& b) override {
        SOp o = Make(EOp::FillRect);
        o.rect = r;
        o.brush = b;
        ops.push_back(o);
    }
    void FrameRect(const SScreenRect& r, rgb_t color) override {
        SOp o = Make(EOp::FrameRect);
        o.rect = r;
        o.pen.color = color;
        ops.push_back(o);
    }
    void DrawPolygon(std::span<const SScreenPoint> p, const SPenStyle& pen, const SBrushStyle& b) override {
        SOp o = Make(EOp::Polygon);
        o.points.assign(p.begin(), p.end());
        o.pen = pen;
        o.brush = b;
        ops.push_back(o);
    }
    void DrawPolyline(std::span<const SScreenPoint> p, const SPenStyle& pen) override {
        SOp o = Make(EOp::Polyline);
        o.points.assign(p.begin(), p.end());
        o.pen = pen;
        ops.push_back(o);
    }
    void DrawEllipse(const SScreenRect& r, const SPenStyle& pen) override {
        SOp o = Make(EOp::Ellipse);
        o.rect = r;
        o.pen = pen;
        ops.push_back(o);
    }
    void DrawText(int x, int y, std::string_view text, const STextStyle& style) override {
        SOp o = Make(EOp::Text);
        o.x = x;
        o.y = y;
        o.text = text;
        o.textStyle = style;
        ops.push_back(o);
    }
    STextExtent MeasureText(std::string_view text, ELabelFont) override {
        return {static_cast<int>(7 * text.size()), 14};
    }
    void DrawIcon(int x, int y, uint16_t icon) override {
        SOp o = Make(EOp::Icon);
        o.x = x;
        o.y = y;
        o.icon = icon;
        ops.push_back(o);
    }
    bool DrawImage(const CImageBuffer& picture, const SScreenRect& box, EStretchMode mode) override {
        SOp o = Make(EOp::Image);
        o.picture = &picture;
        o.rect = box;
        o.stretch = mode;
        ops.push_back(o);
        return !failImages;
    }
    void XorPatternRect(const SScreenRect& r) override {
        SOp o = Make(EOp::XorRect);
        o.rect = r;
        ops.push_back(o);
    }
    void DrawTranslucentLine(std::span<const SScreenPoint> p, bool closed, int width, rgb_t color,
                             uint8_t alpha) override {
        SOp o = Make(EOp::Highlight);
        o.points.assign(p.begin(), p.end());
        o.pen = {EPenStyle::Solid, static_cast<uint8_t>(width), color};
        o.x = closed ? 1 : 0;
        o.y = alpha;
        ops.push_back(o);
    }
    void DrawPixel(int x, int y, rgb_t color) override {
        SOp o = Make(EOp::Pixel);
        o.x = x;
        o.y = y;
        o.pen = {EPenStyle::Solid, 1, color};
        ops.push_back(o);
    }
    // Icons are 32 x 32 with the hotspot in the middle.
    SScreenRect IconBox(int x, int y, uint16_t) override { return {x - 16, y - 16, x + 16, y + 16}; }
    void XorPatternPolygon(std::span<const SScreenPoint> p) override {
        SOp o = Make(EOp::XorPolygon);
        o.points.assign(p.begin(), p.end());
        ops.push_back(o);
    }

    std::vector<SOp> Of(EOp op) const {
        std::vector<SOp> out;
        for (const SOp& o : ops)
            if (o.op == op) out.push_back(o);
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const SOp& o : ops)
            if (o.op == EOp::Text) out.push_back(o.text);
        return out;
    }

    std::vector<SOp> ops;
    bool failImages = false;

private:
    SOp Make(EOp op) const {
        SOp o{};
        o.op = op;
        o.brushOrigin = m_origin;
        return o;
    }
    int m_width;
    int m_height;
    SScreenPoint m_origin;
};
