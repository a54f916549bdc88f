#pragma once

class CSelection;
class CUndoStack;
class IEditView;

// The Delete command: removes every selected object, as one undo step when there is
// more than one, then empties the selection.
void DeleteSelection(CUndoStack& history, CSelection& selection, IEditView* view);
