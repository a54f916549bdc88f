#pragma once

#include <cstddef>

struct CRgn;
struct CRgnElement;

// The enabling rules of the point popup; the point actions themselves trust them.

// A polyline or point object keeps at least 2 points, a polygon ring at least 3.
bool CanDeletePoint(const CRgn& rgn, const CRgnElement& element);
// After every point of a polygon ring (closing edge included), after all but the last
// point of anything else.
bool CanAddPointAfter(const CRgn& rgn, const CRgnElement& element, std::size_t index);
