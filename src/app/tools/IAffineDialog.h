#pragma once

// The modeless dialog of the Affine transformation tool, shown only while that tool is
// current. The default shows nothing, so the tool works before the dialog is plugged in.
class IAffineDialog {
public:
    virtual ~IAffineDialog() = default;
    virtual void Show() {}
    virtual void Hide() {}
    // The pairs or the current pair changed: the buttons follow the tool's state.
    virtual void Refresh() {}
};
