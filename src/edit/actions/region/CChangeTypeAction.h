#pragma once

#include <cstdint>

#include "edit/CAction.h"

class CRgnList;
struct CRgn;

// Gives a region another type code of its own kind.
class CChangeTypeAction final : public CAction {
public:
    // The old code is taken from the region now.
    CChangeTypeAction(CRgnList& list, CRgn& rgn, uint16_t typeCode);

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;
    bool ChangesGeometry() const override { return false; }

private:
    void SetType(uint16_t typeCode);

    CRgnList& m_list;
    CRgn& m_rgn;
    const uint16_t m_newCode;
    const uint16_t m_oldCode;
};
