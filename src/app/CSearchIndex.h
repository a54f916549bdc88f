#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <iterator>
#include <vector>

class CMap;
struct CRgn;

// The keys of today's dialect whose values a search reads besides the label: second and
// third labels, address, phone, road numbers and free text.
inline constexpr std::string_view kSearchKeys[] = {"Label2",      "Label3",   "StreetDesc", "CityName",
                                                   "RegionName",  "CountryName", "HouseNumber", "Zip",
                                                   "ZipCode",     "Phone",    "Highway",    "Text",
                                                   "RoadID"};

// One object that a search found.
struct SSearchHit {
    const CRgn* region = nullptr;
    // Where the text matched: -1 the label, else an index into kSearchKeys.
    int8_t key = -1;
    // 0 the whole text is the query, 1 it begins with it, 2 a word begins with it, 3 elsewhere.
    uint8_t rank = 3;
};

struct SSearchResult {
    std::vector<SSearchHit> hits;  // best rank first, map order within a rank
    std::size_t total = 0;         // objects that match, also those beyond the limit
};

// The searchable texts of a map's objects (labels and the values of kSearchKeys, decoded
// from the region's code page),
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
        int8_t key;       // as SSearchHit::key
    };
    void Add(const CRgn& rgn, std::string_view utf8, int8_t key);

    std::string m_text;  // folded texts, each followed by a 0 byte
    std::vector<SEntry> m_entries;
    std::string m_scratch;
};
