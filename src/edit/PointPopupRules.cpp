#include "edit/PointPopupRules.h"

#include "model/CRgn.h"

bool CanDeletePoint(const CRgn& rgn, const CRgnElement& element) {
    return element.points.size() >= (rgn.IsPolygon() ? 4u : 3u);
}

bool CanAddPointAfter(const CRgn& rgn, const CRgnElement& element, std::size_t index) {
    if (index >= element.points.size()) return false;
    return rgn.IsPolygon() || index + 1 < element.points.size();
}
