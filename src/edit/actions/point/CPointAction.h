#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "edit/CAction.h"
#include "model/CRgnElement.h"
#include "model/Geometry.h"

class CMap;
struct CRgn;

// What the three point edits share: the point array they change and the refresh of the
// region's geometry after every change.
class CPointAction : public CAction {
protected:
    CPointAction(CMap& map, CRgn& rgn, std::size_t element, std::size_t index);

    // "<verb> [" + region description + "]".
    void AppendName(std::string& text, const char* verb) const;
    CPointList& Points() const;
    // Recomputes bounds, areas, extent and the label anchor; the map lock must be held.
    void Refresh() const;

    CMap& m_map;
    CRgn& m_rgn;
    const std::size_t m_element;
    const std::size_t m_index;
};
