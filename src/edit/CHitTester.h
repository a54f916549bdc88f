#pragma once

#include <array>
#include <vector>
#include <cstddef>
#include <cstdint>

#include "edit/CHitIndex.h"
#include "edit/CHitItem.h"
#include "edit/SHitParams.h"
#include "model/Geometry.h"

class CMap;
class CMapView;
class CUndoStack;

// The program's hit testing on the document: the result of HitTest, found through an
// index that is rebuilt whenever the document may have changed since it was built.
class CHitTester {
public:
    CHitTester(CMap& map, const CUndoStack& history) : m_map(map), m_history(history) {}

    // The map lock must be held.
    CHitItem HitTest(point_t p, const SHitParams& params);
    // The object under window position (x, y), under the map lock. Nothing while a
    // load or save job runs.
    CHitItem HitTestAt(const CMapView& view, int x, int y);

    // The regions whose bounds may meet the box, through the index; the map lock must
    // be held.
    const std::vector<CRgn*>& RegionsNear(const rect_t& box);

    // Edits reach the document through the history, and loads show in the region
    // lists; anything else that moves regions must call this.
    void Invalidate() { m_index.Clear(); }

private:
    // What a load, a merge or a new document changes without an action.
    struct SShape {
        std::array<const void*, 8> lists{};
        std::array<uint32_t, 4> counts{};
        std::size_t images = 0;
        rect_t bounds;
        friend bool operator==(const SShape&, const SShape&) = default;
    };
    SShape ShapeOf() const;
    void EnsureIndex();

    CMap& m_map;
    const CUndoStack& m_history;
    CHitIndex m_index;
    uint64_t m_revision = 0;
    SShape m_shape;
    std::vector<CRgn*> m_near;
};
