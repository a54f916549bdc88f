#pragma once

#include <vector>

#include "edit/CAction.h"
#include "model/CRgnElement.h"
#include "model/Geometry.h"

class CMap;
struct CRgn;

// "Split here": a polyline element cut at one of its inner points. The part from that
// point on becomes a region of its own with the same type, label and keys, placed
// right after the original in the file order; the original keeps the part before.
class CSplitLineAction final : public CAction {
public:
    CSplitLineAction(CMap& map, CRgn& rgn, size_t element, size_t index)
        : m_map(map), m_rgn(rgn), m_element(element), m_index(index) {}

    // Whether the point may split its element: an inner point of a polyline.
    static bool CanSplit(const CRgn& rgn, size_t element, size_t index);

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;
    bool Redo() override;

    // The region made of the second part; null before Do.
    CRgn* NewRegion() const { return m_new; }

private:
    CMap& m_map;
    CRgn& m_rgn;
    size_t m_element;
    size_t m_index;
    CPointList m_original;
    CRgn* m_new = nullptr;
};
