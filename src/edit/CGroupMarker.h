#pragma once

#include "edit/CAction.h"

// Opens a group in the history; closing the group replaces it by a CCompoundAction.
class CGroupMarker final : public CAction {
public:
    explicit CGroupMarker(int group) : m_group(group) {}

    void GetName(std::string& text) const override { text += "------"; }
    bool Do() override { return true; }
    void Undo() override {}
    bool Redo() override { return true; }
    int GetGroupId() const override { return m_group; }
    bool ChangesGeometry() const override { return false; }

private:
    const int m_group;
};
