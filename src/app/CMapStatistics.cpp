#include "app/CMapStatistics.h"

#include <algorithm>
#include <cmath>

#include "app/TextOrder.h"
#include "io/Printf.h"
#include "model/CMap.h"
#include "model/TypeCatalogue.h"

CMapStatistics::CMapStatistics(const CMap& map) : bounds(map.bounds) {
    const auto catalogue = TypeCatalogue();
    std::vector<uint32_t> counts(catalogue.size(), 0);
    std::vector<uint64_t> sizes(catalogue.size(), 0);
    for (const CRgnList& list : map.rgns) {
        list.ForEach([&](const CRgn& rgn) {
            if (rgn.IsDeleted() || (rgn.flags & RGN_ATTACHED) != 0) return;
            if (rgn.IsPolygon())
                ++polygons;
            else if (rgn.IsPolyline())
                ++polylines;
            else
                ++poiAndPoints;
            maxElements = std::max(maxElements, static_cast<uint32_t>(rgn.Elements().size()));
            for (const CRgnElement& e : rgn.Elements()) {
                if (e.removed) continue;
                maxPoints = std::max(maxPoints, static_cast<uint32_t>(e.points.size()));
                totalPoints += e.points.size();
            }
            for (const CRgnOrigin& o : rgn.Origins())
                if (!o.removed) ++totalPoints;
            const size_t index = TypeIndex(rgn.type);
            ++counts[index];
            if (rgn.endOffset > rgn.fileOffset) sizes[index] += rgn.endOffset - rgn.fileOffset;
        });
    }
    // Entry 0 is the Unknown entry: its regions count above but have no row.
    for (size_t i = 1; i < catalogue.size(); ++i) {
        if (counts[i] == 0) continue;
        const CTypeDesc& desc = catalogue[i];
        rows.push_back({StrPrintf("0x%04x", desc.TypeCode()), KindName(desc.Kind()), desc.name, counts[i], sizes[i]});
    }
}

std::string CMapStatistics::LongitudeText(float x) { return StrPrintf("%s %.6f", x > 0 ? "E" : "W", std::fabs(x)); }

std::string CMapStatistics::LatitudeText(float y) { return StrPrintf("%s %.6f", y > 0 ? "N" : "S", std::fabs(y)); }

std::string CMapStatistics::CellText(const STypeRow& row, int column) {
    switch (column) {
        case kCode: return row.code;
        case kKind: return row.kind;
        case kDescription: return row.description;
        case kCount: return StrPrintf("%u", row.count);
        case kSize: return StrPrintf("%llu", static_cast<unsigned long long>(row.size));
        default: return {};
    }
}

void CMapStatistics::SortRows(std::vector<STypeRow>& rows, int column, bool descending) {
    const auto less = [column](const STypeRow& a, const STypeRow& b) {
        switch (column) {
            case kCount: return a.count < b.count;
            case kSize: return a.size < b.size;
            default: return TextBytesLess(CellText(a, column), CellText(b, column));
        }
    };
    if (descending)
        std::stable_sort(rows.begin(), rows.end(), [&](const STypeRow& a, const STypeRow& b) { return less(b, a); });
    else
        std::stable_sort(rows.begin(), rows.end(), less);
}
