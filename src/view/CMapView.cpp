#include "view/CMapView.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "model/MapLock.h"
#include "view/ScaleList.h"

namespace {

IMapViewHost g_silentHost;

constexpr float kPi = 3.1415927f;
constexpr float kEarthRadius = 6378137.0f;  // WGS 84 equatorial radius, metres

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

CMapView::CMapView(const CMap& map, IMapViewHost* host)
    : m_map(map), m_host(host ? host : &g_silentHost), m_scale(kStartScale) {
    Recompute();
}

void CMapView::SetHost(IMapViewHost* host) { m_host = host ? host : &g_silentHost; }

float CMapView::PixelsPerDegreeYAt(float scale) { return (kPi / 180 * kEarthRadius) / scale; }

void CMapView::SetClientSize(int width, int height) {
    m_clientWidth = width;
    m_clientHeight = height;
    Recompute();
}

void CMapView::Restore(float scale, float scrollX, float scrollY, int32_t scrollPosX, int32_t scrollPosY) {
    m_scale = scale;
    m_scrollX = scrollX;
    m_scrollY = scrollY;
    Recompute();
    m_scrollPosX = scrollPosX;
    m_scrollPosY = scrollPosY;
}

void CMapView::Recompute() {
    CMapLockGuard lock(MapLock());
    const rect_t& r = m_map.bounds;
    m_ppdY = PixelsPerDegreeYAt(m_scale);
    m_ppdX = m_ppdY * m_map.aspect;
    m_scrollPosX = static_cast<int32_t>(m_scrollX * m_ppdX);
    m_scrollPosY = static_cast<int32_t>(m_scrollY * m_ppdY);
    m_extentWidth = r.x1 > r.x0 ? static_cast<int>((r.x1 - r.x0) * m_ppdX) : m_clientWidth;
    m_extentHeight = r.y1 > r.y0 ? static_cast<int>((r.y1 - r.y0) * m_ppdY) : m_clientHeight;
}

point_t CMapView::ToMap(int sx, int sy) const {
    return {static_cast<double>(m_scrollPosX + sx) / m_ppdX + OriginX(),
            static_cast<double>(m_clientHeight - sy + m_scrollPosY) / m_ppdY + OriginY()};
}

rect_t CMapView::GetVisibleRect() const {
    CMapLockGuard lock(MapLock());
    rect_t vis;
    vis.x0 = OriginX() + m_scrollX;
    vis.y0 = OriginY() + m_scrollY;
    vis.x1 = vis.x0 + static_cast<double>(m_clientWidth) / m_ppdX;
    vis.y1 = vis.y0 + static_cast<double>(m_clientHeight) / m_ppdY;
    return vis;
}

bool CMapView::SetScrollPosX(int32_t pos) {
    if (pos == m_scrollPosX) return false;
    if (pos < 0) pos = 0;
    const int32_t room = m_extentWidth - m_clientWidth;
    if (pos > room) pos = room - 1;
    const bool changed = pos != m_scrollPosX;
    m_scrollPosX = pos;
    m_scrollX = static_cast<double>(pos) / m_ppdX;
    return changed;
}

bool CMapView::SetScrollPosY(int32_t pos) {
    if (pos == m_scrollPosY) return false;
    if (pos < 0) pos = 0;
    const int32_t room = m_extentHeight - m_clientHeight;
    if (pos > room) pos = room - 1;
    const bool changed = pos != m_scrollPosY;
    m_scrollPosY = pos;
    m_scrollY = static_cast<double>(pos) / m_ppdY;
    return changed;
}

void CMapView::CenterOn(const point_t& point) {
    CMapLockGuard lock(MapLock());
    m_scrollX = point.x - OriginX() - static_cast<double>(m_clientWidth) * 0.5 / m_ppdX;
    m_scrollY = point.y - OriginY() - static_cast<double>(m_clientHeight) * 0.5 / m_ppdY;
    m_scrollPosX = static_cast<int32_t>(m_scrollX * m_ppdX);
    m_scrollPosY = static_cast<int32_t>(m_scrollY * m_ppdY);
}

void CMapView::ShowAt(const point_t& point, float scale) {
    scale = NiceScale(std::clamp(scale, kMinScale, kMaxScale));
    {
        CMapLockGuard lock(MapLock());
        m_scale = scale;
        Recompute();
        CenterOn(point);
    }
    UpdateScaleStatus(scale);
    m_host->Redraw();
}

void CMapView::ZoomAt(float scale, int sx, int sy) {
    if (scale > kMaxScale)
        scale = kMaxScale;
    else if (scale < kMinScale)
        scale = kMinScale;
    scale = NiceScale(scale);
    if (scale == m_scale) return;
    UpdateScaleStatus(scale);

    const double oldX = m_ppdX;
    const double oldY = m_ppdY;
    const double newY = PixelsPerDegreeYAt(scale);
    const double newX = newY * m_map.aspect;
    const auto x = static_cast<double>(sx);
    const auto h = static_cast<double>(m_clientHeight - sy);
    m_scrollX += x / oldX - x / newX;
    m_scrollY += h / oldY - h / newY;

    m_scale = scale;
    Recompute();
    m_host->Redraw();
}

void CMapView::ZoomAtCenter(float scale) { ZoomAt(scale, m_clientWidth / 2, m_clientHeight / 2); }

void CMapView::ZoomIn() { ZoomAtCenter(m_scale / kZoomStep); }

void CMapView::ZoomOut() { ZoomAtCenter(m_scale * kZoomStep); }

void CMapView::ZoomToFullMap() {
    {
        CMapLockGuard lock(MapLock());
        const rect_t& r = m_map.bounds;
        if (r.IsEmpty()) return;
        const float w = r.x1 > r.x0 ? r.x1 - r.x0 : 0.0f;
        const float h = r.y1 > r.y0 ? r.y1 - r.y0 : 0.0f;
        const float metresPerDegree = kEarthRadius * kPi / 180;
        const float scale = std::max(w * metresPerDegree * m_map.aspect / static_cast<float>(m_clientWidth),
                                     h * metresPerDegree / static_cast<float>(m_clientHeight));
        // A single point has no size to fit: keep the scale and only centre it.
        if (scale > 0 && std::isfinite(scale)) m_scale = scale;
        UpdateScaleStatus(m_scale);
        Recompute();
        m_scrollX = w * 0.5f - static_cast<float>(m_clientWidth) / (2 * m_ppdX);
        m_scrollY = h * 0.5f - static_cast<float>(m_clientHeight) / (2 * m_ppdY);
        Recompute();
    }
    m_host->Redraw();
}

void CMapView::SetScaleFromMenu(std::size_t index) {
    if (index < kScaleList.size()) ZoomAtCenter(kScaleList[index].metresPerPixel);
}

bool CMapView::SetScaleFromText(std::string_view text) {
    text = text.substr(0, std::min<std::size_t>(text.size(), 19));
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    double number = 0;
    const char* const first = text.data() + pos;
    const char* const last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, number);
    if (ec == std::errc() && number != 0 && std::isfinite(number)) {
        std::string_view rest(end, static_cast<std::size_t>(last - end));
        while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
        auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
        if (rest.size() >= 2 && lower(rest[0]) == 'k' && lower(rest[1]) == 'm') {
            ZoomAtCenter(static_cast<float>(number * 25));
            return true;
        }
        if (rest.size() == 1 && lower(rest[0]) == 'm') {
            ZoomAtCenter(static_cast<float>(number * 0.025));
            return true;
        }
    }
    UpdateScaleStatus();
    return false;
}

void CMapView::UpdateScaleStatus(float scale) const {
    m_host->ShowScaleRatio(FormatScaleRatio(scale));
    m_host->ShowLevelText(FormatLevelStatus(scale));
    std::string distance;
    FormatScaleDistance(scale, distance);
    m_host->ShowScaleBoxText(distance);
}

bool CMapView::IsLevelVisible(uint32_t level) const {
    if (m_selectedLevel != kAllLevels) return static_cast<int64_t>(level) == m_selectedLevel;
    CMapLockGuard lock(MapLock());
    return IsLevelVisibleAt(m_map.zooms, m_selectedLevel, level, m_scale);
}

int CMapView::GetLevelForScale(float scale) const {
    CMapLockGuard lock(MapLock());
    return GetLevelForScaleAt(m_map.zooms, m_selectedLevel, scale);
}

std::string CMapView::FormatLevelStatus(float scale) const {
    CMapLockGuard lock(MapLock());
    return FormatLevelStatusAt(m_map.zooms, m_selectedLevel, scale);
}

void CMapView::SelectLevel(int level) {
    if (level == m_selectedLevel) return;
    if (level != kAllLevels) {
        CMapLockGuard lock(MapLock());
        if (level < 0 || static_cast<std::size_t>(level) >= m_map.levels.size()) {
            m_host->RebuildLevelsMenu();
            m_host->UpdateMenuStates();
            return;
        }
    }
    m_selectedLevel = level;
    m_host->Redraw();
    m_host->UpdateMenuStates();
    UpdateScaleStatus();
}
