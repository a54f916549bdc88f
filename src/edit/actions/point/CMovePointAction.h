#pragma once

#include "edit/actions/point/CPointAction.h"

class CMovePointAction final : public CPointAction {
public:
    // The old point is read from the element now.
    CMovePointAction(CMap& map, CRgn& rgn, std::size_t element, std::size_t index, point_t to);

    void GetName(std::string& text) const override { AppendName(text, "move point"); }
    bool Do() override;
    void Undo() override;

private:
    void Put(point_t p);

    const point_t m_new;
    const point_t m_old;
};
