#include "app/SearchTarget.h"

#include <algorithm>

#include "model/CRgn.h"
#include "view/CMapView.h"

namespace {

// "500 m" on the scale list: a town's streets and their names.
constexpr float kPointScale = 12.5f;
// "100 m": the closest an area or a line is shown by itself.
constexpr float kClosestScale = 2.5f;
// The object fills at most this share of the window in either direction.
constexpr float kFill = 0.8f;

}  // namespace

SViewTarget TargetOf(const CRgn& rgn, const CMapView& view) {
    SViewTarget target;
    const rect_t b = rgn.Bounds();
    if (b.IsEmpty()) {
        target.scale = view.Scale();
        return target;
    }
    target.centre = {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    const bool point = rgn.Elements().empty() || rgn.kind == KIND_POI || rgn.kind == KIND_POINT;
    if (point) {
        if (!rgn.Origins().empty()) target.centre = rgn.Origins().front().point;
        target.scale = std::min(view.Scale(), kPointScale);
        return target;
    }
    // Scale of 1 metre per pixel: pixels per degree of the view times its scale.
    const float ppdY1 = view.PixelsPerDegreeY() * view.Scale();
    const float ppdX1 = view.PixelsPerDegreeX() * view.Scale();
    const float w = std::max(1, view.ClientWidth()) * kFill;
    const float h = std::max(1, view.ClientHeight()) * kFill;
    const float fit = std::max((b.x1 - b.x0) * ppdX1 / w, (b.y1 - b.y0) * ppdY1 / h);
    target.scale = std::max(fit, kClosestScale);
    return target;
}
