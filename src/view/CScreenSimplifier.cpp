#include "view/CScreenSimplifier.h"

#include <algorithm>

std::size_t CScreenSimplifier::Simplify(std::span<SScreenPoint> points) {
    const std::size_t n = points.size();
    if (n < 3) return n;
    if (m_keep.size() < n) m_keep.resize(n);
    std::fill(m_keep.begin(), m_keep.begin() + static_cast<std::ptrdiff_t>(n), 0);
    m_keep[0] = m_keep[n - 1] = 1;
    m_stack.clear();
    m_stack.emplace_back(0, static_cast<uint32_t>(n - 1));
    constexpr double kTolerance2 = kTolerance * kTolerance;

    while (!m_stack.empty()) {
        auto [a, b] = m_stack.back();
        m_stack.pop_back();
        // The part before each kept point goes on at once, the part after it waits.
        while (b - a >= 2) {
            const double ax = points[a].x, ay = points[a].y;
            const double dx = points[b].x - ax, dy = points[b].y - ay;
            const double length2 = dx * dx + dy * dy;
            double worst = -1;
            uint32_t worstAt = a;
            if (length2 > 0) {
                for (uint32_t i = a + 1; i < b; ++i) {
                    // Squared distance from the chord, scaled by its squared length.
                    const double cross = dx * (points[i].y - ay) - dy * (points[i].x - ax);
                    const double d = cross * cross;
                    if (d > worst) {
                        worst = d;
                        worstAt = i;
                    }
                }
            } else {
                for (uint32_t i = a + 1; i < b; ++i) {
                    const double px = points[i].x - ax, py = points[i].y - ay;
                    const double d = px * px + py * py;
                    if (d > worst) {
                        worst = d;
                        worstAt = i;
                    }
                }
            }
            const double limit = length2 > 0 ? kTolerance2 * length2 : kTolerance2;
            if (!(worst > limit)) break;
            m_keep[worstAt] = 1;
            if (b - worstAt >= 2) m_stack.emplace_back(worstAt, b);
            b = worstAt;
        }
    }

    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        points[kept] = points[i];
        kept += m_keep[i];
    }
    return kept;
}
