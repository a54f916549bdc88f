#pragma once

#include <cstdint>
#include <map>
#include <vector>

// What the enabled and checked states of the menus and the toolbar depend on.
struct SMenuInputs {
    bool busy = false;           // a load job runs
    bool mapEmpty = true;        // no region and no attachment
    bool extentEmpty = true;     // the map's bounding rectangle is empty
    bool modified = false;
    bool native = false;         // Save may write to the document's file
    bool logEmpty = true;
    bool selectionEmpty = true;
    bool regionSelected = false;     // at least one selected item is a region of the map
    bool oneRegionSelected = false;  // exactly one item is selected, and it is such a region
    bool canJoin = false;            // two selected polylines that share an end point
    bool showMiniMap = true;
    bool showRuler = true;
    bool showGrid = true;
    bool showLabels = true;
    bool transparentPolygons = true;
    uint32_t selectMode = 0;
    std::vector<bool> recentExists;  // for each shown recent-file entry
};

struct SCommandState {
    bool enabled = true;
    bool checked = false;
};

// The enabled and checked state of every command for a set of inputs. Commands that no
// rule names (About, the Levels entries, ...) are enabled and unchecked. The Undo and
// Redo entries take their state from the undo history.
class CMenuState {
public:
    static CMenuState Compute(const SMenuInputs& in);

    SCommandState State(int id) const;
    bool IsEnabled(int id) const { return State(id).enabled; }
    bool IsChecked(int id) const { return State(id).checked; }

private:
    void Set(int id, bool enabled, bool checked = false) { m_states[id] = {enabled, checked}; }

    std::map<int, SCommandState> m_states;
};
