#pragma once

class CMap;
class CUndoStack;

// Declares the map's code page through the history (0 removes the declaration) and tells
// the user which labels the new coding cannot hold. False when the map declares that
// page already, so that nothing is recorded.
bool ChangeCodePage(CUndoStack& history, CMap& map, unsigned codePage);
