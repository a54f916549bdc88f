#pragma once

#include <cstdint>

struct CRgn;

// Computes the label anchor, direction and width with the routine of the region's
// catalogue entry. codePage decodes the label's bytes for measuring.
void PlaceLabel(CRgn& rgn, unsigned codePage);

void LabelAtCentroid(CRgn& rgn, unsigned codePage);
void LabelAtLineMiddle(CRgn& rgn, unsigned codePage);
void LabelAtLongestChord(CRgn& rgn, unsigned codePage);

// Width of the label in pixels in its entry's font; 6 pixels a character when the
// region's extent is 0; a leading "~[0x2" is not measured.
uint16_t MeasureLabel(const CRgn& rgn, unsigned codePage);
