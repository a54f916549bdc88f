#include "view/raster/ThinLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

int To26Dot6(double v) { return static_cast<int>(v * 64.); }

int FixedDiv(int x, int y) {
    if (std::abs(x) > 0x7fff) return static_cast<int>((static_cast<int64_t>(x) << 16) / y);
    return (x << 16) / y;
}

int SwapCaps(int caps) { return ((caps & 1) << 1) | ((caps & 2) >> 1); }

}  // namespace

void CThinLineStroker::Draw(const SPixelTarget& target, std::span<const SScreenPoint> points, uint32_t color,
                            std::span<const double> pattern) {
    if (points.size() < 2) return;
    m_target = target;
    m_color = color;
    m_xmin = -1;
    m_xmax = target.width + 1;
    m_ymin = -1;
    m_ymax = target.height + 1;
    m_pattern.clear();
    m_reversePattern.clear();
    m_patternLength = 0;
    for (const double length : pattern) m_pattern.push_back(m_patternLength += static_cast<int>(std::max(1., length * 64.)));
    m_patternLength = 0;
    for (auto it = pattern.rbegin(); it != pattern.rend(); ++it)
        m_reversePattern.push_back(m_patternLength += static_cast<int>(std::max(1., *it * 64.)));
    m_patternOffset = 0;
    m_lastPixel = {kNoPixel, kNoPixel};
    m_lastDir = 0;  // none yet
    m_lastAxisAligned = false;

    const std::size_t n = points.size();
    const bool closed = points.front() == points.back();
    // The first segment of a closed line meets the last one.
    if (closed) EndOf(points[n - 2].x, points[n - 2].y, points[n - 1].x, points[n - 1].y);
    int caps = closed ? NoCaps : CapBegin;
    SScreenPoint from = points[0];
    for (std::size_t k = 1; k < n; ++k) {
        const SScreenPoint to = points[k];
        if (!closed && k == n - 1) caps |= CapEnd;
        const bool moved = Segment(from.x, from.y, to.x, to.y, caps);
        // A segment too short to draw a pixel leaves its start for the next one, so that
        // a run of such steps does not break the line.
        if (moved || k == 1 || k == n - 1) from = to;
        caps = NoCaps;
    }
}

void CThinLineStroker::EndOf(double rx1, double ry1, double rx2, double ry2) {
    m_lastPixel = {kNoPixel, kNoPixel};
    if (ClipToPicture(rx1, ry1, rx2, ry2)) return;
    int x1 = To26Dot6(rx1), y1 = To26Dot6(ry1), x2 = To26Dot6(rx2), y2 = To26Dot6(ry2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx < dy) {
        const bool swapped = y1 > y2;
        if (swapped) std::swap(y1, y2), std::swap(x1, x2);
        const int xinc = FixedDiv(x2 - x1, y2 - y1);
        int x = x1 * 1024;
        const int y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
        if (y == ys) return;
        x += (((y * 64) + (xinc > 0 ? 32 : 0) - y1) * xinc) >> 6;
        m_lastPixel = swapped ? SPixel{x >> 16, y} : SPixel{(x + (ys - y - 1) * xinc) >> 16, ys - 1};
        m_lastDir = swapped ? BottomToTop : TopToBottom;
        m_lastAxisAligned = std::abs(xinc) < (1 << 14);
    } else {
        if (dx == 0) return;
        const bool swapped = x1 > x2;
        if (swapped) std::swap(x1, x2), std::swap(y1, y2);
        const int yinc = FixedDiv(y2 - y1, x2 - x1);
        int y = y1 * 1024;
        const int x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
        if (x == xs) return;
        y += (((x * 64) + (yinc > 0 ? 32 : 0) - x1) * yinc) >> 6;
        m_lastPixel = swapped ? SPixel{x, y >> 16} : SPixel{xs - 1, (y + (xs - x - 1) * yinc) >> 16};
        m_lastDir = swapped ? RightToLeft : LeftToRight;
        m_lastAxisAligned = std::abs(yinc) < (1 << 14);
    }
}

bool CThinLineStroker::ClipToPicture(double& x1, double& y1, double& x2, double& y2) {
    if (x1 < m_xmin) {
        if (x2 <= m_xmin) return m_lastPixel.x = kNoPixel, true;
        y1 += (y2 - y1) / (x2 - x1) * (m_xmin - x1);
        x1 = m_xmin;
    } else if (x1 > m_xmax) {
        if (x2 >= m_xmax) return m_lastPixel.x = kNoPixel, true;
        y1 += (y2 - y1) / (x2 - x1) * (m_xmax - x1);
        x1 = m_xmax;
    }
    if (x2 < m_xmin) {
        m_lastPixel.x = kNoPixel;
        y2 += (y2 - y1) / (x2 - x1) * (m_xmin - x2);
        x2 = m_xmin;
    } else if (x2 > m_xmax) {
        m_lastPixel.x = kNoPixel;
        y2 += (y2 - y1) / (x2 - x1) * (m_xmax - x2);
        x2 = m_xmax;
    }
    if (y1 < m_ymin) {
        if (y2 <= m_ymin) return m_lastPixel.x = kNoPixel, true;
        x1 += (x2 - x1) / (y2 - y1) * (m_ymin - y1);
        y1 = m_ymin;
    } else if (y1 > m_ymax) {
        if (y2 >= m_ymax) return m_lastPixel.x = kNoPixel, true;
        x1 += (x2 - x1) / (y2 - y1) * (m_ymax - y1);
        y1 = m_ymax;
    }
    if (y2 < m_ymin) {
        m_lastPixel.x = kNoPixel;
        x2 += (x2 - x1) / (y2 - y1) * (m_ymin - y2);
        y2 = m_ymin;
    } else if (y2 > m_ymax) {
        m_lastPixel.x = kNoPixel;
        x2 += (x2 - x1) / (y2 - y1) * (m_ymax - y2);
        y2 = m_ymax;
    }
    return false;
}

CThinLineStroker::SDash CThinLineStroker::StartDash(bool reverse, int start, int stop) {
    SDash dash{reverse ? &m_reversePattern : &m_pattern, 0, 0, reverse ? 0 : 1};
    if (m_patternLength == 0) return dash;
    const int delta = stop - start;
    dash.offset = reverse ? m_patternLength - m_patternOffset - delta - ((start & 63) - 32)
                          : m_patternOffset - ((start & 63) - 32);
    dash.offset %= m_patternLength;
    if (dash.offset < 0) dash.offset += m_patternLength;
    while (dash.offset >= (*dash.ends)[static_cast<std::size_t>(dash.index)]) ++dash.index;
    m_patternOffset = (m_patternOffset + delta) % m_patternLength;
    return dash;
}

void CThinLineStroker::Advance(SDash& dash) const {
    if (m_patternLength == 0) return;
    dash.offset += 64;
    if (dash.offset >= (*dash.ends)[static_cast<std::size_t>(dash.index)])
        dash.index = (dash.index + 1) % static_cast<int>(dash.ends->size());
    dash.offset %= m_patternLength;
}

bool CThinLineStroker::Segment(double rx1, double ry1, double rx2, double ry2, int caps) {
    bool drew = std::abs(rx2 - rx1) + std::abs(ry2 - ry1) >= 1.0;
    if (ClipToPicture(rx1, ry1, rx2, ry2)) return true;
    int x1 = To26Dot6(rx1), y1 = To26Dot6(ry1), x2 = To26Dot6(rx2), y2 = To26Dot6(ry2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    SPixel last = m_lastPixel;
    // Whether a pixel meets the one the last segment ended on: the same is drawn once, a
    // gap between them (a turn back, or a diagonal step between axis-aligned runs) filled.
    const auto joins = [&](const SPixel& first, int dir, bool axisAligned) {
        if (m_lastPixel.x == kNoPixel) return 0;
        if (first.x == m_lastPixel.x && first.y == m_lastPixel.y) return -1;
        if (m_lastDir != dir &&
            ((axisAligned && m_lastAxisAligned && m_lastPixel.x != first.x && m_lastPixel.y != first.y) ||
             std::abs(m_lastPixel.x - first.x) > 1 || std::abs(m_lastPixel.y - first.y) > 1))
            return 1;
        return 0;
    };
    if (dx < dy) {
        int dir = TopToBottom;
        bool swapped = false;
        if (y1 > y2) {
            swapped = true;
            std::swap(y1, y2);
            std::swap(x1, x2);
            caps = SwapCaps(caps);
            dir = BottomToTop;
        }
        const int xinc = FixedDiv(x2 - x1, y2 - y1);
        int x = x1 * 1024;
        if ((m_lastDir ^ kVertical) == dir) caps |= swapped ? CapEnd : CapBegin;
        if (caps & CapBegin) {
            y1 -= 32;
            x -= xinc >> 1;
        }
        if (caps & CapEnd) y2 += 32;
        int y = (y1 + 32) >> 6;
        int ys = (y2 + 32) >> 6;
        if (y != ys) {
            x += (((y * 64) + (xinc > 0 ? 32 : 0) - y1) * xinc) >> 6;
            SPixel first{x >> 16, y};
            last = {(x + (ys - y - 1) * xinc) >> 16, ys - 1};
            if (swapped) std::swap(first, last);
            const bool axisAligned = std::abs(xinc) < (1 << 14);
            const int join = joins(first, dir, axisAligned);
            if (join < 0) {
                if (swapped) --ys; else ++y, x += xinc;
            } else if (join > 0) {
                if (swapped) ++ys; else --y, x -= xinc;
            }
            m_lastDir = dir;
            m_lastAxisAligned = axisAligned;
            SDash dash = StartDash(swapped, y * 64, ys * 64);
            if (!RowsMissClip(y, std::max(y, ys - 1))) {
                do {
                    if (dash.Shows()) m_target.Pixel(x >> 16, y, m_color);
                    Advance(dash);
                    x += xinc;
                } while (++y < ys);
            }
            drew = true;
        }
    } else {
        if (dx == 0) return true;
        int dir = LeftToRight;
        bool swapped = false;
        if (x1 > x2) {
            swapped = true;
            std::swap(x1, x2);
            std::swap(y1, y2);
            caps = SwapCaps(caps);
            dir = RightToLeft;
        }
        const int yinc = FixedDiv(y2 - y1, x2 - x1);
        int y = y1 * 1024;
        if ((m_lastDir ^ kHorizontal) == dir) caps |= swapped ? CapEnd : CapBegin;
        if (caps & CapBegin) {
            x1 -= 32;
            y -= yinc >> 1;
        }
        if (caps & CapEnd) x2 += 32;
        int x = (x1 + 32) >> 6;
        int xs = (x2 + 32) >> 6;
        if (x != xs) {
            y += (((x * 64) + (yinc > 0 ? 32 : 0) - x1) * yinc) >> 6;
            SPixel first{x, y >> 16};
            last = {xs - 1, (y + (xs - x - 1) * yinc) >> 16};
            if (swapped) std::swap(first, last);
            const bool axisAligned = std::abs(yinc) < (1 << 14);
            const int join = joins(first, dir, axisAligned);
            if (join < 0) {
                if (swapped) --xs; else ++x, y += yinc;
            } else if (join > 0) {
                if (swapped) ++xs; else --x, y -= yinc;
            }
            m_lastDir = dir;
            m_lastAxisAligned = axisAligned;
            SDash dash = StartDash(swapped, x * 64, xs * 64);
            const int steps = std::max(1, xs - x);
            if (!RowsMissClip(y >> 16, (y + (steps - 1) * yinc) >> 16)) {
                do {
                    if (dash.Shows()) m_target.Pixel(x, y >> 16, m_color);
                    Advance(dash);
                    y += yinc;
                } while (++x < xs);
            }
            drew = true;
        }
    }
    m_lastPixel = last;
    return drew;
}
