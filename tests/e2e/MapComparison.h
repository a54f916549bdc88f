#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/CMap.h"

// A map file loaded as the program loads it (format detection, reader, map checks).
// Throws when the load fails.
std::unique_ptr<CMap> LoadMap(const std::string& path);

// The regions that a save writes, in file order: neither deleted nor from an attached file.
std::vector<const CRgn*> SavedRegions(const CMap& map);

struct SLabelChange {
    std::size_t region = 0;  // position among the saved regions
    std::string before;
    std::string after;
};

struct SPointMove {
    std::size_t region = 0;
    std::size_t element = 0;  // element, or origin of a point object
    std::size_t index = 0;
    point_t before;
    point_t after;
};

// What changed from one map to another, region by region in file order.
struct SMapDifferences {
    std::vector<SLabelChange> labels;
    std::vector<SPointMove> points;
    std::vector<std::string> others;  // every other difference, in words

    bool Empty() const { return labels.empty() && points.empty() && others.empty(); }
};

SMapDifferences CompareMaps(const CMap& before, const CMap& after);
std::string Describe(const SMapDifferences& differences);
