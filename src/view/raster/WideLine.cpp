#include "view/raster/WideLine.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// 16.16 fixed point, as the edges are stepped from row to row.
using fixed_t = int64_t;
constexpr double kOne = 65536.0;

fixed_t ToFixed(double v) {
    const double scaled = v * kOne;
    if (scaled > static_cast<double>(std::numeric_limits<fixed_t>::max())) return std::numeric_limits<fixed_t>::max();
    if (scaled < static_cast<double>(std::numeric_limits<fixed_t>::min())) return std::numeric_limits<fixed_t>::min();
    return static_cast<fixed_t>(scaled);
}

int FixedFloor(fixed_t v) { return static_cast<int>(v >> 16); }

// A horizontal or vertical edge has a slope far beyond any picture rather than a division
// by zero.
double Slope(double dx, double dy) { return dy == 0 ? (dx > 0 ? 1e20 : -1e20) : dx / dy; }

// Equal to a 64th of a pixel.
bool SameAt26Dot6(double p, double q) { return static_cast<int>((q - p) * 64.) == 0; }

// The corners lie within a few pixels of the picture, far inside a 64-bit integer: a
// truncation put right for negative values is the floor, without the slow generic one.
double Snap26Dot6(double v) {
    const double scaled = v * 64;
    auto whole = static_cast<int64_t>(scaled);
    if (static_cast<double>(whole) > scaled) --whole;
    return static_cast<double>(whole) * (1 / 64.0);
}

// Rows below a pixel centre: -1 for any value under half a pixel.
int LastRowBefore(double v) { return v < 0.5 ? -1 : static_cast<int>(v - 0.5); }

struct SPoint {
    double x, y;
};

// As Qt measures a line: hypot, whose last bit differs from the plain root's now and then
// (17 by 27 already). A call costs more than the rest of a short segment's set-up, so the
// lengths of the short steps that make up a map at small scales are kept in a table.
double LengthOf(int dx, int dy) {
    constexpr int kShort = 16;
    static const std::array<double, kShort * kShort> kLengths = [] {
        std::array<double, kShort * kShort> lengths{};
        for (int x = 0; x < kShort; ++x)
            for (int y = 0; y < kShort; ++y) lengths[x * kShort + y] = std::hypot(double(x), double(y));
        return lengths;
    }();
    const unsigned ux = static_cast<unsigned>(std::abs(dx)), uy = static_cast<unsigned>(std::abs(dy));
    if (ux < kShort && uy < kShort) return kLengths[ux * kShort + uy];
    return std::hypot(static_cast<double>(dx), static_cast<double>(dy));
}

// The pixels of an upright rectangle: from pa down to pb, width times its height across.
void FillUpright(const SPixelTarget& target, SPoint pa, SPoint pb, double width, uint32_t color) {
    if (pa.y > pb.y) std::swap(pa, pb);
    const double halfWidth = 0.5 * width * (pb.y - pa.y);
    const double left = std::clamp(pa.x - halfWidth, 0.0, static_cast<double>(target.width));
    const double right = std::clamp(pa.x + halfWidth, 0.0, static_cast<double>(target.width));
    const double top = std::clamp(pa.y, 0.0, static_cast<double>(target.height));
    const double bottom = std::clamp(pb.y, 0.0, static_cast<double>(target.height));
    if (SameAt26Dot6(left, right) || SameAt26Dot6(top, bottom)) return;
    const int iLeft = static_cast<int>(left + 0.5);
    const int iRight = LastRowBefore(right);
    const int iTop = std::max(static_cast<int>(top + 0.5), target.clip.top);
    const int iBottom = std::min(LastRowBefore(bottom), target.clip.bottom - 1);
    for (int y = iTop; y <= iBottom; ++y) target.Span(y, iLeft, iRight, color);
}

// A horizontal quad, turned into the upright rectangle of the same pixels.
void FillLevel(const SPixelTarget& target, SPoint pa, SPoint pb, double width, uint32_t color) {
    const double x = (pa.x + pb.x) * 0.5;
    const double dx = std::abs(pb.x - pa.x) * 0.5;
    const double y = pa.y;
    const double dy = width * dx;
    FillUpright(target, {x, y - dy}, {x, y + dy}, 1 / width, color);
}

// A quad at an angle: its corners snapped to 26.6 fixed point, its four edges walked down.
// At small scales most segments are a pixel or two long and span a few rows: the corners
// are picked and the edges stepped without branches on the data, which the processor
// would guess wrong about every other segment.
void FillTurned(const SPixelTarget& target, SPoint pa, SPoint pb, double width, uint32_t color) {
    if (pa.y > pb.y) std::swap(pa, pb);
    const double half = 0.5 * width;
    const SPoint across{(pb.y - pa.y) * half, -(pb.x - pa.x) * half};
    const auto plus = [](const SPoint& p, const SPoint& q) { return SPoint{Snap26Dot6(p.x + q.x), Snap26Dot6(p.y + q.y)}; };
    const auto minus = [](const SPoint& p, const SPoint& q) { return SPoint{Snap26Dot6(p.x - q.x), Snap26Dot6(p.y - q.y)}; };
    const SPoint aPlus = plus(pa, across), aMinus = minus(pa, across);
    const SPoint bPlus = plus(pb, across), bMinus = minus(pb, across);
    // The corners by height: top, then left and right (either may be the higher), bottom.
    const bool rightward = pa.x < pb.x;
    const SPoint top = rightward ? aPlus : aMinus;
    const SPoint left = rightward ? aMinus : bMinus;
    const SPoint right = rightward ? bPlus : aPlus;
    const SPoint bottom = rightward ? bMinus : bPlus;
    const double topLeftSlope = Slope(left.x - top.x, left.y - top.y);
    const double topRightSlope = Slope(right.x - top.x, right.y - top.y);
    const double bottomLeftSlope = Slope(bottom.x - left.x, bottom.y - left.y);
    const double bottomRightSlope = Slope(bottom.x - right.x, bottom.y - right.y);

    const int iTop = static_cast<int>(top.y + 0.5);
    const int iLeft = LastRowBefore(left.y);
    const int iRight = LastRowBefore(right.y);
    const int iBottom = LastRowBefore(bottom.y);
    const int first = std::max(iTop, target.clip.top), last = std::min(iBottom, target.clip.bottom - 1);
    if (first > last) return;
    // Where each edge crosses the first pixel centre row below its upper end; the left
    // edges half a pixel right, the right ones half a pixel left, so that a pixel is in
    // when its centre is. The left edge is the upper one down to the left corner's row,
    // the right edge down to the right corner's. Each is stepped from the first row drawn,
    // modulo 2^64: an edge level with the rows has a step beyond any picture, and is
    // stepped without being used.
    const auto at = [first](double x, int row, fixed_t step) {
        return static_cast<uint64_t>(ToFixed(x)) + static_cast<uint64_t>(step) * static_cast<uint64_t>(first - row);
    };
    const fixed_t topLeftStep = ToFixed(topLeftSlope), topRightStep = ToFixed(topRightSlope);
    const fixed_t bottomLeftStep = ToFixed(bottomLeftSlope), bottomRightStep = ToFixed(bottomRightSlope);
    uint64_t leftA = at(top.x + 0.5 + (iTop + 0.5 - top.y) * topLeftSlope, iTop, topLeftStep);
    uint64_t leftB = at(left.x + 0.5 + (iLeft + 1.5 - left.y) * bottomLeftSlope, iLeft + 1, bottomLeftStep);
    uint64_t rightA = at(top.x - 0.5 + (iTop + 0.5 - top.y) * topRightSlope, iTop, topRightStep);
    uint64_t rightB = at(right.x - 0.5 + (iRight + 1.5 - right.y) * bottomRightSlope, iRight + 1, bottomRightStep);
    for (int y = first; y <= last; ++y) {
        const auto l = static_cast<fixed_t>(y <= iLeft ? leftA : leftB);
        const auto r = static_cast<fixed_t>(y <= iRight ? rightA : rightB);
        target.Span(y, std::max(FixedFloor(l), 0), std::min(FixedFloor(r), target.width - 1), color);
        leftA += static_cast<uint64_t>(topLeftStep);
        leftB += static_cast<uint64_t>(bottomLeftStep);
        rightA += static_cast<uint64_t>(topRightStep);
        rightB += static_cast<uint64_t>(bottomRightStep);
    }
}

// The quad once capped and cut to the picture: its width is now relative to pa to pb.
void FillCut(const SPixelTarget& target, SPoint pa, SPoint pb, double width, uint32_t color) {
    if (SameAt26Dot6(pa.y, pb.y))
        FillLevel(target, pa, pb, width, color);
    else if (SameAt26Dot6(pa.x, pb.x))
        FillUpright(target, pa, pb, width, color);
    else
        FillTurned(target, pa, pb, width, color);
}

// The width, given across a to b, made relative to pa to pb.
double WidthAlong(SPoint a, SPoint b, SPoint pa, SPoint pb, double width) {
    const double d0x = a.x - b.x, d0y = a.y - b.y;
    const double dx = pa.x - pb.x, dy = pa.y - pb.y;
    const double w = dx * dx + dy * dy;
    if (w == 0) return 0;
    return width * std::sqrt((d0x * d0x + d0y * d0y) / w);
}

}  // namespace

void FillWideQuad(const SPixelTarget& target, double ax, double ay, double bx, double by, double width, bool squareCap,
                  uint32_t color) {
    if ((ax == bx && ay == by) || !(width > 0.0) || target.width <= 0 || target.height <= 0) return;
    SPoint pa{ax, ay}, pb{bx, by};
    if (squareCap) {
        const double half = 0.5 * width;
        const SPoint delta{pb.x - pa.x, pb.y - pa.y};
        pa = {pa.x - half * delta.x, pa.y - half * delta.y};
        pb = {pb.x + half * delta.x, pb.y + half * delta.y};
    }
    // The axis cut to the picture widened by the pen's reach across it; the width stays
    // the same across the shorter axis.
    {
        const double offX = std::abs(by - ay) * width * 0.5;
        const double offY = std::abs(bx - ax) * width * 0.5;
        const double lowX = -offX, lowY = -offY;
        const double highX = lowX + ((target.width + offX) - lowX);
        const double highY = lowY + ((target.height + offY) - lowY);
        const auto inside = [&](const SPoint& p) { return p.x >= lowX && p.x <= highX && p.y >= lowY && p.y <= highY; };
        if (!inside(pa) || !inside(pb)) {
            double t1 = 0, t2 = 1;
            const double o[2] = {pa.x, pa.y};
            const double d[2] = {pb.x - pa.x, pb.y - pa.y};
            const double low[2] = {lowX, lowY};
            const double high[2] = {highX, highY};
            for (int i = 0; i < 2; ++i) {
                if (d[i] == 0) {
                    if (o[i] <= low[i] || o[i] >= high[i]) return;
                    continue;
                }
                const double inv = 1 / d[i];
                double tLow = (low[i] - o[i]) * inv;
                double tHigh = (high[i] - o[i]) * inv;
                if (tLow > tHigh) std::swap(tLow, tHigh);
                t1 = std::max(t1, tLow);
                t2 = std::min(t2, tHigh);
                if (t1 >= t2) return;
            }
            const SPoint step{pb.x - pa.x, pb.y - pa.y};
            const SPoint from = pa;
            pa = {from.x + step.x * t1, from.y + step.y * t1};
            pb = {from.x + step.x * t2, from.y + step.y * t2};
        }
        width = WidthAlong({ax, ay}, {bx, by}, pa, pb, width);
        if (width == 0) return;
    }
    FillCut(target, pa, pb, width, color);
}

void DrawWideSegment(const SPixelTarget& target, SScreenPoint a, SScreenPoint b, int width, uint32_t color) {
    // The caps reach less than the width beyond the ends: a segment beside the clip's rows
    // or columns costs no arithmetic.
    if (std::max(a.y, b.y) + width < target.clip.top || std::min(a.y, b.y) - width >= target.clip.bottom ||
        std::max(a.x, b.x) + width < target.clip.left || std::min(a.x, b.x) - width >= target.clip.right)
        return;
    const double w = width;
    if (a == b) {
        // A dot: the horizontal stroke of the pen's width through it, flat-ended.
        FillWideQuad(target, a.x - w * 0.5, a.y, a.x + w * 0.5, a.y, w / w, false, color);
        return;
    }
    const int dx = b.x - a.x, dy = b.y - a.y;
    const double relative = w / LengthOf(dx, dy);
    // Most segments of a map lie inside the picture with their caps: no cut, and the quad
    // is level, upright or turned as the ends say. The arithmetic is that of the cut
    // quad's, step for step, so that the pixels are the same.
    if (std::min(a.x, b.x) - width < 0 || std::max(a.x, b.x) + width >= target.width ||
        std::min(a.y, b.y) - width < 0 || std::max(a.y, b.y) + width >= target.height) {
        FillWideQuad(target, a.x, a.y, b.x, b.y, relative, true, color);
        return;
    }
    const double half = 0.5 * relative;
    const SPoint from{static_cast<double>(a.x), static_cast<double>(a.y)};
    const SPoint to{static_cast<double>(b.x), static_cast<double>(b.y)};
    const SPoint pa{from.x - half * dx, from.y - half * dy};
    const SPoint pb{to.x + half * dx, to.y + half * dy};
    const double along = WidthAlong(from, to, pa, pb, relative);
    if (dy == 0)
        FillLevel(target, pa, pb, along, color);
    else if (dx == 0)
        FillUpright(target, pa, pb, along, color);
    else
        FillTurned(target, pa, pb, along, color);
}
