#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "edit/CHitItem.h"

class IEditView;

// The objects the user has picked, in the order they were picked. Items point into the
// map, which never frees what an edit deletes.
class CSelection {
public:
    void SetView(IEditView* view) { m_view = view; }

    std::size_t Count() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    std::span<const CHitItem> Items() const { return m_items; }
    const CHitItem& operator[](std::size_t i) const { return m_items[i]; }

    // Plain changes without any repaint: the history saves and restores whole selections.
    const std::vector<CHitItem>& Snapshot() const { return m_items; }
    void Assign(std::vector<CHitItem> items) { m_items = std::move(items); }
    void Clear() { m_items.clear(); }

    // The selection tool's click with the hit already found: add extends the selection,
    // keepParts keeps the hit element or origin instead of the whole region.
    void Pick(CHitItem hit, bool add, bool keepParts);
    // Clears a non-empty selection and repaints.
    void Unselect();

private:
    void Changed() const;

    std::vector<CHitItem> m_items;
    IEditView* m_view = nullptr;
};
