#pragma once

#include "app/tools/CTool.h"

// Tool 0: the map follows the mouse; the view is rendered again when the button is let go.
class CDragMapTool final : public CTool {
public:
    using CTool::CTool;

    void Activate() override;
    void OnLButtonDown(int x, int y, SMouseKeys keys) override;
    void OnLButtonUp(int x, int y, SMouseKeys keys) override;
    void OnMouseMove(int x, int y, SMouseKeys keys) override;
};
