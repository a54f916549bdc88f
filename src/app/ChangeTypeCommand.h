#pragma once

#include <cstdint>

class CSelection;
class CUndoStack;

// The "Change region type" dialog's apply: gives the first selected region the type
// code, as one undo step even when the code is its current one. Refused while a job
// runs and when the first selected item is no region. True when an action was recorded.
bool ChangeSelectedType(CUndoStack& history, const CSelection& selection, uint16_t typeCode);
