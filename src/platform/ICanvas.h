#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "model/CTypeDesc.h"

struct CImageBuffer;

// A position in window pixels, y growing downwards.
struct SScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const SScreenPoint&, const SScreenPoint&) = default;
};

// A pixel box; right and bottom are just outside it.
struct SScreenRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

struct STextExtent {
    int width = 0;
    int height = 0;
};

// Which point of the text the drawing position names.
enum class ETextAlign : uint8_t {
    LeftTop,         // top-left corner of the text's cell
    CentreBaseline,  // middle of the baseline
    CentreBottom,    // middle of the cell's bottom edge
    CentreMiddle,    // centre of the cell
};

struct STextStyle {
    ELabelFont font = ELabelFont::Common;
    rgb_t color;
    ETextAlign align = ETextAlign::LeftTop;
    int angle = 0;  // whole degrees, counter-clockwise, -90 to 90
    bool halo = false;  // a thin white outline around the glyphs, so that text reads over lines
};

enum class EStretchMode : uint8_t {
    Fast,    // nearest pixel, for enlarging
    Smooth,  // averaging, for shrinking
};

// Where the map and its overlays are drawn: the back buffer, or the window over it.
// Styles are passed as data; an implementation makes each pen and brush once and
// keeps it. Text is UTF-8. Background mode is transparent unless set opaque.
class ICanvas {
public:
    virtual ~ICanvas() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Where hatches and pattern brushes start, so that they move with the map.
    virtual void SetBrushOrigin(int x, int y) = 0;
    // Gaps of dotted and dashed lines are painted in the colour while opaque.
    virtual void SetOpaqueBackground(bool opaque, rgb_t color) = 0;

    virtual void FillRect(const SScreenRect& rect, const SBrushStyle& brush) = 0;
    // A one-pixel frame just inside the box.
    virtual void FrameRect(const SScreenRect& rect, rgb_t color) = 0;
    // A closed polygon, alternate filling, outlined with the pen.
    virtual void DrawPolygon(std::span<const SScreenPoint> points, const SPenStyle& pen, const SBrushStyle& brush) = 0;
    virtual void DrawPolyline(std::span<const SScreenPoint> points, const SPenStyle& pen) = 0;
    // A wide line in a colour that lets the picture below show through (alpha 0 to 255),
    // with round ends and joins; closed joins the last point to the first.
    virtual void DrawTranslucentLine(std::span<const SScreenPoint> points, bool closed, int width, rgb_t color,
                                     uint8_t alpha) = 0;
    // One pixel (a logical one) in the colour.
    virtual void DrawPixel(int x, int y, rgb_t color) = 0;
    // The ellipse inside the box, not filled.
    virtual void DrawEllipse(const SScreenRect& rect, const SPenStyle& pen) = 0;

    // Whether the dash pattern of a dashed or dotted line steps only along the parts of the
    // line within kDashMargin pixels of the picture, so that a run of points beyond one of
    // its edges may be joined by a straight line on the same side without moving a dash.
    virtual bool DashesSkipOutside() const { return false; }
    static constexpr int kDashMargin = 6;

    virtual void DrawText(int x, int y, std::string_view text, const STextStyle& style) = 0;
    virtual STextExtent MeasureText(std::string_view text, ELabelFont font) = 0;

    // The 32 x 32 icon of the number with its hotspot on (x, y).
    virtual void DrawIcon(int x, int y, uint16_t icon) = 0;
    // The box that DrawIcon covers with its picture for the same arguments.
    virtual SScreenRect IconBox(int x, int y, uint16_t icon) = 0;
    // Stretches the picture into the box; false when that failed.
    virtual bool DrawImage(const CImageBuffer& picture, const SScreenRect& box, EStretchMode mode) = 0;

    // Inverts the pixels under the 8 x 8 dot pattern (exclusive-or with the screen).
    virtual void XorPatternRect(const SScreenRect& rect) = 0;
    virtual void XorPatternPolygon(std::span<const SScreenPoint> points) = 0;
};
