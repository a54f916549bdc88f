#include "view/CElementDetailStats.h"

#include "model/CMap.h"

SElementDetailSize MeasureElementDetail(const CMap& map) {
    SElementDetailSize size;
    for (const CRgnList& list : map.rgns)
        list.ForEach([&](const CRgn& rgn) {
            for (const CRgnElement& e : rgn.Elements()) {
                size.detailBytes += e.detail.Bytes();
                size.pointBytes += e.points.capacity() * sizeof(point_t);
            }
        });
    return size;
}
