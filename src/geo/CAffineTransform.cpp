#include "geo/CAffineTransform.h"

namespace {

struct SLinearFit {
    float a, b, c;  // t = a x + b y + c
};

float Orientation(const std::array<point_t, 3>& p) {
    return (p[2].y - p[0].y) * (p[1].x - p[0].x) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
}

// Exact fit of t = a x + b y + c through three points.
std::optional<SLinearFit> FitThree(const std::array<point_t, 3>& p, const std::array<float, 3>& t) {
    const float d = Orientation(p);
    if (d == 0) return std::nullopt;
    const float b = ((p[1].x - p[0].x) * (t[2] - t[0]) - (t[1] - t[0]) * (p[2].x - p[0].x)) / d;
    float a;
    if (p[1].x != p[0].x)
        a = (t[1] - t[0] - (p[1].y - p[0].y) * b) / (p[1].x - p[0].x);
    else if (p[2].x != p[0].x)
        a = (t[2] - t[0] - (p[2].y - p[0].y) * b) / (p[2].x - p[0].x);
    else
        return std::nullopt;
    return SLinearFit{a, b, t[0] - p[0].x * a - p[0].y * b};
}

}  // namespace

bool OnOneLine(const std::array<point_t, 3>& p) { return Orientation(p) == 0; }

std::optional<CAffineTransform> CAffineTransform::Fit(const std::array<point_t, 3>& sources,
                                                      const std::array<point_t, 3>& targets) {
    const auto x = FitThree(sources, {targets[0].x, targets[1].x, targets[2].x});
    const auto y = FitThree(sources, {targets[0].y, targets[1].y, targets[2].y});
    if (!x || !y) return std::nullopt;
    return CAffineTransform{x->a, x->b, y->a, y->b, x->c, y->c};
}

CAffineTransform CAffineTransform::Inverse() const {
    const float det = Determinant();
    CAffineTransform inv;
    inv.a11 = a22 / det;
    inv.a12 = -a12 / det;
    inv.a21 = -a21 / det;
    inv.a22 = a11 / det;
    inv.b1 = -(b2 * inv.a12 + inv.a11 * b1);
    inv.b2 = -(inv.a21 * b1 + b2 * inv.a22);
    return inv;
}

CAffineTransform CAffineTransform::Then(const CAffineTransform& t) const {
    CAffineTransform r;
    r.a11 = a11 * t.a11 + a21 * t.a12;
    r.a12 = a12 * t.a11 + a22 * t.a12;
    r.a21 = a21 * t.a22 + a11 * t.a21;
    r.a22 = a22 * t.a22 + a12 * t.a21;
    r.b1 = b1 * t.a11 + b2 * t.a12 + t.b1;
    r.b2 = b2 * t.a22 + b1 * t.a21 + t.b2;
    return r;
}
