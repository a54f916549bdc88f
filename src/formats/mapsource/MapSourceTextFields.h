#pragma once

// Field helpers of MapSource's tab-separated export; every pointer pair is a half-open range.

// Just past the next TAB, or end when there is none or it is the last byte before end.
const char* NextTab(const char* pos, const char* end);

// A position as "%c%f %c%f" reads it: hemisphere letter, latitude, blanks, hemisphere
// letter, longitude. "S" and "W" make the values negative. Reads nothing at or past end.
bool ScanPosition(const char* pos, const char* end, float& latitude, float& longitude);
