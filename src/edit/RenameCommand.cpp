#include "edit/RenameCommand.h"

#include <memory>

#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/actions/region/CRenameAction.h"
#include "model/CRgn.h"
#include "model/CodePage.h"
#include "model/Labels.h"
#include "model/MapLock.h"
#include "platform/IPrompts.h"

namespace {

const CHitItem* SelectedRegion(const CSelection& selection) {
    if (selection.IsEmpty() || !selection[0].HasRegion()) return nullptr;
    return &selection[0];
}

}  // namespace

bool CommitRename(CUndoStack& history, CMap& map, const CSelection& selection, const std::string& bytes) {
    const CHitItem* item = SelectedRegion(selection);
    if (item == nullptr) return false;
    std::unique_ptr<CRenameAction> action;
    SLabelCoding coding;
    {
        const CMapLockGuard lock(MapLock());
        if (bytes == item->region->label) return false;
        coding = RegionLabelCoding(*item->region, MapLabelCoding(map));
        if (IsLabelCodable(bytes, coding)) action = std::make_unique<CRenameAction>(map, *item->list, *item->region, bytes);
    }
    if (!action) {
        Prompts().ErrorBox(RenameRefusalText(coding));
        return false;
    }
    return history.Perform(std::move(action));
}

bool CommitTypedLabel(CUndoStack& history, CMap& map, const CSelection& selection, const std::string& utf8) {
    const CHitItem* item = SelectedRegion(selection);
    if (item == nullptr) return false;
    std::string bytes;
    SLabelCoding coding;
    bool encoded = false;
    {
        const CMapLockGuard lock(MapLock());
        coding = RegionLabelCoding(*item->region, MapLabelCoding(map));
        // A label with bytes its page lacks reads back with replacement characters; the
        // same text leaves those bytes as they are.
        if (utf8 == DecodeLabel(item->region->label, coding.codePage)) return false;
        encoded = EncodeLabel(utf8, coding.codePage, bytes);
    }
    if (!encoded) {
        Prompts().ErrorBox(RenameRefusalText(coding));
        return false;
    }
    return CommitRename(history, map, selection, bytes);
}
