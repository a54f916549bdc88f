#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CMap;
struct CRgn;

// One object that a search found.
struct SSearchHit {
    const CRgn* region = nullptr;
    // 0 the whole text is the query, 1 it begins with it, 2 a word begins with it, 3 elsewhere.
    uint8_t rank = 3;
};

struct SSearchResult {
    std::vector<SSearchHit> hits;  // best rank first, map order within a rank
    std::size_t total = 0;         // objects that match, also those beyond the limit
};

// The searchable texts of a map's objects (labels, decoded from the map's code page),
// folded for comparison (case and accents ignored) into one buffer, so that a query is a
// single pass of a substring search over it.
class CSearchIndex {
public:
    // At most this many hits are returned; the total still counts them all.
    static constexpr std::size_t kMaxHits = 1000;

    // Under the map lock. Deleted objects and objects without text are left out.
    void Build(const CMap& map);
    void Clear();
    bool IsEmpty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }

    SSearchResult Find(std::string_view utf8Query, std::size_t maxHits = kMaxHits) const;

private:
    struct SEntry {
        const CRgn* region;
        uint32_t offset;  // of the folded text in m_text; it ends at the next entry's
    };
    void Add(const CRgn& rgn, std::string_view utf8);

    std::string m_text;  // folded texts, each followed by a 0 byte
    std::vector<SEntry> m_entries;
    std::string m_scratch;
};
