#include "geo/PointFit.h"

#include <cmath>

// Both solvers work in double precision: in single precision the bilinear fit of a
// calibration missed its own targets by up to 2.4 pixels.

std::optional<SAffineFit> SolveAffine3(const std::array<SFitPoint, 3>& points, const std::array<double, 3>& targets) {
    const auto [x0, y0] = points[0];
    const auto [x1, y1] = points[1];
    const auto [x2, y2] = points[2];
    const double t0 = targets[0];
    const double t1 = targets[1];
    const double t2 = targets[2];

    const double det = (y2 - y0) * (x1 - x0) - (y1 - y0) * (x2 - x0);
    if (det == 0) return std::nullopt;

    SAffineFit fit;
    fit.b = ((x1 - x0) * (t2 - t0) - (t1 - t0) * (x2 - x0)) / det;
    if (x1 != x0)
        fit.a = (t1 - t0 - (y1 - y0) * fit.b) / (x1 - x0);
    else if (x2 != x0)
        fit.a = (t2 - t0 - (y2 - y0) * fit.b) / (x2 - x0);
    else
        return std::nullopt;
    fit.c = t0 - x0 * fit.a - y0 * fit.b;
    return fit;
}

std::optional<SBilinearFit> SolveBilinear4(const std::array<SFitPoint, 4>& points,
                                           const std::array<double, 4>& targets) {
    std::array<double, 4> x{};
    std::array<double, 4> y{};
    std::array<double, 4> p{};
    for (size_t i = 0; i < 4; ++i) {
        x[i] = points[i].x;
        y[i] = points[i].y;
        p[i] = x[i] * y[i];
    }
    const double u1 = x[1] - x[0];
    const double u2 = x[2] - x[0];
    const double u3 = x[3] - x[0];
    const double s1 = targets[1] - targets[0];
    const double s2 = targets[2] - targets[0];
    const double s3 = targets[3] - targets[0];

    const double pp = (p[3] - p[0]) * u1 - (p[1] - p[0]) * u3;
    const double q = (y[2] - y[0]) * u1 - u2 * (y[1] - y[0]);
    const double r = (p[2] - p[0]) * u1 - (p[1] - p[0]) * u2;
    const double s = (y[3] - y[0]) * u1 - u3 * (y[1] - y[0]);
    const double pq = pp * q;
    const double rs = r * s;
    // With both Q and S zero, b could not be solved either way.
    if (pq == rs || (q == 0 && s == 0)) return std::nullopt;

    const double g = u1 * s2 - u2 * s1;
    const double k = u1 * s3 - u3 * s1;

    SBilinearFit fit;
    fit.c = (k * q - g * s) / (pq - rs);
    fit.b = q == 0 ? (k - fit.c * pp) / s : (g - fit.c * r) / q;

    const std::array<double, 3> sk{s1, s2, s3};
    bool solved = false;
    for (size_t i = 1; i < 4 && !solved; ++i) {
        if (x[i] == x[0]) continue;
        fit.a = (sk[i - 1] - (y[i] - y[0]) * fit.b - (p[i] - p[0]) * fit.c) / (x[i] - x[0]);
        solved = true;
    }
    if (!solved) return std::nullopt;
    fit.d = targets[0] - x[0] * fit.a - y[0] * fit.b - x[0] * y[0] * fit.c;
    return fit;
}

std::optional<SAffineFit> FitAffine(const SFitPoint* points, const double* targets, size_t count) {
    if (count < 3) return std::nullopt;
    // About the mean, so that eastings of millions of metres do not swamp the sums.
    double mx = 0;
    double my = 0;
    double mt = 0;
    for (size_t i = 0; i < count; ++i) {
        mx += points[i].x / count;
        my += points[i].y / count;
        mt += targets[i] / count;
    }
    double sxx = 0;
    double sxy = 0;
    double syy = 0;
    double sxt = 0;
    double syt = 0;
    for (size_t i = 0; i < count; ++i) {
        const double x = points[i].x - mx;
        const double y = points[i].y - my;
        const double t = targets[i] - mt;
        sxx += x * x;
        sxy += x * y;
        syy += y * y;
        sxt += x * t;
        syt += y * t;
    }
    const double det = sxx * syy - sxy * sxy;
    if (!(std::fabs(det) > 1e-12 * (sxx * syy + sxy * sxy))) return std::nullopt;
    SAffineFit fit;
    fit.a = (sxt * syy - syt * sxy) / det;
    fit.b = (syt * sxx - sxt * sxy) / det;
    fit.c = mt - fit.a * mx - fit.b * my;
    return fit;
}
