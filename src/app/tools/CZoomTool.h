#pragma once

#include "app/tools/CTool.h"

// Tool 1: a click zooms in at the point, a right click zooms out there, a dragged
// rectangle fills the view.
class CZoomTool final : public CTool {
public:
    using CTool::CTool;

    // The fourth root of 2.
    static constexpr float kStep = 1.1892071f;

    void Activate() override;
    void OnLButtonDown(int x, int y, SMouseKeys keys) override;
    void OnLButtonUp(int x, int y, SMouseKeys keys) override;
    void OnRButtonDown(int x, int y, SMouseKeys keys) override;
    void OnRButtonUp(int x, int y, SMouseKeys keys) override;
    void OnMouseMove(int x, int y, SMouseKeys keys) override;
    void OnCancel() override;
    void Draw(ICanvas& canvas) override;

private:
    // Both offsets are under the drag threshold.
    bool IsClick(int dx, int dy) const;
    // The rectangle from start to (x, y) fills the view.
    void ZoomToRectangle(int x, int y);

    int m_rightX = 0;
    int m_rightY = 0;
};
