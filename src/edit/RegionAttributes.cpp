#include "edit/RegionAttributes.h"

#include "model/CRgn.h"

void CopyRegionAttributes(const CRgn& from, CRgn& to) {
    to.type = from.type;
    to.label = from.label;
    to.flags = (to.flags & ~(RGN_DIR_INDICATOR | RGN_HAS_DIR_INDICATOR)) |
               (from.flags & (RGN_DIR_INDICATOR | RGN_HAS_DIR_INDICATOR));
    to.keys = from.keys;
    to.section = from.section;
    to.endLevel = from.endLevel;
}
