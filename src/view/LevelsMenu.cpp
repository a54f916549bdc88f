#include "view/LevelsMenu.h"

#include <algorithm>

#include "io/Printf.h"
#include "model/CMap.h"
#include "model/MapLock.h"

SLevelsMenu RebuildLevelsMenu(const CMap& map) {
    CMapLockGuard lock(MapLock());
    SLevelsMenu menu;
    const int count = std::min<int>(static_cast<int>(map.levels.size()), kMaxLevelItems);
    for (int l = 0; l < count; ++l) {
        SLevelMenuItem item;
        item.command = kLevelCommandBase + l;
        item.text = StrPrintf("Level&%d", l);
        item.enabled = l + 1 < static_cast<int>(map.levels.size());
        menu.levels.push_back(std::move(item));
    }
    return menu;
}

void UpdateLevelsMenuChecks(SLevelsMenu& menu, int selectedLevel) {
    menu.allLevelsChecked = selectedLevel < 0;
    for (SLevelMenuItem& item : menu.levels) item.checked = item.command == kLevelCommandBase + selectedLevel;
}
