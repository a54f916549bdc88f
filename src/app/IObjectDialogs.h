#pragma once

#include <cstdint>
#include <optional>

struct CHitItem;

// The dialogs that the Select tool and the Properties command open on selected objects.
// The defaults open nothing, so the tools work before the dialogs are plugged in.
class IObjectDialogs {
public:
    virtual ~IObjectDialogs() = default;
    // The Object properties dialog of one selected item.
    virtual void ShowObjectProperties(const CHitItem&) {}
    // The in-place label editor on the first selected region, which is the only one.
    virtual void StartRename() {}
    // The same, beside the view point where the user pointed the region out.
    virtual void StartRenameAt(int /*x*/, int /*y*/) { StartRename(); }
    // The Change region type dialog for the one selected region.
    virtual void ShowChangeType() {}
    // The Object properties of the first selected region with the key editor on every
    // selected region of the map (the keys they share).
    virtual void ShowKeyEditor() {}
    // The type of a region just drawn, from the Change type list of its kind with the
    // given type preselected; none when the user cancels.
    virtual std::optional<uint16_t> ChooseNewType(uint16_t /*kind*/, std::optional<uint16_t> /*preselected*/) {
        return std::nullopt;
    }
};
