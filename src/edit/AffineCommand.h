#pragma once

class CAffineState;
class CMap;
class CUndoStack;

// The "&Apply" button: transforms the map by the set pairs (one or three) as one undo
// step. A transformation that cannot be fitted or could not be undone is refused with
// the error box. True when the map was transformed.
bool ApplyAffineTransform(CAffineState& state, CUndoStack& history, CMap& map);
