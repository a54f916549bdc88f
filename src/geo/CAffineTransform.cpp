#include "geo/CAffineTransform.h"

#include "geo/PointFit.h"

bool OnOneLine(const std::array<point_t, 3>& p) {
    return (p[2].y - p[0].y) * (p[1].x - p[0].x) - (p[1].y - p[0].y) * (p[2].x - p[0].x) == 0;
}

std::optional<CAffineTransform> CAffineTransform::Fit(const std::array<point_t, 3>& sources,
                                                      const std::array<point_t, 3>& targets) {
    const std::array<SFitPoint, 3> from{sources[0], sources[1], sources[2]};
    const auto x = SolveAffine3(from, {targets[0].x, targets[1].x, targets[2].x});
    const auto y = SolveAffine3(from, {targets[0].y, targets[1].y, targets[2].y});
    if (!x || !y) return std::nullopt;
    const auto f = [](double v) { return static_cast<float>(v); };
    return CAffineTransform{f(x->a), f(x->b), f(y->a), f(y->b), f(x->c), f(y->c)};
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
