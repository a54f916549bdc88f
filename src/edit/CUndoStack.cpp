#include "edit/CUndoStack.h"

#include <utility>

#include "edit/CCompoundAction.h"
#include "edit/CGroupMarker.h"
#include "edit/CSelection.h"
#include "edit/IEditView.h"
#include "platform/IPrompts.h"

void CUndoStack::Touched(const CAction& action) {
    ++m_revision;
    if (action.ChangesGeometry()) m_geometryRevision.fetch_add(1, std::memory_order_acq_rel);
}

bool CUndoStack::Perform(std::unique_ptr<CAction> action) {
    const bool canUndo = action->CanUndo();
    // With nothing to lose there is nothing to ask.
    if (!canUndo && !m_undo.empty() &&
        !Prompts().AskYesNo("The action cannot be undone.\nDo you want to proceed?", "Confirmation"))
        return false;

    action->SaveSelection(m_selection.Snapshot());
    const bool done = action->Do();
    // A failed Do may have changed part of the document all the same.
    Touched(*action);
    if (!done) {
        Prompts().ErrorBox("The action failed.");
        return false;
    }
    m_modified = true;

    if (canUndo) {
        m_redo.clear();
        m_undo.push_back(std::move(action));
    } else {
        ClearHistory();
    }

    if (m_view != nullptr) {
        m_view->Redraw();
        m_view->UpdateMenus();
    }
    return true;
}

void CUndoStack::UndoLast() {
    if (m_undo.empty()) return;
    std::unique_ptr<CAction> action = std::move(m_undo.back());
    m_undo.pop_back();
    action->Undo();
    Touched(*action);
    m_selection.Assign(action->SavedSelection());
    m_redo.push_back(std::move(action));
    m_modified = true;
}

void CUndoStack::RedoLast() {
    if (m_redo.empty()) return;
    std::unique_ptr<CAction> action = std::move(m_redo.back());
    m_redo.pop_back();
    action->SaveSelection(m_selection.Snapshot());
    action->Redo();
    Touched(*action);
    m_undo.push_back(std::move(action));
    m_modified = true;
}

void CUndoStack::ClearHistory() {
    ++m_revision;
    m_undo.clear();
    m_redo.clear();
}

int CUndoStack::BeginGroup() {
    ++m_group;
    Perform(std::make_unique<CGroupMarker>(m_group));
    return m_group;
}

void CUndoStack::EndGroup(const std::string& name) {
    if (m_undo.empty()) return;
    size_t marker = m_undo.size() - 1;
    while (marker > 0 && m_undo[marker]->GetGroupId() != m_group) --marker;
    // The marker is gone (the history was cleared inside the group): the actions stay
    // separate steps.
    if (m_undo[marker]->GetGroupId() != m_group) return;

    std::vector<std::unique_ptr<CAction>> done;
    for (size_t i = marker + 1; i < m_undo.size(); ++i) done.push_back(std::move(m_undo[i]));
    m_undo.resize(marker);  // drops the marker with the moved-from entries
    Perform(std::make_unique<CCompoundAction>(m_group, name, std::move(done)));
    --m_group;
}

SMenuEntry CUndoStack::UndoMenuEntry(bool busy) const {
    if (m_undo.empty() || busy) return {"Undo\tCtrl+Z", false};
    std::string text = "Undo ";
    m_undo.back()->GetName(text);
    return {text + "\tCtrl+Z", true};
}

SMenuEntry CUndoStack::RedoMenuEntry(bool busy) const {
    if (m_redo.empty() || busy) return {"Redo\tCtrl+Y", false};
    std::string text = "Redo ";
    m_redo.back()->GetName(text);
    return {text + "\tCtrl+Y", true};
}

namespace {

std::vector<std::string> NewestNames(const std::vector<std::unique_ptr<CAction>>& actions, size_t max) {
    std::vector<std::string> names;
    for (auto it = actions.rbegin(); it != actions.rend() && names.size() < max; ++it) {
        std::string name;
        (*it)->GetName(name);
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

std::vector<std::string> CUndoStack::UndoNames(size_t max) const { return NewestNames(m_undo, max); }

std::vector<std::string> CUndoStack::RedoNames(size_t max) const { return NewestNames(m_redo, max); }
