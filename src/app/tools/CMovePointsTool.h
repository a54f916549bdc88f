#pragma once

#include <optional>

#include "app/tools/CTool.h"
#include "edit/PointHitTest.h"

// Tool 3: the points of the one selected region are marked and can be dragged; a right
// click on a point offers to add a point after it or to delete it.
class CMovePointsTool final : public CTool {
public:
    using CTool::CTool;

    void Activate() override;
    void OnLButtonDown(int x, int y, SMouseKeys keys) override;
    void OnLButtonUp(int x, int y, SMouseKeys keys) override;
    void OnRButtonUp(int x, int y, SMouseKeys keys) override;
    void OnMouseMove(int x, int y, SMouseKeys keys) override;
    bool OnCommand(int id) override;
    void Draw(ICanvas& canvas) override;

private:
    // The point under (x, y), remembered for the drag and the menu commands.
    std::optional<SPointHit> HitPoint(int x, int y);
    void DrawNeighbourLines(ICanvas& canvas) const;

    std::optional<SPointHit> m_hit;
    bool m_draggingPoint = false;
    int m_menuX = 0;
    int m_menuY = 0;
};
