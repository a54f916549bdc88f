#include "app/ChangeTypeCommand.h"

#include <memory>

#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/actions/region/CChangeTypeAction.h"
#include "model/MapLock.h"
#include "platform/JobFlags.h"

bool ChangeSelectedType(CUndoStack& history, const CSelection& selection, uint16_t typeCode) {
    if (BusyFlag() || selection.IsEmpty() || !selection[0].HasRegion()) return false;
    const CHitItem& item = selection[0];
    std::unique_ptr<CChangeTypeAction> action;
    {
        const CMapLockGuard lock(MapLock());
        action = std::make_unique<CChangeTypeAction>(*item.list, *item.region, typeCode);
    }
    return history.Perform(std::move(action));
}
