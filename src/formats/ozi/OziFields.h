#pragma once

#include "geo/EDatum.h"

// Field helpers of the OziExplorer text files; every pointer pair is a half-open range.

// Reads a decimal number at or after pos, skipping whatever comes before the first digit,
// "-" or ".". True when a digit was read; next is the first byte not used.
bool ParseNumber(const char* pos, const char* end, const char*& next, float& value);

// Just past the next comma, or end when there is none or it is the last byte before end.
const char* NextField(const char* pos, const char* end);

// The datum named by line 2 of a track or waypoint file.
EDatum ReadOziDatum(const char* line, const char* end);
