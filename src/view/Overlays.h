#pragma once

#include <string>
#include <string_view>

#include "model/Geometry.h"
#include "platform/ICanvas.h"

class CMapView;

// Text in the colour over four white copies offset by one pixel diagonally, so that it
// reads on any background.
void DrawHaloText(ICanvas& canvas, int x, int y, std::string_view text, const STextStyle& style);

// The grid step in degrees for a minimum spacing of d degrees: the finest step of the
// table not below d.
double GridStep(double degrees);
// A grid line's label: "%d°" or, for steps under a degree, "%d° %02d'".
std::string GridLabel(double coordinate, double step);

// The coordinate grid over the client rectangle, labelled in degrees and minutes.
// Draws nothing while a job runs or the map has no bounds.
void DrawGrid(ICanvas& canvas, const CMapView& view, const SScreenRect& client);

// The scale bar with its left end at (x, y): four segments of the 40-pixel distance.
// Draws nothing while a job runs or the map has no bounds.
void DrawRuler(ICanvas& canvas, const CMapView& view, int x, int y);

// The mark of a Go to position: a red ring with a cross through its middle, white-edged
// so that it shows on any map.
void DrawPositionMark(ICanvas& canvas, const CMapView& view, const point_t& position);
