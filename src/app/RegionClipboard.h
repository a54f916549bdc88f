#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/Geometry.h"

class CMap;
class CSelection;
class CUndoStack;

// Cut, Copy and Paste of regions as Polish text: what a text editor shows and what
// another Karteo window reads back.

// The selected regions of the map as a Polish map: the map's header (its levels and
// code page), then their sections in selection order. Bytes in the map's code page;
// empty when no region is selected. Regions of attached files are left out.
std::string SelectedRegionsAsPolishText(const CMap& map, const CSelection& selection);

// The regions of Polish text, read into a private map. Text without a header is read
// with the target's levels. Attachment lines are dropped (pasted text opens no file),
// and nothing goes to the error log or the status bar. Labels and kept lines are
// turned from the text's code page into the target's (a character the target lacks
// becomes '?') unless inTargetCodePage says they are in it already. None when the
// text holds no region.
std::unique_ptr<CMap> ReadPolishRegions(std::string_view text, const CMap& target, bool inTargetCodePage);

// Adds the regions as one undo step and selects them. With a pointer position, the
// copy is moved so that its first point lies there. True when something was pasted.
bool PasteRegions(CUndoStack& history, CSelection& selection, CMap& map, std::unique_ptr<CMap> regions,
                  std::optional<point_t> pointer);
