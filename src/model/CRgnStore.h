#pragma once

#include <cstddef>
#include <vector>

#include "model/CRgn.h"

// The regions of one map, in blocks that never move, so that pointers to regions stay
// valid. A block is a vector reserved once and never grown past it; blocks double in
// size up to a limit, so that a small map (an attachment) costs little and a large one
// needs one allocation per few thousand regions rather than one per region.
class CRgnStore {
public:
    CRgn& Add();
    // The region Add made last in the last block; null when there is none.
    CRgn* Newest();
    // Destroys the newest region; only for the one Newest gives.
    void DropNewest();
    // Takes over other's blocks; the regions stay where they are.
    void Splice(CRgnStore& other);
    void Clear() { m_blocks.clear(); }
    friend void swap(CRgnStore& a, CRgnStore& b) noexcept { a.m_blocks.swap(b.m_blocks); }

private:
    static constexpr size_t kFirstBlock = 16;
    static constexpr size_t kLargestBlock = 4096;
    std::vector<std::vector<CRgn>> m_blocks;
};
