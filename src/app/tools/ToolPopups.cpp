#include "app/tools/ToolPopups.h"

#include "app/CommandIds.h"

namespace {

const SPopupItem kSeparator{};

SPopupMenu WithProperties(SPopupMenu menu, bool enabled) {
    menu.items.push_back(kSeparator);
    menu.items.push_back({ID_PROPERTIES, "&Properties", enabled});
    menu.defaultId = ID_PROPERTIES;
    return menu;
}

}  // namespace

SPopupMenu RegionPopup(std::size_t selected) {
    const bool one = selected == 1;
    return WithProperties({"<RGN>",
                           {{ID_RENAME, "Re&name...", one},
                            {ID_CHANGE_TYPE, "Change &type...", one},
                            {ID_TOOL_FIRST + 3, "&Move points", one},
                            {ID_ADD_ELEMENT, "Add &element", one},
                            kSeparator,
                            {ID_DELETE, "&Delete\tDel", true}}},
                          one);
}

SPopupMenu ImagePopup() {
    return WithProperties({"<IMAGE>", {{ID_VECTORIZE_HERE, "Vectorize here", true}, kSeparator, {ID_DELETE, "&Delete\tDel", true}}},
                          true);
}

SPopupMenu WaypointOrTrackPopup(std::size_t selected) {
    return WithProperties(
        {"<WPT-or-TRACK>", {{ID_CONVERT, "Con&vert...", false}, kSeparator, {ID_DELETE, "&Detach file\tDel", true}}},
        selected == 1);
}

SPopupMenu PointPopup(bool canAddAfter, bool canDelete, bool canSplit) {
    return {"<POINT>",
            {{ID_ADD_POINT_AFTER, "Add point after", canAddAfter},
             {ID_DELETE_POINT, "&Delete point", canDelete},
             kSeparator,
             {ID_SPLIT_HERE, "&Split here", canSplit}}};
}
