#include "edit/RenameCommand.h"

#include <memory>

#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/actions/region/CRenameAction.h"
#include "model/CRgn.h"
#include "model/Labels.h"
#include "model/MapLock.h"
#include "platform/IPrompts.h"

bool CommitRename(CUndoStack& history, CMap& map, const CSelection& selection, const std::string& text) {
    if (selection.IsEmpty() || !selection[0].HasRegion()) return false;
    const CHitItem& item = selection[0];
    std::unique_ptr<CRenameAction> action;
    {
        const CMapLockGuard lock(MapLock());
        if (text == item.region->label) return false;
        if (IsLabel6Bit(text)) action = std::make_unique<CRenameAction>(map, *item.list, *item.region, text);
    }
    if (!action) {
        Prompts().ErrorBox("The label includes symbols not allowed for 6-bit coding.");
        return false;
    }
    return history.Perform(std::move(action));
}
