#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edit/CAction.h"

// The actions of one closed group, undone and redone as one step. Its sub-actions were
// performed one by one before it was built, so Do has nothing left to do.
class CCompoundAction final : public CAction {
public:
    CCompoundAction(int group, std::string name, std::vector<std::unique_ptr<CAction>> done);

    void GetName(std::string& text) const override { text += m_name; }
    bool Do() override { return true; }
    // Newest first.
    void Undo() override;
    // Oldest first.
    bool Redo() override;
    int GetGroupId() const override { return -m_group; }
    bool ChangesGeometry() const override;

private:
    const int m_group;
    const std::string m_name;
    std::vector<std::unique_ptr<CAction>> m_done;
    std::vector<std::unique_ptr<CAction>> m_undone;  // last entry: the next to redo
};
