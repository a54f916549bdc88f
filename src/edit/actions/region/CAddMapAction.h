#pragma once

#include "edit/CAction.h"

class CMap;

// Merges a map loaded by the Add command into the document. The merge cannot be taken
// back, so the history asks first and forgets everything after it.
class CAddMapAction final : public CAction {
public:
    // loaded belongs to the load job and is emptied by Do.
    CAddMapAction(CMap& document, CMap& loaded) : m_document(document), m_loaded(loaded) {}

    void GetName(std::string& text) const override { text += "Add map"; }
    bool CanUndo() const override { return false; }
    bool Do() override;
    void Undo() override {}
    bool Redo() override { return true; }

private:
    CMap& m_document;
    CMap& m_loaded;
};
