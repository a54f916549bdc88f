#pragma once

#include <cstddef>

#include "edit/CAction.h"

class CRgnList;
struct CRgn;

// Removes one element or one origin point of a region.
class CDeleteElementAction final : public CAction {
public:
    enum class EPart { Element, Origin };

    // The part is named by the caller: a region may hold origins and elements both, and
    // an index into the one array says nothing about the other.
    CDeleteElementAction(CRgnList& list, CRgn& rgn, EPart part, std::size_t index)
        : m_list(list), m_rgn(rgn), m_part(part), m_index(index) {}

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;
    bool ChangesGeometry() const override { return false; }

private:
    bool& RemovedFlag() const;

    CRgnList& m_list;
    CRgn& m_rgn;
    const EPart m_part;
    const std::size_t m_index;
};
