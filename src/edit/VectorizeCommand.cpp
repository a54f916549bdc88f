#include "edit/VectorizeCommand.h"

#include <cstdint>
#include <memory>

#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/Tracer.h"
#include "edit/actions/region/CVectorizeAction.h"
#include "model/CRasterImage.h"
#include "model/MapLock.h"
#include "view/CMapView.h"

namespace {

// Window position to pixel of a picture spanning screen positions from..to. An image
// narrower than a screen pixel maps everything to its first pixel.
int PixelOf(int position, int from, int to, int pixels) {
    const int64_t span = static_cast<int64_t>(to) - from;
    if (span == 0) return 0;
    return static_cast<int>((static_cast<int64_t>(position) - from) * pixels / span);
}

}  // namespace

bool VectorizeHere(CUndoStack& history, CMap& map, const CMapView& view, const CSelection& selection, int x, int y) {
    if (selection.Count() != 1 || selection[0].HasRegion() || selection[0].image == nullptr) return false;
    std::unique_ptr<CVectorizeAction> action;
    {
        const CMapLockGuard lock(MapLock());
        const CRasterImage& image = *selection[0].image;
        if (!image.picture) return false;
        const rect_t& r = image.rect;
        const int column = PixelOf(x, view.ToScreenX(r.x0), view.ToScreenX(r.x1), image.picture->width);
        const int row = PixelOf(y, view.ToScreenY(r.y1), view.ToScreenY(r.y0), image.picture->height);
        auto points = TraceLine(*image.picture, r, column, row);
        // Outside the picture there is nothing to trace, and a polyline without points
        // would be written as an object without data.
        if (points.empty()) return false;
        action = std::make_unique<CVectorizeAction>(map, std::move(points));
    }
    return history.Perform(std::move(action));
}
