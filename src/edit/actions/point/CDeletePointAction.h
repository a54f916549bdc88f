#pragma once

#include "edit/actions/point/CPointAction.h"

class CDeletePointAction final : public CPointAction {
public:
    // The removed point is read from the element now.
    CDeletePointAction(CMap& map, CRgn& rgn, std::size_t element, std::size_t index);

    void GetName(std::string& text) const override { AppendName(text, "delete point"); }
    bool Do() override;
    void Undo() override;

private:
    const point_t m_removed;
};
