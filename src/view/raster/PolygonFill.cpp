#include "view/raster/PolygonFill.h"

#include <algorithm>

namespace {

void PaintSpan(const SPixelTarget& target, int y, int left, int right, const SFillPaint& paint) {
    left = std::max(left, target.clip.left);
    right = std::min(right, target.clip.right - 1);
    if (left > right) return;
    uint32_t* row = target.pixels + y * target.stride;
    if (paint.tile == nullptr) {
        std::fill(row + left, row + right + 1, paint.color);
        return;
    }
    const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    const uint32_t* tileRow = paint.tile + wrap(y - paint.originY, paint.tileHeight) * paint.tileStride;
    int tx = wrap(left - paint.originX, paint.tileWidth);
    for (int x = left; x <= right; ++x) {
        const uint32_t p = tileRow[tx];
        if (p >> 24 != 0) row[x] = p;
        if (++tx == paint.tileWidth) tx = 0;
    }
}

}  // namespace

void CPolygonFiller::Fill(const SPixelTarget& target, std::span<const SScreenPoint> points, const SFillPaint& paint) {
    const std::size_t n = points.size();
    if (n < 2) return;
    const int top = target.clip.top, bottom = target.clip.bottom;  // rows drawn
    m_edges.clear();
    for (std::size_t i = 0; i < n; ++i) {
        SScreenPoint a = points[i];
        SScreenPoint b = points[i + 1 == n ? 0 : i + 1];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        // Rows whose centres the edge passes, within the picture; the first of them is
        // where its crossing is worked out, whatever rows the clip leaves.
        const int first = std::max(a.y, 0), last = std::min(b.y - 1, target.height - 1);
        if (first > last || last < top || first >= bottom) continue;
        const double slope = static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
        const auto step = static_cast<int64_t>(slope * 65536.);
        const int64_t x = (int64_t{a.x} << 16) + 32768 + ((step * ((int64_t{first - a.y} << 16) + 32768)) >> 16);
        const int start = std::max(first, top);
        m_edges.push_back({x + step * (start - first), step, start, last});
    }
    if (m_edges.empty()) return;
    std::sort(m_edges.begin(), m_edges.end(), [](const SEdge& p, const SEdge& q) { return p.first < q.first; });
    m_active.clear();
    std::size_t next = 0;
    const int width = target.width;
    for (int y = m_edges.front().first; y < bottom && (next < m_edges.size() || !m_active.empty()); ++y) {
        for (; next < m_edges.size() && m_edges[next].first == y; ++next) m_active.push_back(&m_edges[next]);
        m_crossings.clear();
        for (const SEdge* e : m_active) m_crossings.push_back(static_cast<int>(e->x >> 16));
        std::sort(m_crossings.begin(), m_crossings.end());
        for (std::size_t k = 0; k + 1 < m_crossings.size(); k += 2) {
            const int left = std::max(m_crossings[k], 0), right = std::min(m_crossings[k + 1], width) - 1;
            if (left <= right) PaintSpan(target, y, left, right, paint);
        }
        std::erase_if(m_active, [y](const SEdge* e) { return e->last == y; });
        for (SEdge* e : m_active) e->x += e->step;
    }
}
