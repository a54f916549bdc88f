#pragma once

#include <cstdint>
#include <vector>

#include "edit/CAction.h"
#include "model/Geometry.h"

class CMap;
struct CRgn;

// A further element drawn onto a region: a hole or another ring of a polygon, another
// part of a line. Undo marks the element removed, redo brings it back.
class CAddElementAction final : public CAction {
public:
    CAddElementAction(CMap& map, CRgn& rgn, uint32_t level, std::vector<point_t> points)
        : m_map(map), m_rgn(rgn), m_level(level), m_points(std::move(points)) {}

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;
    bool Redo() override;

    // The index of the new element; meaningful after Do.
    size_t Element() const { return m_index; }

private:
    void SetRemoved(bool removed);

    CMap& m_map;
    CRgn& m_rgn;
    uint32_t m_level;
    std::vector<point_t> m_points;
    size_t m_index = 0;
    bool m_added = false;
};
