#include "model/CRgnList.h"

void CRgnList::Append(CRgn* rgn) {
    rgn->nextInKind = nullptr;
    if (m_last != nullptr)
        m_last->nextInKind = rgn;
    else
        m_first = rgn;
    m_last = rgn;
    ++m_count;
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

namespace {

// Merges two sorted chains; on equal mean area the left chain goes first (stable).
CRgn* MergeChains(CRgn* left, CRgn* right) {
    CRgn head;
    CRgn* tail = &head;
    while (left != nullptr && right != nullptr) {
        if (right->meanArea > left->meanArea) {
            tail->nextInKind = right;
            right = right->nextInKind;
        } else {
            tail->nextInKind = left;
            left = left->nextInKind;
        }
        tail = tail->nextInKind;
    }
    tail->nextInKind = left != nullptr ? left : right;
    return head.nextInKind;
}

}  // namespace

void CRgnList::SortByMeanAreaDescending() {
    if (m_first == nullptr || m_first->nextInKind == nullptr) return;
    // Bottom-up merge sort: no recursion, so a list of millions cannot exhaust the stack.
    CRgn* list = m_first;
    for (size_t width = 1;; width *= 2) {
        CRgn* result = nullptr;
        CRgn* resultTail = nullptr;
        size_t merges = 0;
        CRgn* rest = list;
        while (rest != nullptr) {
            ++merges;
            CRgn* left = rest;
            CRgn* cut = left;
            for (size_t i = 1; i < width && cut->nextInKind != nullptr; ++i) cut = cut->nextInKind;
            CRgn* right = cut->nextInKind;
            cut->nextInKind = nullptr;
            CRgn* rightEnd = right;
            for (size_t i = 1; i < width && rightEnd != nullptr && rightEnd->nextInKind != nullptr; ++i)
                rightEnd = rightEnd->nextInKind;
            if (rightEnd != nullptr) {
                rest = rightEnd->nextInKind;
                rightEnd->nextInKind = nullptr;
            } else {
                rest = nullptr;
            }
            CRgn* merged = MergeChains(left, right);
            if (resultTail != nullptr)
                resultTail->nextInKind = merged;
            else
                result = merged;
            resultTail = merged;
            while (resultTail->nextInKind != nullptr) resultTail = resultTail->nextInKind;
        }
        list = result;
        if (merges <= 1) {
            m_first = list;
            m_last = resultTail;
            return;
        }
    }
}
