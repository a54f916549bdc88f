#pragma once

#include <string>

class CMap;
class CSelection;
class CUndoStack;

// Commits a label typed for the first selected region. The same text records nothing;
// a text outside the 6-bit set is refused with the error box. True when renamed.
bool CommitRename(CUndoStack& history, CMap& map, const CSelection& selection, const std::string& text);
