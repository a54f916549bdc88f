#pragma once

#include "app/tools/CTool.h"

// Tool 2: a click selects the object under the mouse. Shift adds to the selection (or
// takes a selected object out of it); Ctrl selects only the hit element or point instead
// of the whole region. A double click opens the properties, a right click the object's
// context menu.
class CSelectTool final : public CTool {
public:
    using CTool::CTool;

    void Activate() override;
    void OnLButtonDown(int x, int y, SMouseKeys keys) override;
    void OnLButtonUp(int x, int y, SMouseKeys keys) override;
    void OnLButtonDblClk(int x, int y, SMouseKeys keys) override;
    void OnRButtonUp(int x, int y, SMouseKeys keys) override;
    void OnMouseMove(int, int, SMouseKeys) override {}
    bool OnCommand(int id) override;

private:
    void SelectAtPoint(int x, int y, SMouseKeys keys);
    bool OneRegionSelected() const;

    // Where the last context menu opened: "Vectorize here" traces from there.
    int m_menuX = 0;
    int m_menuY = 0;
};
