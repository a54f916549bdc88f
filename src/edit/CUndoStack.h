#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edit/CAction.h"

class CSelection;
class IEditView;

// One entry of the Edit menu as the menu refresh writes it.
struct SMenuEntry {
    std::string text;
    bool enabled = false;
    friend bool operator==(const SMenuEntry&, const SMenuEntry&) = default;
};

// The unlimited undo and redo history of the open document, and its modified flag.
class CUndoStack {
public:
    explicit CUndoStack(CSelection& selection) : m_selection(selection) {}
    CUndoStack(const CUndoStack&) = delete;
    CUndoStack& operator=(const CUndoStack&) = delete;

    void SetView(IEditView* view) { m_view = view; }

    // Confirms an irreversible action, performs and records it. Owns the action whatever
    // the outcome; false when the user refused it or it failed.
    bool Perform(std::unique_ptr<CAction> action);
    void UndoLast();
    void RedoLast();
    void ClearHistory();

    // Opens a group and returns its number; EndGroup closes the newest open group into one
    // step under the given name.
    int BeginGroup();
    void EndGroup(const std::string& name);

    bool HasUndo() const { return !m_undo.empty(); }
    bool HasRedo() const { return !m_redo.empty(); }
    bool IsModified() const { return m_modified; }
    // After a successful save and for a new document.
    void ClearModified() { m_modified = false; }

    // Grows with every Do, Undo and Redo of an action that changes geometry. Caches built
    // from the document's geometry compare it.
    uint64_t GeometryRevision() const { return m_geometryRevision.load(std::memory_order_acquire); }

    // Grows with every Do, Undo and Redo and when the history is cleared (a new document):
    // caches of anything in the document (labels too) compare it. Window thread only.
    uint64_t Revision() const { return m_revision; }

    // The Undo and Redo entries of the Edit menu; busy while a load or save job runs.
    SMenuEntry UndoMenuEntry(bool busy) const;
    SMenuEntry RedoMenuEntry(bool busy) const;
    // Names of the actions that undo (redo) would take back (perform again), the next
    // one first, at most max of them: the toolbar's drop-down lists.
    std::vector<std::string> UndoNames(size_t max) const;
    std::vector<std::string> RedoNames(size_t max) const;

private:
    void Touched(const CAction& action);

    CSelection& m_selection;
    IEditView* m_view = nullptr;
    std::vector<std::unique_ptr<CAction>> m_undo;  // oldest first
    std::vector<std::unique_ptr<CAction>> m_redo;  // last entry: the most recently undone
    int m_group = 0;
    bool m_modified = false;
    // Also read by the window thread while the load job performs the add-map action.
    std::atomic<uint64_t> m_geometryRevision{0};
    uint64_t m_revision = 0;
};
