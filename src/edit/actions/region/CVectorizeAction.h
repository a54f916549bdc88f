#pragma once

#include <vector>

#include "edit/CAction.h"
#include "model/Geometry.h"

class CMap;
struct CRgn;

// Adds the polyline traced along a line of a raster image. The region is built once;
// undo hides it and redo shows the same region again.
class CVectorizeAction final : public CAction {
public:
    CVectorizeAction(CMap& map, std::vector<point_t> points) : m_map(map), m_points(std::move(points)) {}

    void GetName(std::string& text) const override { text += "vectorize here"; }
    bool Do() override;
    void Undo() override;
    bool Redo() override;

    // The created region; null before Do.
    CRgn* Region() const { return m_rgn; }

private:
    CMap& m_map;
    std::vector<point_t> m_points;  // moved into the region by Do
    CRgn* m_rgn = nullptr;
};
