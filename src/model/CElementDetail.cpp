#include "model/CElementDetail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The tolerance ladder: kFinest times powers of two, up to far beyond any map.
constexpr double kFinest = 1e-6;
constexpr int kSteps = 32;

constexpr auto kTolerances = [] {
    std::array<double, kSteps> t{};
    double v = kFinest;
    for (double& x : t) {
        x = v;
        v *= 2;
    }
    return t;
}();

double Tolerance(int step) { return kTolerances[static_cast<std::size_t>(step)]; }

// How many steps have a tolerance below v: the ladder doubles, so the binary exponent of
// v / kFinest gives the count within one, which the table then settles.
int StepsBelow(double v) {
    if (!(v > kFinest)) return 0;
    if (v > Tolerance(kSteps - 1)) return kSteps;
    int exponent = 0;
    std::frexp(v / kFinest, &exponent);
    int n = std::clamp(exponent, 0, kSteps);
    while (n < kSteps && v > Tolerance(n)) ++n;
    while (n > 0 && !(v > Tolerance(n - 1))) --n;
    return n;
}

// A segment a-b, measured against many points: its squared distance to each.
class CSegment {
public:
    CSegment(const point_t& a, const point_t& b) : m_a(a), m_dx(b.x - a.x), m_dy(b.y - a.y) {
        const double length2 = m_dx * m_dx + m_dy * m_dy;
        m_inverse = length2 > 0 ? 1 / length2 : 0;
    }
    // Squared distance of p from the segment, in degrees: the search compares these, and
    // only the farthest point's distance needs its root.
    double Distance2(const point_t& p) const {
        const double px = p.x - m_a.x, py = p.y - m_a.y;
        const double t = std::clamp((px * m_dx + py * m_dy) * m_inverse, 0.0, 1.0);
        const double ex = px - t * m_dx, ey = py - t * m_dy;
        return ex * ex + ey * ey;
    }

private:
    point_t m_a;
    double m_dx, m_dy;
    double m_inverse;
};

// Douglas-Peucker once at tolerance 0: each point gets the largest tolerance at which the
// selection still keeps it (its split distance, capped by those of the ranges it lies in),
// so that the selection at any tolerance t is the points whose value exceeds t.
// Over a list in its own encoding; points within an ulp are as good for drawing.
template <class Points>
std::vector<double> Significance(Points points) {
    const std::size_t n = points.size();
    std::vector<double> significance(n, 0);
    significance[0] = significance[n - 1] = std::numeric_limits<double>::infinity();
    struct SRange {
        uint32_t a, b;
        double cap;
    };
    // Only ranges with a point inside go on the stack (Build reads lists of kMinPoints and more).
    std::vector<SRange> stack{{0, static_cast<uint32_t>(n - 1), std::numeric_limits<double>::infinity()}};
    while (!stack.empty()) {
        const SRange r = stack.back();
        stack.pop_back();
        const CSegment segment(PointGrid::Near(points[r.a]), PointGrid::Near(points[r.b]));
        double worst = -1;
        uint32_t at = r.a + 1;
        for (uint32_t i = r.a + 1; i < r.b; ++i) {
            const double d = segment.Distance2(PointGrid::Near(points[i]));
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        const double value = std::min(std::sqrt(worst), r.cap);
        significance[at] = value;
        if (at - r.a >= 2) stack.push_back({r.a, at, value});
        if (r.b - at >= 2) stack.push_back({at, r.b, value});
    }
    return significance;
}

}  // namespace

std::unique_ptr<const CElementDetail> CElementDetail::Build(CPointView points) {
    const std::size_t n = points.size();
    if (n < kMinPoints) return nullptr;
    const std::vector<double> significance = points.Visit([](auto pts) { return Significance(pts); });

    // kept[s]: how many points the selection at step s keeps. Each point counts once, at
    // the last step whose tolerance it exceeds; the steps below it are summed after.
    std::array<std::size_t, kSteps> kept{};
    for (const double v : significance) {
        const int above = StepsBelow(v);
        if (above > 0) ++kept[static_cast<std::size_t>(above - 1)];
    }
    for (int s = kSteps - 2; s >= 0; --s) kept[static_cast<std::size_t>(s)] += kept[static_cast<std::size_t>(s + 1)];

    auto detail = std::make_unique<CElementDetail>();
    detail->m_pointCount = n;
    std::size_t previous = n;
    for (int s = 0; s < kSteps; ++s) {
        const std::size_t wanted = previous / 2;
        if (kept[s] > wanted) continue;
        const double tolerance = Tolerance(s);
        SLevel level{tolerance, static_cast<uint32_t>(detail->m_indices.size()), 0};
        for (uint32_t i = 0; i < n; ++i)
            if (significance[i] > tolerance) detail->m_indices.push_back(i);
        level.count = static_cast<uint32_t>(detail->m_indices.size()) - level.begin;
        detail->m_levels.push_back(level);
        previous = kept[s];
        if (previous <= 2) break;
    }
    if (n >= 4 * kChunk) {
        detail->m_runs.resize((n + kChunk - 1) / kChunk);
        points.Visit([&runs = detail->m_runs](auto pts) {
            for (std::size_t i = 0; i < pts.size(); ++i) runs[i / kChunk].Extend(PointGrid::Near(pts[i]));
        });
    }
    if (detail->m_levels.empty() && detail->m_runs.empty()) return nullptr;
    detail->m_indices.shrink_to_fit();
    return detail;
}

std::span<const uint32_t> CElementDetail::For(double tolerance) const {
    const SLevel* best = nullptr;
    for (const SLevel& level : m_levels) {
        if (level.tolerance > tolerance) break;
        best = &level;
    }
    if (best == nullptr) return {};
    return {m_indices.data() + best->begin, best->count};
}

std::size_t CElementDetail::Bytes() const {
    return sizeof(CElementDetail) + m_levels.capacity() * sizeof(SLevel) + m_indices.capacity() * sizeof(uint32_t) +
           m_runs.capacity() * sizeof(rect_t);
}

const CElementDetail* CDetailSlot::None() {
    static const CElementDetail none;
    return &none;
}

void CDetailSlot::SDelete::operator()(const CElementDetail* detail) const {
    if (detail != None()) std::default_delete<const CElementDetail>()(detail);
}

const CElementDetail* CDetailSlot::Get(CPointView points) const {
    if (m_detail.get() == None()) return nullptr;
    if (m_detail == nullptr || m_detail->PointCount() != points.size()) {
        std::unique_ptr<const CElementDetail> built = CElementDetail::Build(points);
        m_detail.reset(built ? built.release() : None());
        if (m_detail.get() == None()) return nullptr;
    }
    return m_detail.get();
}
