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
    // A hatch is mostly clear: its pixels are chosen without a branch, which would be
    // guessed wrong at every line of the hatch.
    for (int x = left; x <= right; ++x) {
        const uint32_t p = tileRow[tx];
        row[x] = p >> 24 != 0 ? p : row[x];
        tx = tx + 1 == paint.tileWidth ? 0 : tx + 1;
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
    const int width = target.width;
    const int first = std::min_element(m_edges.begin(), m_edges.end(), [](const SEdge& p, const SEdge& q) {
                          return p.first < q.first;
                      })->first;
    // Edges start at the clip's rows at the latest.
    const int lastStart = std::min(bottom - 1, std::max_element(m_edges.begin(), m_edges.end(), [](const SEdge& p, const SEdge& q) {
                                                   return p.first < q.first;
                                               })->first);
    SortByFirstRow(first, lastStart);
    m_active.clear();
    std::size_t next = 0;
    for (int y = first; y < bottom && (next < m_edges.size() || !m_active.empty()); ++y) {
        for (; next < m_edges.size() && m_edges[next].first == y; ++next) m_active.push_back(m_edges[next]);
        // The active edges kept in the order of their crossings, which changes little from
        // row to row: a large ring's hundreds of crossings need no full sort per row.
        for (std::size_t i = 1; i < m_active.size(); ++i) {
            const SEdge e = m_active[i];
            std::size_t j = i;
            for (; j > 0 && m_active[j - 1].x > e.x; --j) m_active[j] = m_active[j - 1];
            m_active[j] = e;
        }
        m_crossings.clear();
        for (const SEdge& e : m_active) m_crossings.push_back(static_cast<int>(e.x >> 16));
        for (std::size_t k = 0; k + 1 < m_crossings.size(); k += 2) {
            const int left = std::max(m_crossings[k], 0), right = std::min(m_crossings[k + 1], width) - 1;
            if (left <= right) PaintSpan(target, y, left, right, paint);
        }
        std::erase_if(m_active, [y](const SEdge& e) { return e.last == y; });
        for (SEdge& e : m_active) e.x += e.step;
    }
}

// By first row, from first to last; the order of edges that start on one row does not
// change the crossings. The rows of a band are few beside a large ring's edges: counted into
// place.
void CPolygonFiller::SortByFirstRow(int first, int last) {
    const auto rows = static_cast<std::size_t>(last - first + 1);
    if (rows > 4 * m_edges.size()) {
        std::sort(m_edges.begin(), m_edges.end(), [](const SEdge& p, const SEdge& q) { return p.first < q.first; });
        return;
    }
    m_starts.assign(rows + 1, 0);
    for (const SEdge& e : m_edges) ++m_starts[static_cast<std::size_t>(e.first - first) + 1];
    for (std::size_t r = 1; r <= rows; ++r) m_starts[r] += m_starts[r - 1];
    m_sorted.resize(m_edges.size());
    for (const SEdge& e : m_edges) m_sorted[m_starts[static_cast<std::size_t>(e.first - first)]++] = e;
    m_edges.swap(m_sorted);
}
