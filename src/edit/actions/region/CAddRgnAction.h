#pragma once

#include <cstdint>
#include <vector>

#include "edit/CAction.h"
#include "model/Geometry.h"

class CMap;
struct CRgn;

// A region drawn by the user: one element on one level, at the end of the file order.
// The region is built once; undo hides it and redo shows the same region again.
class CAddRgnAction final : public CAction {
public:
    struct SShape {
        uint16_t kind = 0;
        uint16_t typeCode = 0;
        uint32_t level = 0;
        std::vector<point_t> points;
    };

    CAddRgnAction(CMap& map, SShape shape) : m_map(map), m_shape(std::move(shape)) {}

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;
    bool Redo() override;

    // The created region; null before Do.
    CRgn* Region() const { return m_rgn; }

private:
    CMap& m_map;
    SShape m_shape;
    CRgn* m_rgn = nullptr;
};
