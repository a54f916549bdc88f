#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Geometry.h"

class CMap;

// One row of the "By types:" list: a catalogue entry with counted regions.
struct STypeRow {
    std::string code;         // "0x%04x"
    std::string kind;         // the kind name
    std::string description;  // the entry's name
    uint32_t count = 0;
    uint64_t size = 0;  // bytes of the regions' text
};

// What the map properties dialog shows of the document. Counted regions are those not
// deleted and not of an attached track or waypoint file.
class CMapStatistics {
public:
    enum EColumn { kCode, kKind, kDescription, kCount, kSize, kColumnCount };

    // The caller holds the map lock.
    explicit CMapStatistics(const CMap& map);

    rect_t bounds;
    uint32_t poiAndPoints = 0;
    uint32_t polylines = 0;
    uint32_t polygons = 0;
    uint32_t maxElements = 0;  // removed elements included
    uint32_t maxPoints = 0;    // of non-removed elements
    uint64_t totalPoints = 0;  // non-removed element points plus one per non-removed origin
    std::vector<STypeRow> rows;  // in catalogue order

    uint32_t Total() const { return poiAndPoints + polylines + polygons; }

    // "E 19.416000": the hemisphere letter and the absolute value.
    static std::string LongitudeText(float x);
    static std::string LatitudeText(float y);
    // The text of a row's column as the list shows it.
    static std::string CellText(const STypeRow& row, int column);
    // Count and Size compare as numbers, the others as texts byte by byte; rows that
    // compare equal keep their order.
    static void SortRows(std::vector<STypeRow>& rows, int column, bool descending);
};
