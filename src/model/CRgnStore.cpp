#include "model/CRgnStore.h"

#include <algorithm>

CRgn& CRgnStore::Add() {
    if (m_blocks.empty() || m_blocks.back().size() == m_blocks.back().capacity()) {
        const size_t size = m_blocks.empty() ? kFirstBlock : std::min(kLargestBlock, m_blocks.back().capacity() * 2);
        std::vector<CRgn> block;
        block.reserve(size);
        m_blocks.push_back(std::move(block));
    }
    return m_blocks.back().emplace_back();
}

CRgn* CRgnStore::Newest() { return m_blocks.empty() || m_blocks.back().empty() ? nullptr : &m_blocks.back().back(); }

void CRgnStore::DropNewest() {
    if (!m_blocks.empty() && !m_blocks.back().empty()) m_blocks.back().pop_back();
}

void CRgnStore::Splice(CRgnStore& other) {
    for (std::vector<CRgn>& block : other.m_blocks) m_blocks.push_back(std::move(block));
    other.m_blocks.clear();
}
