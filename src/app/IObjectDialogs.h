#pragma once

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
};
