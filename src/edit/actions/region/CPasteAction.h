#pragma once

#include <memory>
#include <vector>

#include "edit/CAction.h"
#include "model/Geometry.h"

class CMap;
struct CRgn;

// Regions read from the clipboard, added at the end of the file order and moved by an
// offset (zero for Paste, the pointer's for Paste at pointer). They are built once;
// undo hides them and redo shows the same regions again.
class CPasteAction final : public CAction {
public:
    // pasted is a private map that holds the regions read; the action keeps it.
    CPasteAction(CMap& map, std::unique_ptr<CMap> pasted, point_t offset);
    ~CPasteAction() override;

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;
    bool Redo() override;

    const std::vector<CRgn*>& Regions() const { return m_added; }

private:
    void SetDeleted(bool deleted);

    CMap& m_map;
    std::unique_ptr<CMap> m_pasted;
    point_t m_offset;
    std::vector<CRgn*> m_added;
};
