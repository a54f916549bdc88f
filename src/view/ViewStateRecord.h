#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/Geometry.h"
#include "view/ZoomLevels.h"

class CMapView;

// One line of the view-state record: where the map view's client area lies on the screen
// and the view state that reproduces its conversions between map and window pixels.
// Programs that drive the window from outside (the end-to-end tests) read it to find map
// objects on the screen. Floats are written as hexadecimal floats, exact and free of locale.
struct SViewStateRecord {
    uint64_t render = 0;  // counts the renders from 1
    bool busy = false;    // a load or save job was running
    int left = 0;         // the client area's top-left in screen coordinates
    int top = 0;
    int width = 0;
    int height = 0;
    float scale = 0;
    float scrollX = 0;
    float scrollY = 0;
    int32_t scrollPosX = 0;
    int32_t scrollPosY = 0;
    int level = kAllLevels;
    rect_t bounds;  // the map's, which the conversions read
    float aspect = 1;
    uint32_t selected = 0;      // items in the selection
    uint32_t selectedLine = 0;  // the file line of the first selected region, 0 for none
    std::string status;  // the status bar's text; last on the line, may hold blanks

    friend bool operator==(const SViewStateRecord&, const SViewStateRecord&) = default;
};

// The view's part of a record: scale, scroll, client size, level, the map's bounds and aspect.
void CaptureViewState(const CMapView& view, SViewStateRecord& record);
// Gives the view the record's state; the view's map must have the record's bounds and aspect.
void RestoreViewState(const SViewStateRecord& record, CMapView& view);

// One line without its line end.
std::string FormatViewStateRecord(const SViewStateRecord& record);
// Nothing for a line that is not a whole record.
std::optional<SViewStateRecord> ParseViewStateRecord(std::string_view line);
