#include "model/CRgnList.h"

#include <algorithm>
#include <vector>

void CRgnList::Append(CRgn* rgn) {
    rgn->nextInKind = nullptr;
    if (m_last != nullptr)
        m_last->nextInKind = rgn;
    else
        m_first = rgn;
    m_last = rgn;
    ++m_count;
}

void CRgnList::DropLast(CRgn* previous) {
    if (m_last == nullptr) return;
    if (previous != nullptr)
        previous->nextInKind = nullptr;
    else
        m_first = nullptr;
    m_last = previous;
    --m_count;
}

void CRgnList::Splice(CRgnList& other) {
    if (other.m_first != nullptr) {
        if (m_last != nullptr)
            m_last->nextInKind = other.m_first;
        else
            m_first = other.m_first;
        m_last = other.m_last;
    }
    m_count += other.m_count;
    m_deleted += other.m_deleted;
    other.m_first = other.m_last = nullptr;
    other.m_count = other.m_deleted = 0;
}

void CRgnList::Clear() {
    m_first = m_last = nullptr;
    m_count = m_deleted = 0;
}

void CRgnList::SortByMeanAreaDescending() {
    if (m_first == nullptr || m_first->nextInKind == nullptr) return;
    // Sorting an array of pointers touches each region once per relink instead of once
    // per merge pass, which matters for lists of millions.
    std::vector<CRgn*> order;
    order.reserve(m_count);
    for (CRgn* r = m_first; r != nullptr; r = r->nextInKind) order.push_back(r);
    std::stable_sort(order.begin(), order.end(),
                     [](const CRgn* a, const CRgn* b) { return a->meanArea > b->meanArea; });
    for (size_t i = 0; i + 1 < order.size(); ++i) order[i]->nextInKind = order[i + 1];
    order.back()->nextInKind = nullptr;
    m_first = order.front();
    m_last = order.back();
}
