#pragma once

#include <cstdint>

#include "platform/ICanvas.h"
#include "view/raster/SPixelTarget.h"

// An aliased segment of a wide solid pen with square caps: the rectangle around a to b,
// widened by half the pen at each end. The pixels are those whose centres the painting
// system of the platform fills for the same segment drawn alone, as a fixed-point
// scanline walk down the rectangle's four edges; a segment of no length is a square of
// the pen's width around its point.
void DrawWideSegment(const SPixelTarget& target, SScreenPoint a, SScreenPoint b, int width, uint32_t color);

// The same for any end points: the quad of a to b, of width times |b - a| across, made
// longer by half that width at each end when squareCap is set.
void FillWideQuad(const SPixelTarget& target, double ax, double ay, double bx, double by, double width, bool squareCap,
                  uint32_t color);
