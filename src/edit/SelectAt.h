#pragma once

class CHitTester;
class CMapView;
class CSelection;

// The selection tool's click at window position (x, y): add extends the selection,
// keepParts selects the hit element or origin instead of the whole region.
void SelectAt(CSelection& selection, CHitTester& hits, const CMapView& view, int x, int y, bool add, bool keepParts);
