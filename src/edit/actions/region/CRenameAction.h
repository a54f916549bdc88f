#pragma once

#include <string>

#include "edit/CAction.h"

class CMap;
class CRgnList;
struct CRgn;

// Replaces a region's label and places the new one.
class CRenameAction final : public CAction {
public:
    // The old label is taken from the region now. The map supplies the code page that
    // measures the label.
    CRenameAction(CMap& map, CRgnList& list, CRgn& rgn, std::string label);

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;
    bool ChangesGeometry() const override { return false; }

private:
    void SetLabel(const std::string& label);

    CMap& m_map;
    CRgnList& m_list;
    CRgn& m_rgn;
    const std::string m_newLabel;
    const std::string m_oldLabel;
    const unsigned m_codePage;  // of both labels
};
