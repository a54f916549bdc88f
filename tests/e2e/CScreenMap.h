#pragma once

#include <optional>

#include "CXDesktop.h"
#include "edit/CHitTester.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/PointHitTest.h"
#include "view/CMapView.h"
#include "view/ViewStateRecord.h"

class CMap;

// Window pixels of the map view, with (0, 0) at its client area's top-left.
struct SClientPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const SClientPoint&, const SClientPoint&) = default;
};

// The window's map view rebuilt in the test from a view-state record: the program's own
// CMapView with the window's state, its hit testing and selection clicks on a copy of the
// document, so that the test finds objects on the screen with the code the window uses.
class CScreenMap {
public:
    // Throws when the map's bounds or aspect are not the window's: the copy is not the
    // document the window shows.
    CScreenMap(CMap& map, const SViewStateRecord& record);
    CScreenMap(const CScreenMap&) = delete;
    CScreenMap& operator=(const CScreenMap&) = delete;

    const CMapView& View() const { return m_view; }

    SClientPoint ToClient(point_t p) const;
    SRootPoint ToRoot(SClientPoint p) const;
    point_t ToMap(SClientPoint p) const;
    // In the middle half of the view in both directions: clear of the mini-map, the ruler,
    // the scroll bars and the edges.
    bool IsInMiddle(SClientPoint p) const;

    // The Select tool's click (no Shift, no Ctrl) on the copy; the region it selects, if any.
    const CRgn* SelectAt(SClientPoint p);
    void ClearSelection() { m_selection.Clear(); }
    // The Move points tool's point under p for the current selection.
    std::optional<SPointHit> PointAt(SClientPoint p) const;

private:
    SViewStateRecord m_record;
    CMapView m_view;
    CSelection m_selection;
    CUndoStack m_history{m_selection};
    CHitTester m_hits;
};
