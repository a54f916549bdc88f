#include "view/MiniMapGeometry.h"

#include <cmath>

#include "model/Geometry.h"
#include "view/CMapView.h"

SMiniMapSize MiniMapSize(int extentWidth, int extentHeight) {
    constexpr int kShortSide = 100;
    if (extentHeight > extentWidth)
        return {kShortSide, extentWidth == 0 ? kShortSide : extentHeight * kShortSide / extentWidth};
    return {extentHeight == 0 ? kShortSide : extentWidth * kShortSide / extentHeight, kShortSide};
}

std::optional<SScreenRect> MiniMapSourceRect(const CMapView& view, const rect_t& bounds) {
    const auto pixels = [](float span, float perDegree) {
        return span > 0 ? static_cast<int>(std::floor(span * perDegree + 0.5f)) : 0;
    };
    const int w = pixels(bounds.x1 - bounds.x0, view.PixelsPerDegreeX());
    const int h = pixels(bounds.y1 - bounds.y0, view.PixelsPerDegreeY());
    if (w <= 0 || h <= 0) return std::nullopt;
    const int left = (view.ClientWidth() - w) / 2;
    const int top = (view.ClientHeight() - h) / 2;
    return SScreenRect{left, top, left + w, top + h};
}

std::optional<SScreenRect> MiniMapVisibleFrame(const CMapView& view, SMiniMapSize size) {
    const int64_t ew = view.ExtentWidth();
    const int64_t eh = view.ExtentHeight();
    if (ew <= 0 || eh <= 0) return std::nullopt;
    const auto left = static_cast<int32_t>(view.ScrollPosX() * int64_t{size.width} / ew);
    const auto right = static_cast<int32_t>(left + view.ClientWidth() * int64_t{size.width} / ew);
    const auto bottom = static_cast<int32_t>(size.height - view.ScrollPosY() * int64_t{size.height} / eh);
    const auto top = static_cast<int32_t>(bottom - view.ClientHeight() * int64_t{size.height} / eh);
    return SScreenRect{left, top, right, bottom};
}

bool CentreViewOnMiniMap(CMapView& view, SMiniMapSize size, int x, int y) {
    bool changed = false;
    const int64_t ew = view.ExtentWidth();
    const int64_t eh = view.ExtentHeight();
    if (ew > view.ClientWidth())
        changed = view.SetScrollPosX(static_cast<int32_t>((x - 1) * ew / size.width - view.ClientWidth() / 2)) || changed;
    if (eh > view.ClientHeight())
        changed = view.SetScrollPosY(static_cast<int32_t>((size.height - y + 1) * eh / size.height -
                                                          view.ClientHeight() / 2)) || changed;
    return changed;
}
