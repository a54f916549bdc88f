#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/CMap.h"
#include "model/Geometry.h"
#include "view/IMapViewHost.h"
#include "view/ScaleFormat.h"
#include "view/ZoomLevels.h"

// The geometry of the map view: scale, scroll, window size and the transform between
// map degrees and window pixels (equirectangular, longitude shrunk by the map's
// aspect), the zoom operations and the level shown.
//
// The view reads the map's bounds, aspect and zooms; the map lock guards both. The
// conversions and the scroll setters take no lock: call them with the lock held or
// from the user-interface thread, which is the view's only writer.
class CMapView {
public:
    explicit CMapView(const CMap& map, IMapViewHost* host = nullptr);
    CMapView(const CMapView&) = delete;
    CMapView& operator=(const CMapView&) = delete;

    // nullptr restores the silent host.
    void SetHost(IMapViewHost* host);

    float Scale() const { return m_scale; }
    double PixelsPerDegreeX() const { return m_ppdX; }
    double PixelsPerDegreeY() const { return m_ppdY; }
    double ScrollX() const { return m_scrollX; }
    double ScrollY() const { return m_scrollY; }
    int32_t ScrollPosX() const { return m_scrollPosX; }
    int32_t ScrollPosY() const { return m_scrollPosY; }
    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }
    int ExtentWidth() const { return m_extentWidth; }
    int ExtentHeight() const { return m_extentHeight; }
    // The map rectangle of the transform: the map's bounds (left x0, bottom y0).
    const rect_t& MapRect() const { return m_map.bounds; }
    // Where the transform starts: the bounds' lower left corner, or (0, 0) for a map
    // without bounds, whose sentinel corner (200, 200) would put what is drawn on a new
    // map outside the world.
    double OriginX() const { return m_map.bounds.IsEmpty() ? 0 : m_map.bounds.x0; }
    double OriginY() const { return m_map.bounds.IsEmpty() ? 0 : m_map.bounds.y0; }

    // A new client size; recomputes the derived values.
    void SetClientSize(int width, int height);
    // Puts back the scale and scroll offsets of another view of the same map as they are:
    // no clamping, no rounding, no redraw. The pixel offsets come along because a scroll
    // sets them apart from the degree offsets, and ToMap reads them.
    void Restore(float scale, float scrollX, float scrollY, int32_t scrollPosX, int32_t scrollPosY);

    // In double: a float holds a longitude of 150 degrees only to about a metre, several
    // pixels at the largest scales.
    int32_t ToScreenX(double longitude) const {
        return FloorToPixel((longitude - OriginX() - m_scrollX) * m_ppdX + 0.5);
    }
    int32_t ToScreenY(double latitude) const {
        return m_clientHeight - FloorToPixel((latitude - OriginY() - m_scrollY) * m_ppdY + 0.5) - 1;
    }
    point_t ToMap(int sx, int sy) const;
    // The part of the map inside the window.
    rect_t GetVisibleRect() const;

    // Both return true when the scroll position changed.
    bool SetScrollPosX(int32_t pos);
    bool SetScrollPosY(int32_t pos);
    // Puts the point in the middle of the window; not clamped to the map.
    void CenterOn(const point_t& point);
    // Goes to the scale (clamped and made nice as ZoomAt does) with the point in the
    // middle of the window, and redraws once.
    void ShowAt(const point_t& point, float scale);

    // Clamps the scale to the scale list's range and makes it nice; keeps the map
    // point under (sx, sy) in place. Does nothing when the scale does not change.
    void ZoomAt(float scale, int sx, int sy);
    void ZoomAtCenter(float scale);
    void ZoomIn();
    void ZoomOut();
    // Fits and centres the whole map. A map that is one point keeps the scale.
    void ZoomToFullMap();
    // An entry of kScaleList.
    void SetScaleFromMenu(std::size_t index);
    // The scale box's text: a number and "km" or "m"; anything else puts the
    // current scale's text back. Returns true when the text was understood.
    bool SetScaleFromText(std::string_view text);

    // Derives pixels per degree, pixel scroll offsets and the extent from the scale,
    // the degree scroll offsets, the client size and the map's current bounds.
    void Recompute();
    // Writes the scale ratio, the level text and the scale box text for the scale.
    void UpdateScaleStatus(float scale) const;
    void UpdateScaleStatus() const { UpdateScaleStatus(m_scale); }

    // Levels: kAllLevels (-1) or the one level shown.
    int SelectedLevel() const { return m_selectedLevel; }
    bool IsLevelVisible(uint32_t level) const;
    int GetLevelForScale(float scale) const;
    std::string FormatLevelStatus(float scale) const;
    // The Levels menu's command: show one level (or kAllLevels).
    void SelectLevel(int level);

    const CMap& Map() const { return m_map; }

    // Floor of a pixel position. Far outside any window the value is only kept
    // within a range that later pixel arithmetic cannot overflow; not a number clamps
    // low. Without a branch, so that a loop over points can be vectorised.
    static int32_t FloorToPixel(double v) {
        constexpr double kLimit = 1073741824.0;  // 2^30
        v = v > -kLimit ? v : -kLimit;
        v = v < kLimit ? v : kLimit;
        const auto i = static_cast<int32_t>(v);
        return static_cast<double>(i) > v ? i - 1 : i;
    }

    static float PixelsPerDegreeYAt(float scale);

private:

    const CMap& m_map;
    IMapViewHost* m_host;

    float m_scale;
    double m_ppdX = 0;
    double m_ppdY = 0;
    double m_scrollX = 0;
    double m_scrollY = 0;
    int32_t m_scrollPosX = 0;
    int32_t m_scrollPosY = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_extentWidth = 0;
    int m_extentHeight = 0;
    int m_selectedLevel = kAllLevels;
};
