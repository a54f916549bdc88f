#include "view/raster/WideLine.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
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

// An upright rectangle from pa down to pb, width times its height across, cut to the
// picture of the given size: its edges before they are rounded to pixel centres.
struct SUprightRect {
    double left, right, top, bottom;
};

SUprightRect UprightRect(int pictureWidth, int pictureHeight, SPoint pa, SPoint pb, double width) {
    if (pa.y > pb.y) std::swap(pa, pb);
    const double halfWidth = 0.5 * width * (pb.y - pa.y);
    return {std::clamp(pa.x - halfWidth, 0.0, static_cast<double>(pictureWidth)),
            std::clamp(pa.x + halfWidth, 0.0, static_cast<double>(pictureWidth)),
            std::clamp(pa.y, 0.0, static_cast<double>(pictureHeight)),
            std::clamp(pb.y, 0.0, static_cast<double>(pictureHeight))};
}

// A horizontal quad turned into the upright rectangle of the same pixels: its ends and
// width, changed in place.
void TurnUpright(SPoint& pa, SPoint& pb, double& width) {
    const double x = (pa.x + pb.x) * 0.5;
    const double dx = std::abs(pb.x - pa.x) * 0.5;
    const double y = pa.y;
    const double dy = width * dx;
    pa = {x, y - dy};
    pb = {x, y + dy};
    width = 1 / width;
}

// The pixels whose centres the rectangle holds, as first and last columns and rows; none
// for a rectangle of less than a 64th of a pixel across.
struct SPixelRect {
    int left, right, top, bottom;
};

std::optional<SPixelRect> PixelsOf(const SUprightRect& r) {
    if (SameAt26Dot6(r.left, r.right) || SameAt26Dot6(r.top, r.bottom)) return std::nullopt;
    return SPixelRect{static_cast<int>(r.left + 0.5), LastRowBefore(r.right), static_cast<int>(r.top + 0.5),
                      LastRowBefore(r.bottom)};
}

void FillUpright(const SPixelTarget& target, SPoint pa, SPoint pb, double width, uint32_t color) {
    const std::optional<SPixelRect> r = PixelsOf(UprightRect(target.width, target.height, pa, pb, width));
    if (!r) return;
    const int top = std::max(r->top, target.clip.top), bottom = std::min(r->bottom, target.clip.bottom - 1);
    for (int y = top; y <= bottom; ++y) target.Span(y, r->left, r->right, color);
}

void FillLevel(const SPixelTarget& target, SPoint pa, SPoint pb, double width, uint32_t color) {
    TurnUpright(pa, pb, width);
    FillUpright(target, pa, pb, width, color);
}

// A quad at an angle: its corners snapped to 26.6 fixed point, and its four edges, each
// where it crosses the first pixel centre row below its upper end (the left edges half a
// pixel right, the right ones half a pixel left, so that a pixel is in when its centre
// is) with its step per row.
struct STurnedQuad {
    int top, left, right, bottom;                // the corners' last rows above them; top: the first row
    fixed_t leftA, leftB, rightA, rightB;        // at rows top, left + 1, top, right + 1
    fixed_t leftAStep, leftBStep, rightAStep, rightBStep;
    std::array<double, 8> unsnapped;             // the corners before snapping
    std::array<double, 4> edgeStarts;            // leftA to rightB before the fixed point
    std::array<double, 4> edgeRuns;              // their parts across from the corner they start at
};

STurnedQuad TurnedQuad(SPoint pa, SPoint pb, double width) {
    if (pa.y > pb.y) std::swap(pa, pb);
    const double half = 0.5 * width;
    const SPoint across{(pb.y - pa.y) * half, -(pb.x - pa.x) * half};
    STurnedQuad q;
    q.unsnapped = {pa.x + across.x, pa.y + across.y, pa.x - across.x, pa.y - across.y,
                   pb.x + across.x, pb.y + across.y, pb.x - across.x, pb.y - across.y};
    const auto corner = [&q](int i) { return SPoint{Snap26Dot6(q.unsnapped[i]), Snap26Dot6(q.unsnapped[i + 1])}; };
    const SPoint aPlus = corner(0), aMinus = corner(2), bPlus = corner(4), bMinus = corner(6);
    // The corners by height: top, then left and right (either may be the higher), bottom.
    // Picked without branches on the data, which the processor would guess wrong about
    // every other segment.
    const bool rightward = pa.x < pb.x;
    const SPoint top = rightward ? aPlus : aMinus;
    const SPoint left = rightward ? aMinus : bMinus;
    const SPoint right = rightward ? bPlus : aPlus;
    const SPoint bottom = rightward ? bMinus : bPlus;
    const double topLeftSlope = Slope(left.x - top.x, left.y - top.y);
    const double topRightSlope = Slope(right.x - top.x, right.y - top.y);
    const double bottomLeftSlope = Slope(bottom.x - left.x, bottom.y - left.y);
    const double bottomRightSlope = Slope(bottom.x - right.x, bottom.y - right.y);
    q.leftAStep = ToFixed(topLeftSlope);
    q.rightAStep = ToFixed(topRightSlope);
    q.leftBStep = ToFixed(bottomLeftSlope);
    q.rightBStep = ToFixed(bottomRightSlope);
    q.top = static_cast<int>(top.y + 0.5);
    q.left = LastRowBefore(left.y);
    q.right = LastRowBefore(right.y);
    q.bottom = LastRowBefore(bottom.y);
    q.edgeRuns = {(q.top + 0.5 - top.y) * topLeftSlope, (q.left + 1.5 - left.y) * bottomLeftSlope,
                  (q.top + 0.5 - top.y) * topRightSlope, (q.right + 1.5 - right.y) * bottomRightSlope};
    q.edgeStarts = {top.x + 0.5 + q.edgeRuns[0], left.x + 0.5 + q.edgeRuns[1], top.x - 0.5 + q.edgeRuns[2],
                    right.x - 0.5 + q.edgeRuns[3]};
    q.leftA = ToFixed(q.edgeStarts[0]);
    q.leftB = ToFixed(q.edgeStarts[1]);
    q.rightA = ToFixed(q.edgeStarts[2]);
    q.rightB = ToFixed(q.edgeStarts[3]);
    return q;
}

// Calls span(y, left, right) for rows first to last of the quad, the pixel columns of each
// (right may be left of left). The left edge is the upper one down to the left corner's
// row, the right edge down to the right corner's. Each is stepped from the first row,
// modulo 2^64: an edge level with the rows has a step beyond any picture, and is stepped
// without being used.
template <typename TSpan>
void ForEachRow(const STurnedQuad& q, int first, int last, TSpan&& span) {
    const auto at = [first](fixed_t start, int row, fixed_t step) {
        return static_cast<uint64_t>(start) + static_cast<uint64_t>(step) * static_cast<uint64_t>(first - row);
    };
    uint64_t leftA = at(q.leftA, q.top, q.leftAStep), leftB = at(q.leftB, q.left + 1, q.leftBStep);
    uint64_t rightA = at(q.rightA, q.top, q.rightAStep), rightB = at(q.rightB, q.right + 1, q.rightBStep);
    for (int y = first; y <= last; ++y) {
        span(y, FixedFloor(static_cast<fixed_t>(y <= q.left ? leftA : leftB)),
             FixedFloor(static_cast<fixed_t>(y <= q.right ? rightA : rightB)));
        leftA += static_cast<uint64_t>(q.leftAStep);
        leftB += static_cast<uint64_t>(q.leftBStep);
        rightA += static_cast<uint64_t>(q.rightAStep);
        rightB += static_cast<uint64_t>(q.rightBStep);
    }
}

void FillTurned(const SPixelTarget& target, SPoint pa, SPoint pb, double width, uint32_t color) {
    const STurnedQuad q = TurnedQuad(pa, pb, width);
    const int first = std::max(q.top, target.clip.top), last = std::min(q.bottom, target.clip.bottom - 1);
    ForEachRow(q, first, last, [&](int y, int left, int right) {
        target.Span(y, std::max(left, 0), std::min(right, target.width - 1), color);
    });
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

namespace {

// A segment a to b of a pen of the given width relative to its length, capped: the quad's
// ends and its width relative to them, as the cut quad's arithmetic gives them for a
// segment inside the picture, where nothing is cut.
struct SCapped {
    SPoint pa, pb;
    double along;
};

SCapped Capped(SScreenPoint a, SScreenPoint b, double relative) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    const double half = 0.5 * relative;
    const SPoint from{static_cast<double>(a.x), static_cast<double>(a.y)};
    const SPoint to{static_cast<double>(b.x), static_cast<double>(b.y)};
    const SPoint pa{from.x - half * dx, from.y - half * dy};
    const SPoint pb{to.x + half * dx, to.y + half * dy};
    return {pa, pb, WidthAlong(from, to, pa, pb, relative)};
}

// The pixel rows of the short steps that make up most of a map at small scales, relative
// to the step's start, for each step and pen width; worked out once, as the quad's own
// arithmetic gives them.
//
// They are the same at every position of a picture up to kLargest pixels. There a step's
// arithmetic differs from its exact value by less than 2^-33 pixels at each corner of a
// turned quad before it is snapped to 64ths, by less than 2^-38 at each edge's start before
// the 16.16 fixed point, and by less than 2^-30 at each edge of an upright rectangle before
// it is rounded to the pixel centres; the pixels follow exactly from those, moved by whole
// pixels with the step, unless a value lies nearer than that to its grid. A step whose
// values come nearer than 2^-26, 2^-30 and 2^-24 (its corners or edges on the grid: a
// diagonal, a step of 3 by 4, a pen of an odd width along an axis) is left to the
// arithmetic.
class CShortSteps {
public:
    static constexpr int kReach = 7;  // the longest step across either axis
    static constexpr int kWidest = 8;
    static constexpr int kLargest = 16384;

    struct SRows {
        bool known = false;
        int8_t first = 0;  // row, from the start's
        uint8_t count = 0;
        std::array<int8_t, 24> left{}, right{};  // columns, from the start's
    };

    CShortSteps() {
        for (int width = 2; width <= kWidest; ++width)
            for (int dy = -kReach; dy <= kReach; ++dy)
                for (int dx = -kReach; dx <= kReach; ++dx)
                    if (dx != 0 || dy != 0) m_rows[Index(dx, dy, width)] = RowsOf(dx, dy, width);
    }

    // None for a step too long or too wide, or left to the arithmetic.
    const SRows* Find(int dx, int dy, int width) const {
        if (static_cast<unsigned>(dx + kReach) > 2 * kReach || static_cast<unsigned>(dy + kReach) > 2 * kReach ||
            static_cast<unsigned>(width - 2) > kWidest - 2)
            return nullptr;
        const SRows& rows = m_rows[Index(dx, dy, width)];
        return rows.known ? &rows : nullptr;
    }

private:
    static constexpr int kAt = 64;  // the reference start's column and row

    static SRows RowsOf(int dx, int dy, int width) {
        const SCapped c = Capped({kAt, kAt}, {kAt + dx, kAt + dy}, width / LengthOf(dx, dy));
        SRows rows;
        int row = 0;
        const auto keep = [&](int y, int left, int right) {
            if (row == 0) rows.first = static_cast<int8_t>(y - kAt);
            if (row < static_cast<int>(rows.left.size())) {
                rows.left[static_cast<std::size_t>(row)] = static_cast<int8_t>(left - kAt);
                rows.right[static_cast<std::size_t>(row)] = static_cast<int8_t>(right - kAt);
            }
            ++row;
        };
        if (dx != 0 && dy != 0) {
            const STurnedQuad q = TurnedQuad(c.pa, c.pb, c.along);
            if (!FarFromTheGrid(q)) return rows;
            ForEachRow(q, q.top, q.bottom, keep);
        } else {
            SPoint pa = c.pa, pb = c.pb;
            double along = c.along;
            if (dy == 0) TurnUpright(pa, pb, along);
            const SUprightRect r = UprightRect(kLargest, kLargest, pa, pb, along);
            const std::optional<SPixelRect> p = PixelsOf(r);
            if (!p || !FarFromTheCentres(r)) return rows;
            for (int y = p->top; y <= p->bottom; ++y) keep(y, p->left, p->right);
        }
        rows.known = row > 0 && row <= static_cast<int>(rows.left.size());
        rows.count = static_cast<uint8_t>(rows.known ? row : 0);
        return rows;
    }

    static std::size_t Index(int dx, int dy, int width) {
        constexpr int kSide = 2 * kReach + 1;
        return static_cast<std::size_t>(((width - 2) * kSide + dy + kReach) * kSide + dx + kReach);
    }

    static bool Far(double v, double scale, double margin) {
        const double f = v * scale - std::floor(v * scale);
        return f > margin && f < 1 - margin;
    }

    static bool FarFromTheCentres(const SUprightRect& r) {
        return Far(r.left + 0.5, 1, 0x1p-24) && Far(r.right - 0.5, 1, 0x1p-24) && Far(r.top + 0.5, 1, 0x1p-24) &&
               Far(r.bottom - 0.5, 1, 0x1p-24);
    }

    static bool FarFromTheGrid(const STurnedQuad& q) {
        const auto far = Far;
        for (const double v : q.unsnapped)
            if (!far(v, 64, 0x1p-20)) return false;
        // Only the edges that reach a row count: a level one has a start beyond any picture.
        const bool used[4] = {q.top <= q.left, q.left < q.bottom, q.top <= q.right, q.right < q.bottom};
        // An edge's start is the snapped corner's column, a 64th of a pixel at most, and its
        // run across to the first row; a run of whole 2^-37 pixels adds up without rounding
        // at any column up to kLargest.
        const auto exact = [](double run) { return run * 0x1p37 == std::floor(run * 0x1p37); };
        for (std::size_t i = 0; i < 4; ++i)
            if (used[i] && !exact(q.edgeRuns[i]) && !far(q.edgeStarts[i], kOne, 0x1p-14)) return false;
        return true;
    }

    std::array<SRows, (kWidest - 1) * (2 * kReach + 1) * (2 * kReach + 1)> m_rows{};
};

const CShortSteps& ShortSteps() {
    static const CShortSteps steps;
    return steps;
}

}  // namespace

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
    // Most segments of a map lie inside the picture with their caps, and a pixel more: no
    // cut, and the quad is level, upright or turned as the ends say.
    const int reach = width + 2;
    const bool inside = std::min(a.x, b.x) - reach >= 0 && std::max(a.x, b.x) + reach < target.width &&
                        std::min(a.y, b.y) - reach >= 0 && std::max(a.y, b.y) + reach < target.height;
    if (inside && target.width <= CShortSteps::kLargest && target.height <= CShortSteps::kLargest) {
        if (const CShortSteps::SRows* rows = ShortSteps().Find(dx, dy, width)) {
            const int top = a.y + rows->first;
            const int from = std::max(0, target.clip.top - top);
            const int to = std::min(static_cast<int>(rows->count), target.clip.bottom - top);
            for (int k = from; k < to; ++k) {
                const auto i = static_cast<std::size_t>(k);
                target.Span(top + k, std::max(a.x + rows->left[i], 0), std::min(a.x + rows->right[i], target.width - 1),
                            color);
            }
            return;
        }
    }
    const double relative = w / LengthOf(dx, dy);
    if (!inside) {
        FillWideQuad(target, a.x, a.y, b.x, b.y, relative, true, color);
        return;
    }
    const SCapped c = Capped(a, b, relative);
    if (dy == 0)
        FillLevel(target, c.pa, c.pb, c.along, color);
    else if (dx == 0)
        FillUpright(target, c.pa, c.pb, c.along, color);
    else
        FillTurned(target, c.pa, c.pb, c.along, color);
}
