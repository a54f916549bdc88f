#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/CodePage.h"

// What the map checks read of a map's header.
struct SCheckHeader {
    std::size_t levelCount = 0;
    uint32_t rgnLimit = 0;
    SLabelCoding coding;

    bool operator==(const SCheckHeader&) const = default;
};

// What the checks made ahead, on the threads that read the pieces of a large file, found
// of the map as a whole; the checks of the whole map take it in and pass over the regions
// marked RGN_CHECKED_AHEAD, when it was made for the header the map has in the end.
struct SChecksAhead {
    std::optional<SCheckHeader> header;
    bool mixed = false;  // pieces checked for different headers: of no use
    std::vector<bool> usedLevels;
    bool nested = false;

    void Merge(const SChecksAhead& other) {
        if (!other.header) return;
        if (!header)
            header = other.header;
        else if (*header != *other.header)
            mixed = true;
        mixed = mixed || other.mixed;
        if (usedLevels.size() < other.usedLevels.size()) usedLevels.resize(other.usedLevels.size(), false);
        for (std::size_t i = 0; i < other.usedLevels.size(); ++i) usedLevels[i] = usedLevels[i] || other.usedLevels[i];
        nested = nested || other.nested;
    }
};
