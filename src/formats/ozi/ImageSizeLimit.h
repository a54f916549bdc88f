#pragma once

#include <cstdint>

// An imported image at its peak holds the decoded picture (4 bytes a pixel), its 24-bit
// rows (3) and the transformed output with its half-size copy (3 and 1): about 10.
inline constexpr uint64_t kImportBytesPerPixel = 10;

// The largest image, in pixels, that an import may take with memory bytes at hand: a
// quarter of it, so that the map, the view and the rest of the system keep room.
uint64_t ImagePixelLimit(uint64_t memory);

// Whether a width x height image may be imported on this machine.
bool ImageFitsInMemory(int width, int height);
