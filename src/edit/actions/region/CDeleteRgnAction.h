#pragma once

#include "edit/CAction.h"

class CRgnList;
struct CRgn;

class CDeleteRgnAction final : public CAction {
public:
    CDeleteRgnAction(CRgnList& list, CRgn& rgn) : m_list(list), m_rgn(rgn) {}

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;
    bool ChangesGeometry() const override { return false; }

private:
    CRgnList& m_list;
    CRgn& m_rgn;
};
