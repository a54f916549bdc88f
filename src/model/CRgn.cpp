#include "model/CRgn.h"

#include <optional>
#include <cmath>

#include "model/TypeCatalogue.h"

uint16_t CRgn::EffectiveKind() const {
    return (type == nullptr || type == UnknownTypeDesc()) ? kind : type->Kind();
}

uint16_t CRgn::EffectiveTypeCode() const {
    return (type == nullptr || type == UnknownTypeDesc()) ? typeCode : type->TypeCode();
}

namespace {

// The loops below run over a list in its own encoding (CPointList::Visit), exactly.
template <class Points>
float SizeOf(Points points) {
    const size_t n = points.size();
    if (n < 2) return 0;
    const double c = std::cos(static_cast<double>(PointGrid::Exact(points[0]).y) * M_PI / 180.0);
    double sx = 0;
    double sy = 0;
    // Each point decoded once: a grid point costs two divisions.
    point_t a = PointGrid::Exact(points[0]);
    for (size_t i = 0; i < n; ++i) {
        const point_t b = i + 1 < n ? PointGrid::Exact(points[i + 1]) : PointGrid::Exact(points[0]);
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        sx += dx * dx;
        sy += dy * dy;
        a = b;
    }
    return static_cast<float>(std::sqrt(c * c * sx + sy));
}

template <class Points>
float AreaOf(Points points) {
    const size_t n = points.size();
    if (n < 3) return 0;
    double sum = 0;
    point_t a = PointGrid::Exact(points[0]);
    for (size_t i = 0; i < n; ++i) {
        const point_t b = i + 1 < n ? PointGrid::Exact(points[i + 1]) : PointGrid::Exact(points[0]);
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        a = b;
    }
    return static_cast<float>(std::fabs(sum) / 2.0);
}

template <class Points>
int InRing(const point_t& p, Points ring) {
    const size_t n = ring.size();
    if (n == 0) return -1;
    const double px = p.x;
    const double py = p.y;
    bool inside = false;
    for (size_t i = 0; i < n; ++i) {
        const point_t a = PointGrid::Exact(ring[i]);
        const point_t b = PointGrid::Exact(ring[(i + 1) % n]);
        if (a.x == p.x && a.y == p.y) return 0;
        if (a.y == p.y && b.y == p.y) {
            // A horizontal edge through P: on the boundary when P lies on it.
            if ((a.x <= p.x && p.x <= b.x) || (b.x <= p.x && p.x <= a.x)) return 0;
            continue;
        }
        // Half-open rule: a vertex on the ray counts once when the ring passes the
        // ray there and twice (no change) when it touches and turns back.
        const bool aAbove = a.y > p.y;
        const bool bAbove = b.y > p.y;
        if (aAbove == bAbove) continue;
        const double x = a.x + (py - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
        if (x == px) return 0;
        if (x > px) inside = !inside;
    }
    return inside ? 1 : -1;
}

}  // namespace

uint32_t CRgn::OwnLevels() const {
    uint32_t levels = 0;
    for (const CRgnElement& e : Elements())
        if (!e.removed && !e.points.empty() && e.level < 32) levels |= 1u << e.level;
    return levels;
}

float ElementSize(CPointView points) {
    return points.Visit([](auto pts) { return SizeOf(pts); });
}

float RingArea(CPointView points) {
    return points.Visit([](auto pts) { return AreaOf(pts); });
}

float RegionExtent(const CRgn& rgn) {
    std::optional<point_t> p0;
    for (const CRgnElement& e : rgn.Elements()) {
        if (!e.removed && !e.points.empty()) {
            p0 = e.points[0];
            break;
        }
    }
    if (!p0) return 0;
    const double c = std::cos(static_cast<double>(p0->y) * M_PI / 180.0);
    auto distance = [c](const point_t& a, const point_t& b) {
        const double dx = (static_cast<double>(b.x) - a.x) * c;
        const double dy = static_cast<double>(b.y) - a.y;
        return dx * dx + dy * dy;
    };
    double best = 0;
    point_t p1 = *p0;
    for (const CRgnElement& e : rgn.Elements()) {
        if (e.removed) continue;
        e.points.ForEach([&](const point_t& p) {
            const double d = distance(*p0, p);
            if (d > best) {
                best = d;
                p1 = p;
            }
        });
    }
    if (best <= 0) return 0;
    for (const CRgnElement& e : rgn.Elements()) {
        if (e.removed) continue;
        e.points.ForEach([&](const point_t& p) { best = std::max(best, distance(p1, p)); });
    }
    return static_cast<float>(best);
}

int PointInRing(const point_t& p, CPointView ring) {
    return ring.Visit([&p](auto pts) { return InRing(p, pts); });
}

bool IsNestedIn(const CRgnElement& e, const CRgnElement& o) {
    if (e.level != o.level || o.area < e.area) return false;
    const rect_t eb = e.Bounds();
    const rect_t ob = o.Bounds();
    return ob.x0 <= eb.x0 && ob.x1 >= eb.x1 && ob.y0 <= eb.y0 && ob.y1 >= eb.y1 && !e.points.empty() &&
           PointInRing(e.points[0], o.points) > 0;
}
