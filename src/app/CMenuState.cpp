#include "app/CMenuState.h"

#include <algorithm>

#include "app/CommandIds.h"

int ScaleIndexOfCommand(int id) {
    const auto found = std::find(kScaleCommandIds.begin(), kScaleCommandIds.end(), id);
    return found == kScaleCommandIds.end() ? -1 : static_cast<int>(found - kScaleCommandIds.begin());
}

CMenuState CMenuState::Compute(const SMenuInputs& in) {
    CMenuState s;
    const bool idle = !in.busy;
    s.Set(ID_NEW, idle && !in.mapEmpty);
    s.Set(ID_OPEN, idle);
    s.Set(ID_ADD, idle);
    s.Set(ID_SAVE, idle && in.modified && in.native);
    s.Set(ID_SAVE_AS, idle && !in.mapEmpty);
    s.Set(ID_MAP_PROPERTIES, idle && !in.extentEmpty);
    // The log is the load thread's while a job runs: it is looked at only when idle.
    s.Set(ID_ERROR_LOG, idle && !in.logEmpty);
    for (size_t i = 0; i < in.recentExists.size(); ++i)
        s.Set(ID_RECENT_FIRST + static_cast<int>(i), idle && in.recentExists[i]);

    for (const int id : {ID_PAGE_SETUP, ID_PRINT, ID_OPTIONS}) s.Set(id, false);
    for (const int id : {ID_SEARCH, ID_SEARCH_NEXT, ID_SEARCH_PREVIOUS}) s.Set(id, idle && !in.mapEmpty);
    s.Set(ID_CUT, idle && in.regionSelected);
    s.Set(ID_COPY, idle && in.regionSelected);
    s.Set(ID_PASTE, idle);
    s.Set(ID_PASTE_AT_POINTER, idle);
    s.Set(ID_ADD_ELEMENT, idle && in.oneRegionSelected);
    s.Set(ID_JOIN, idle && in.canJoin);
    s.Set(ID_EDIT_KEYS, idle && in.regionSelected);
    s.Set(ID_DELETE, idle && !in.selectionEmpty);
    s.Set(ID_UNSELECT, idle && !in.selectionEmpty);

    const uint32_t tool = in.selectMode < kAllToolCount ? in.selectMode : 0;
    for (int n = 0; n < kAllToolCount; ++n) s.Set(CommandOfTool(n), idle, static_cast<uint32_t>(n) == tool);

    const bool viewable = idle && !in.extentEmpty;
    for (const int id : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_FULL_MAP, ID_REFRESH, ID_GOTO}) s.Set(id, viewable);
    for (const int id : kScaleCommandIds) s.Set(id, viewable);
    s.Set(ID_SHOW_MINIMAP, viewable, in.showMiniMap);
    s.Set(ID_SHOW_RULER, viewable, in.showRuler);
    s.Set(ID_SHOW_GRID, viewable, in.showGrid);
    s.Set(ID_SHOW_LABELS, viewable, in.showLabels);
    s.Set(ID_TRANSPARENT_POLYGONS, viewable, in.transparentPolygons);
    return s;
}

SCommandState CMenuState::State(int id) const {
    const auto found = m_states.find(id);
    return found == m_states.end() ? SCommandState{} : found->second;
}
