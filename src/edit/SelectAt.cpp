#include "edit/SelectAt.h"

#include "edit/CHitTester.h"
#include "edit/CSelection.h"

void SelectAt(CSelection& selection, CHitTester& hits, const CMapView& view, int x, int y, bool add, bool keepParts) {
    selection.Pick(hits.HitTestAt(view, x, y), add, keepParts);
}
