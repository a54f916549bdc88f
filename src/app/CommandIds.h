#pragma once

#include <array>

// Identifiers of the menu commands, accelerators and toolbar buttons.
enum ECommand : int {
    ID_ABOUT = 104,
    ID_RECENT_FIRST = 2000,  // 2000 + i: recent-file entry i
    ID_RECENT_LAST = 2099,
    ID_UNDO_LIST_FIRST = 2100,  // 2100 + i: undo i + 1 actions
    ID_UNDO_LIST_LAST = 2199,
    ID_REDO_LIST_FIRST = 2200,  // 2200 + i: redo i + 1 actions
    ID_REDO_LIST_LAST = 2299,
    ID_LEVEL_FIRST = 2300,  // 2300 + L: show only level L
    ID_LEVEL_LAST = 2399,
    ID_FULL_MAP = 32776,
    ID_ZOOM_IN = 32780,
    ID_ZOOM_OUT = 32781,
    ID_REFRESH = 32782,
    ID_OPEN = 32783,
    ID_SHOW_RULER = 32784,
    ID_ADD = 32785,
    ID_NEW = 32786,
    ID_SHOW_MINIMAP = 32788,
    ID_SEARCH = 32790,
    ID_PRINT = 32792,
    ID_PAGE_SETUP = 32793,
    ID_PROPERTIES = 32794,
    ID_WEB_PAGE = 32813,
    ID_SHOW_LABELS = 32825,
    ID_UNSELECT = 32827,
    ID_ERROR_LOG = 32829,
    ID_OPTIONS = 32830,
    ID_SAVE = 32831,
    ID_SAVE_AS = 32832,
    ID_UNDO = 32833,
    ID_REDO = 32834,
    ID_DELETE = 32835,
    ID_ESCAPE = 32837,
    ID_MAP_PROPERTIES = 32839,
    ID_CUT = 32842,
    ID_COPY = 32843,
    ID_PASTE = 32845,
    ID_TOOL_FIRST = 32852,  // 32852 + n: make tool n current
    ID_TOOL_LAST = 32856,
    ID_RENAME = 32857,  // the tools' context menus, handled by the tools
    ID_SHOW_GRID = 32859,
    ID_VECTORIZE_HERE = 32860,  // context menu
    ID_CONVERT = 32861,         // context menu, always disabled
    ID_CHANGE_TYPE = 32862,     // context menu
    ID_TRANSPARENT_POLYGONS = 32870,
    ID_ADD_POINT_AFTER = 32874,  // the point menu of the Move points tool
    ID_DELETE_POINT = 32875,     // the point menu
    ID_SHOW_ALL_LEVELS = 32877,
    // Not in the command table: the File menu's way out, as users of this platform expect.
    ID_EXIT = 32900,
    // Not in the command table either: finding places on the map.
    ID_GOTO = 32901,             // "Go to" a typed position
    ID_SEARCH_NEXT = 32902,      // the next result of the last search
    ID_SEARCH_PREVIOUS = 32903,  // the result before it
    // The drawing tools and what goes with them.
    ID_DRAW_POI = 32950,  // 32950 + n: make tool kFirstDrawTool + n current
    ID_DRAW_POLYLINE = 32951,
    ID_DRAW_POLYGON = 32952,
    ID_MEASURE = 32953,
    ID_ADD_ELEMENT = 32954,
    ID_SPLIT_HERE = 32955,  // the point menu of the Move points tool
    ID_JOIN = 32956,
    ID_PASTE_AT_POINTER = 32957,
    ID_EDIT_KEYS = 32958,  // the key editor on every selected region
};

inline constexpr int kToolCount = 5;
// The tools after the first five: Draw POI, Draw polyline, Draw polygon, Measure.
inline constexpr int kFirstDrawTool = 5;
inline constexpr int kAllToolCount = 9;
// The command that makes tool n current, and the tool of a command (or -1).
constexpr int CommandOfTool(int n) { return n < kToolCount ? ID_TOOL_FIRST + n : ID_DRAW_POI + n - kFirstDrawTool; }
constexpr int ToolOfCommand(int id) {
    if (id >= ID_TOOL_FIRST && id <= ID_TOOL_LAST) return id - ID_TOOL_FIRST;
    if (id >= ID_DRAW_POI && id <= ID_MEASURE) return id - ID_DRAW_POI + kFirstDrawTool;
    return -1;
}
inline constexpr int kMaxRecentIds = ID_RECENT_LAST - ID_RECENT_FIRST + 1;
// The undo and redo drop-downs list at most this many action names.
inline constexpr int kMaxDropDownEntries = 22;

// The "&Scale" submenu's commands, in the order of the scale list (smallest first).
inline constexpr std::array<int, 35> kScaleCommandIds{
    32818, 32819, 32820, 32821, 32822, 32823, 32796, 32797, 32798, 32799, 32800, 32801,
    32777, 32802, 32773, 32774, 32803, 32804, 32775, 32806, 32778, 32779, 32807, 32805,
    32808, 32809, 32810, 32811, 32812, 32824, 32864, 32865, 32866, 32867, 32868,
};

// Index of a scale command in the scale list, or -1.
int ScaleIndexOfCommand(int id);
