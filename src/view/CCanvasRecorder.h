#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ICanvas.h"

// A canvas that keeps what is drawn on it, with the rows each drawing may touch, and draws
// it again later into the bands of a picture, each band on its own thread: the points of
// a region are worked out once however many bands it crosses. Sizes, text extents and icon
// boxes are asked of the canvas the picture is for. Buffers keep their capacity, so a pass
// allocates only while a recording grows beyond the last one.
class CCanvasRecorder final : public ICanvas {
public:
    // Forgets what was kept; measures through target from now on (which must outlive it).
    void Reset(ICanvas& target);
    bool Empty() const { return m_ops.empty(); }

    // Draws what was kept, in order, into canvas, leaving out what cannot reach the rows
    // top to bottom (exclusive). False when the stop flag ended it. scratch is the
    // caller's (one per thread).
    bool Replay(ICanvas& canvas, int top, int bottom, const std::atomic<bool>& stop,
                std::vector<SScreenPoint>& scratch) const;

    int Width() const override { return m_target->Width(); }
    int Height() const override { return m_target->Height(); }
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
    bool DashesSkipOutside() const override { return m_target->DashesSkipOutside(); }
    void DrawText(int x, int y, std::string_view text, const STextStyle& style) override;
    STextExtent MeasureText(std::string_view text, ELabelFont font) override;
    void DrawIcon(int x, int y, uint16_t icon) override;
    SScreenRect IconBox(int x, int y, uint16_t icon) override { return m_target->IconBox(x, y, icon); }
    bool DrawImage(const CImageBuffer& picture, const SScreenRect& box, EStretchMode mode) override;
    void XorPatternRect(const SScreenRect& rect) override;
    void XorPatternPolygon(std::span<const SScreenPoint> points) override;

private:
    enum class EOp : uint8_t {
        BrushOrigin,
        Background,
        FillRect,
        FrameRect,
        Polygon,
        Polyline,
        TranslucentLine,
        Pixel,
        Ellipse,
        Text,
        Icon,
        Image,
        XorRect,
        XorPolygon
    };
    struct SOp {
        EOp op;
        bool flag = false;      // opaque background, closed translucent line
        uint8_t alpha = 0;
        EStretchMode stretch = EStretchMode::Fast;
        SPenStyle pen;
        SBrushStyle brush;
        STextStyle text;
        int top = 0;     // rows the drawing may touch, both included
        int bottom = 0;
        SScreenRect rect;  // a box, or x and y in left and top; a width in right
        uint32_t first = 0;  // points or text in their buffers
        uint32_t count = 0;
        uint16_t icon = 0;
        const CImageBuffer* picture = nullptr;
    };
    SOp& Add(EOp op, int top, int bottom);
    // Keeps the points; widens the op's rows to theirs and reach pixels beyond.
    void KeepPoints(SOp& op, std::span<const SScreenPoint> points, int reach);
    std::span<const SScreenPoint> PointsOf(const SOp& op) const { return {m_points.data() + op.first, op.count}; }
    // The op's points with every run of them beyond the rows or beside the picture (and the
    // pen's reach) on one side joined by one straight line on that side: what the band
    // shows is the same.
    std::span<const SScreenPoint> Near(const SOp& op, int top, int bottom, std::vector<SScreenPoint>& scratch) const;
    // An open dashed line without the segments after the last that can reach the rows but
    // one: a stroker steps a line from its start, so what follows moves no dash before it,
    // and the one kept past the last takes the end's cap beyond the rows.
    static std::span<const SScreenPoint> UpToLastReaching(std::span<const SScreenPoint> points, int low, int high);
    // A solid line, or a polygon's outline (closed), in the pieces that can reach a band's
    // rows: a segment wholly beyond one side of the band or the picture, with the pen's
    // reach, is left out, so the platform neither strokes nor steps through it, unless it
    // adjoins one that is drawn: Qt starts a one-pixel segment by the direction of the
    // last one it drew, and caps only the ends of a piece. So a piece also starts only with
    // a segment that Qt draws, one not wholly beyond the picture.
    // The bounds of each run of kBoxPoints kept points (counted over all ops), so that a band
    // passes over a stretch of a line beyond its rows without reading its points.
    static constexpr std::size_t kBoxPoints = 32;
    struct SBox {
        int left, top, right, bottom;  // all included
    };
    struct SPieces {
        std::span<const SScreenPoint> points;
        std::span<const SBox> boxes;  // of all kept points
        std::size_t base = 0;         // where points start among them
        bool closed = false;
        // Beyond: bits for above, below, left and right of these; 0 within.
        int low = 0, high = 0, left = 0, right = 0;
        int width = 0, height = 0;  // of the picture
        std::size_t segments = 0;
        std::size_t first = 0;  // the first segment left out; segments when none is
        unsigned Beyond(const SScreenPoint& p) const {
            return (p.y < low ? 1u : 0u) | (p.y >= high ? 2u : 0u) | (p.x < left ? 4u : 0u) | (p.x >= right ? 8u : 0u);
        }
        // The point after i around the line; no division, as this runs for every segment.
        std::size_t After(std::size_t i) const { return i + 1 == points.size() ? 0 : i + 1; }
        bool Away(std::size_t i) const { return (Beyond(points[i]) & Beyond(points[After(i)])) != 0; }
        bool OffPicture(std::size_t i) const {
            const SScreenPoint& a = points[i];
            const SScreenPoint& b = points[After(i)];
            return (a.x < 0 && b.x < 0) || (a.x >= width && b.x >= width) || (a.y < 0 && b.y < 0) ||
                   (a.y >= height && b.y >= height);
        }
        bool Left(std::size_t i) const {
            if (!Away(i)) return false;
            const bool before = closed ? Away(i == 0 ? segments - 1 : i - 1) : i == 0 || Away(i - 1);
            if (!closed && i + 1 == segments) return before;
            const std::size_t next = i + 1 == segments ? 0 : i + 1;
            return before && Away(next) && !OffPicture(next);
        }
        // How many segments from i on are left out for certain, from the box of the points
        // from i - 1 on: within the picture (so no segment is beyond it) and wholly above or
        // below the reach, each segment and its neighbours lie beyond on one side.
        std::size_t KnownLeft(std::size_t i) const {
            if (i == 0 || i + 2 >= points.size()) return 0;
            const std::size_t box = (base + i - 1) / kBoxPoints;
            const std::size_t end = std::min(points.size(), (box + 1) * kBoxPoints - base);
            if (i + 3 > end) return 0;
            const SBox& b = boxes[box];
            const bool inside = b.left >= 0 && b.right < width && b.top >= 0 && b.bottom < height;
            if (!inside || !(b.bottom < low || b.top >= high)) return 0;
            return end - 2 - i;  // segments i to end - 3: their points i - 1 to end - 1
        }
        // How many segments from i on are kept for certain: the box of the points from i on
        // is within the reach on every side, so none of them is beyond anything.
        std::size_t KnownKept(std::size_t i) const {
            const std::size_t box = (base + i) / kBoxPoints;
            const std::size_t end = std::min(points.size(), (box + 1) * kBoxPoints - base);
            if (i + 2 > end) return 0;
            const SBox& b = boxes[box];
            if (b.top < low || b.bottom >= high || b.left < left || b.right >= right) return 0;
            return end - 1 - i;  // segments i to end - 2
        }
        bool Split() const { return first < segments; }
    };
    SPieces PiecesOf(const SOp& op, bool closed, int top, int bottom) const;
    static void DrawPieces(ICanvas& canvas, const SPieces& pieces, const SPenStyle& pen,
                           std::vector<SScreenPoint>& scratch);

    ICanvas* m_target = nullptr;
    int m_width = 0;  // of the picture
    int m_height = 0;
    bool m_dashesSkipOutside = false;
    std::vector<SOp> m_ops;
    std::vector<SScreenPoint> m_points;
    std::vector<SBox> m_boxes;
    std::string m_texts;
    std::array<int, 2> m_fontHeights{-1, -1};  // of the label fonts, asked once per recording
    // The last text measured: a label is measured for its place, then drawn.
    std::string m_measured;
    ELabelFont m_measuredFont = ELabelFont::Common;
    STextExtent m_measuredExtent{};
};
