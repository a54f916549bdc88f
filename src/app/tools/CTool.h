#pragma once

#include "app/tools/SToolContext.h"

class ICanvas;

// The modifier keys held with a mouse message.
struct SMouseKeys {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// The keys that the drawing tools take while the map view has the focus.
enum class EToolKey { Enter, Backspace };

// One of the five mouse tools. Positions are the map view's window pixels. The map view
// routes its mouse input to the current tool (see CToolBox for which messages reach it).
class CTool {
public:
    explicit CTool(SToolContext& context) : m_(context) {}
    virtual ~CTool() = default;
    CTool(const CTool&) = delete;
    CTool& operator=(const CTool&) = delete;

    // A new document: back to the start state.
    virtual void Reset() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void OnLButtonDown(int x, int y, SMouseKeys keys) = 0;
    virtual void OnLButtonUp(int x, int y, SMouseKeys keys) = 0;
    virtual void OnLButtonDblClk(int x, int y, SMouseKeys keys) { OnLButtonDown(x, y, keys); }
    virtual void OnRButtonDown(int, int, SMouseKeys) {}
    virtual void OnRButtonUp(int, int, SMouseKeys) {}
    virtual void OnMouseMove(int x, int y, SMouseKeys keys) = 0;
    // Escape.
    virtual void OnCancel() {}
    // A key of EToolKey; true when the tool took it.
    virtual bool OnKey(EToolKey, SMouseKeys) { return false; }
    // A command of the tool's own menus; true when the tool took it.
    virtual bool OnCommand(int) { return false; }
    // The overlay over the map and the selection; the map lock is held.
    virtual void Draw(ICanvas&) {}

protected:
    SToolContext& m_;
};
