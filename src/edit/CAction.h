#pragma once

#include <string>
#include <utility>
#include <vector>

#include "edit/CHitItem.h"

// One undoable edit of the document. The history performs it, keeps it and later undoes
// and redoes it; it also stores with it the selection that was current before it ran.
class CAction {
public:
    CAction() = default;
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;
    virtual ~CAction() = default;

    // Appends the display name to text. Asked each time the menu is rebuilt, so a name
    // that quotes a region shows its current description.
    virtual void GetName(std::string& text) const = 0;
    virtual bool CanUndo() const { return true; }
    // False when nothing could be done.
    virtual bool Do() = 0;
    virtual void Undo() = 0;
    virtual bool Redo() { return Do(); }
    // Positive for a group's opening marker, negative for a closed group, else 0.
    virtual int GetGroupId() const { return 0; }
    // Whether the action may move, add or remove points or regions, as opposed to
    // setting flags, labels or types. Caches built from the geometry (the hit index)
    // are rebuilt after such actions; an action that is unsure keeps the default.
    virtual bool ChangesGeometry() const { return true; }

    const std::vector<CHitItem>& SavedSelection() const { return m_savedSelection; }
    void SaveSelection(std::vector<CHitItem> selection) { m_savedSelection = std::move(selection); }

private:
    std::vector<CHitItem> m_savedSelection;
};
