#include "edit/CCompoundAction.h"

#include <initializer_list>
#include <utility>

CCompoundAction::CCompoundAction(int group, std::string name, std::vector<std::unique_ptr<CAction>> done)
    : m_group(group), m_name(std::move(name)), m_done(std::move(done)) {}

bool CCompoundAction::ChangesGeometry() const {
    for (const auto& list : {&m_done, &m_undone})
        for (const auto& action : *list)
            if (action->ChangesGeometry()) return true;
    return false;
}

void CCompoundAction::Undo() {
    while (!m_done.empty()) {
        std::unique_ptr<CAction> action = std::move(m_done.back());
        m_done.pop_back();
        action->Undo();
        m_undone.push_back(std::move(action));
    }
}

bool CCompoundAction::Redo() {
    while (!m_undone.empty()) {
        std::unique_ptr<CAction> action = std::move(m_undone.back());
        m_undone.pop_back();
        action->Redo();
        m_done.push_back(std::move(action));
    }
    return true;
}
