#pragma once

#include <cstdint>

#include "model/CRgn.h"

// The regions of one kind: an intrusive singly linked list with its counts.
// The list does not own its regions; CMap's storage does.
class CRgnList {
public:
    CRgn* First() const { return m_first; }
    CRgn* Last() const { return m_last; }
    uint32_t Count() const { return m_count; }
    uint32_t DeletedCount() const { return m_deleted; }
    void AddDeleted(int delta) { m_deleted = static_cast<uint32_t>(static_cast<int64_t>(m_deleted) + delta); }

    void Append(CRgn* rgn);
    // Takes the last region out of the list; previous is the region before it (null when
    // it is the only one). For a reader that learns a region's kind after creating it.
    void DropLast(CRgn* previous);
    // Moves other's regions to the end of this list and adds its counts; other becomes empty.
    void Splice(CRgnList& other);
    void Clear();
    // Stable merge sort by mean area, largest first.
    void SortByMeanAreaDescending();

    template <class F>
    void ForEach(F&& f) const {
        for (CRgn* r = m_first; r != nullptr; r = r->nextInKind) f(*r);
    }

private:
    CRgn* m_first = nullptr;
    CRgn* m_last = nullptr;
    uint32_t m_count = 0;
    uint32_t m_deleted = 0;
};
