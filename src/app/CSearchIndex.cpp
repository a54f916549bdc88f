#include "app/CSearchIndex.h"

#include <cstring>

#include "app/SearchFold.h"
#include "model/CMap.h"
#include "model/CodePage.h"

namespace {

bool IsWordCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z');
}

}  // namespace

void CSearchIndex::Clear() {
    m_text.clear();
    m_entries.clear();
}

void CSearchIndex::Build(const CMap& map) {
    Clear();
    const unsigned mapCodePage = MapCodePage(map);
    for (const CRgnList& list : map.rgns) {
        for (const CRgn* rgn = list.First(); rgn != nullptr; rgn = rgn->nextInKind) {
            if (rgn->IsDeleted()) continue;
            const unsigned codePage = RegionCodePage(*rgn, mapCodePage);
            if (!rgn->label.empty()) Add(*rgn, DecodeLabel(rgn->label, codePage), -1);
            if (rgn->keys.Empty()) continue;
            rgn->keys.ForEach([&](const SRgnKey& key) {
                if (key.value.empty()) return;
                for (std::size_t k = 0; k < std::size(kSearchKeys); ++k) {
                    if (!CRgnKeys::NameEquals(key.name, kSearchKeys[k])) continue;
                    Add(*rgn, DecodeLabel(key.value, codePage), static_cast<int8_t>(k));
                    break;
                }
            });
        }
    }
    m_text.shrink_to_fit();
}

void CSearchIndex::Add(const CRgn& rgn, std::string_view utf8, int8_t key) {
    m_scratch.clear();
    AppendFolded(utf8, m_scratch);
    // A 0 byte ends every text, so that no match runs from one text into the next.
    if (m_scratch.empty() || m_scratch.find('\0') != std::string::npos) return;
    m_entries.push_back({&rgn, static_cast<uint32_t>(m_text.size()), key});
    m_text += m_scratch;
    m_text.push_back('\0');
}

SSearchResult CSearchIndex::Find(std::string_view utf8Query, std::size_t maxHits) const {
    SSearchResult result;
    const std::string query = FoldForSearch(utf8Query);
    if (query.empty() || m_entries.empty() || query.find('\0') != std::string::npos) return result;

    std::vector<SSearchHit> byRank[4];
    const char* const begin = m_text.data();
    const char* const end = begin + m_text.size();
    std::size_t entry = 0;
    const CRgn* lastRegion = nullptr;
    for (const char* at = begin; at < end;) {
        const void* found = memmem(at, static_cast<std::size_t>(end - at), query.data(), query.size());
        if (found == nullptr) break;
        const auto pos = static_cast<uint32_t>(static_cast<const char*>(found) - begin);
        // Matches come in text order: walk forward to the entry that holds this one.
        while (entry + 1 < m_entries.size() && m_entries[entry + 1].offset <= pos) ++entry;
        const SEntry& e = m_entries[entry];
        const uint32_t next = entry + 1 < m_entries.size() ? m_entries[entry + 1].offset : static_cast<uint32_t>(m_text.size());
        at = begin + next;  // one hit per text
        if (e.region == lastRegion) continue;
        lastRegion = e.region;

        const uint32_t length = next - 1 - e.offset;
        uint8_t rank = 3;
        if (pos == e.offset)
            rank = length == query.size() ? 0 : 1;
        else if (!IsWordCharacter(begin[pos - 1]))
            rank = 2;
        ++result.total;
        if (byRank[rank].size() < maxHits) byRank[rank].push_back({e.region, e.key, rank});
    }
    for (auto& hits : byRank) {
        for (const SSearchHit& hit : hits) {
            if (result.hits.size() >= maxHits) break;
            result.hits.push_back(hit);
        }
    }
    return result;
}
