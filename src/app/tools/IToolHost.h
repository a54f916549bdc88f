#pragma once

#include <string_view>

#include "app/tools/EToolCursor.h"

struct SPopupMenu;

// What the mouse tools ask of the map view window.
class IToolHost {
public:
    virtual ~IToolHost() = default;
    // Shown at once while the mouse is over the view.
    virtual void SetCursor(EToolCursor cursor) = 0;
    // Render the map again and show it as rendered, any shift of the picture dropped.
    virtual void Redraw() = 0;
    // Show the picture again with the selection and the tool's overlay, not rendered.
    virtual void Repaint() = 0;
    // Show the picture as if the view were scrolled by (dx, dy) pixels east and north,
    // without rendering; (0, 0) shows it as rendered.
    virtual void ShiftPicture(int dx, int dy) = 0;
    // At (x, y) of the view; the chosen command goes to the main window.
    virtual void ShowPopup(const SPopupMenu& menu, int x, int y) = 0;
    // How far the mouse moves, in either direction, before a press becomes a drag.
    virtual int DragThreshold() const = 0;
    // The enabled and checked states of menus and toolbar.
    virtual void UpdateMenus() = 0;
    // The drawing and measuring tools' line in the status bar (UTF-8); empty clears it.
    virtual void ShowToolText(std::string_view) {}
};
