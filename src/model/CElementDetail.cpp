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

// Distance of p from the segment a-b, in degrees.
double SegmentDistance(const point_t& p, const point_t& a, const point_t& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double px = p.x - a.x, py = p.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = px - t * dx, ey = py - t * dy;
    return std::sqrt(ex * ex + ey * ey);
}

// Douglas-Peucker once at tolerance 0: each point gets the largest tolerance at which the
// selection still keeps it (its split distance, capped by those of the ranges it lies in),
// so that the selection at any tolerance t is the points whose value exceeds t.
std::vector<double> Significance(std::span<const point_t> points) {
    const std::size_t n = points.size();
    std::vector<double> significance(n, 0);
    significance[0] = significance[n - 1] = std::numeric_limits<double>::infinity();
    struct SRange {
        uint32_t a, b;
        double cap;
    };
    std::vector<SRange> stack{{0, static_cast<uint32_t>(n - 1), std::numeric_limits<double>::infinity()}};
    while (!stack.empty()) {
        const SRange r = stack.back();
        stack.pop_back();
        if (r.b - r.a < 2) continue;
        double worst = -1;
        uint32_t at = r.a + 1;
        for (uint32_t i = r.a + 1; i < r.b; ++i) {
            const double d = SegmentDistance(points[i], points[r.a], points[r.b]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        const double value = std::min(worst, r.cap);
        significance[at] = value;
        stack.push_back({r.a, at, value});
        stack.push_back({at, r.b, value});
    }
    return significance;
}

}  // namespace

std::unique_ptr<const CElementDetail> CElementDetail::Build(std::span<const point_t> points) {
    const std::size_t n = points.size();
    if (n < kMinPoints) return nullptr;
    const std::vector<double> significance = Significance(points);

    // kept[s]: how many points the selection at step s keeps.
    std::vector<std::size_t> kept(kSteps, 0);
    for (const double v : significance)
        for (int s = 0; s < kSteps && v > Tolerance(s); ++s) ++kept[s];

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
        for (std::size_t i = 0; i < n; ++i) detail->m_runs[i / kChunk].Extend(points[i]);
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

const CElementDetail* CDetailSlot::Get(std::span<const point_t> points) const {
    if (m_detail.get() == None()) return nullptr;
    if (m_detail == nullptr || m_detail->PointCount() != points.size()) {
        std::unique_ptr<const CElementDetail> built = CElementDetail::Build(points);
        m_detail.reset(built ? built.release() : None());
        if (m_detail.get() == None()) return nullptr;
    }
    return m_detail.get();
}
