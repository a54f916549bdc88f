#pragma once

#include "edit/actions/point/CPointAction.h"

// Inserts the midpoint of a point and the one after it; after the last point of a
// polygon ring that is the midpoint of the closing edge.
class CAddPointAction final : public CPointAction {
public:
    CAddPointAction(CMap& map, CRgn& rgn, std::size_t element, std::size_t after)
        : CPointAction(map, rgn, element, after) {}

    void GetName(std::string& text) const override { AppendName(text, "add point"); }
    bool Do() override;
    void Undo() override;
};
