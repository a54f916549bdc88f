#pragma once

#include <string>

class CMap;
class CSelection;
class CUndoStack;

// Commits label bytes for the first selected region. The same bytes record nothing; a
// label its coding cannot hold (outside the 6-bit set, or outside the code page of an
// 8-bit or Unicode map) is refused with the error box. True when renamed.
bool CommitRename(CUndoStack& history, CMap& map, const CSelection& selection, const std::string& bytes);

// Commits a label the user typed (UTF-8): the text that reads as the current label records
// nothing; other text is written in the region's code page first, and a character the
// page has no byte for is refused as above.
bool CommitTypedLabel(CUndoStack& history, CMap& map, const CSelection& selection, const std::string& utf8);
