#pragma once

// What the editing logic asks of the map window after it has changed the document or
// the selection. The window implements it; tests and the command-line tool use none.
class IEditView {
public:
    virtual ~IEditView() = default;
    // Re-render the map into the back buffer and show it.
    virtual void Redraw() = 0;
    // Show the back buffer again with the selection over it, without re-rendering.
    virtual void Repaint() = 0;
    // Refresh the enabled states and texts of menus and toolbar, Undo and Redo included.
    virtual void UpdateMenus() = 0;
};
