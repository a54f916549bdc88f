#include "edit/DeleteCommand.h"

#include <memory>
#include <vector>

#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/IEditView.h"
#include "edit/actions/region/CDeleteElementAction.h"
#include "edit/actions/region/CDeleteImageAction.h"
#include "edit/actions/region/CDeleteRgnAction.h"
#include "edit/actions/region/CDetachFileAction.h"
#include "model/CRasterImage.h"
#include "model/CRgn.h"
#include "model/MapLock.h"

namespace {

// The action that deletes one item, or null when there is nothing left to delete.
std::unique_ptr<CAction> DeletionOf(const CHitItem& item) {
    const CMapLockGuard lock(MapLock());
    if (!item.HasRegion()) {
        if (item.image == nullptr || item.image->removed) return nullptr;
        return std::make_unique<CDeleteImageAction>(*item.image);
    }
    CRgn& rgn = *item.region;
    if (rgn.IsDeleted()) return nullptr;
    // A track or waypoint is part of its file: the whole file goes.
    if ((rgn.flags & RGN_ATTACHED) != 0 && rgn.file != nullptr) return std::make_unique<CDetachFileAction>(*rgn.file);
    if (item.element >= 0) {
        if (rgn.Elements()[static_cast<size_t>(item.element)].removed) return nullptr;
        return std::make_unique<CDeleteElementAction>(*item.list, rgn, CDeleteElementAction::EPart::Element,
                                                      static_cast<size_t>(item.element));
    }
    if (item.origin >= 0) {
        if (rgn.Origins()[static_cast<size_t>(item.origin)].removed) return nullptr;
        return std::make_unique<CDeleteElementAction>(*item.list, rgn, CDeleteElementAction::EPart::Origin,
                                                      static_cast<size_t>(item.origin));
    }
    return std::make_unique<CDeleteRgnAction>(*item.list, rgn);
}

}  // namespace

void DeleteSelection(CUndoStack& history, CSelection& selection, IEditView* view) {
    if (selection.IsEmpty()) return;
    const bool grouped = selection.Count() > 1;
    if (grouped) history.BeginGroup();
    // Each Perform saves the selection as it stands, so it is kept whole until the end.
    const std::vector<CHitItem> items = selection.Snapshot();
    for (const CHitItem& item : items)
        if (std::unique_ptr<CAction> action = DeletionOf(item)) history.Perform(std::move(action));
    if (grouped) history.EndGroup("delete [multiple objects]");
    selection.Clear();
    if (view != nullptr) {
        view->Redraw();
        view->UpdateMenus();  // nothing is selected any more
    }
}
