#include "formats/ozi/ImageSizeLimit.h"

#include "system/MachineMemory.h"

uint64_t ImagePixelLimit(uint64_t memory) { return memory / 4 / kImportBytesPerPixel; }

bool ImageFitsInMemory(int width, int height) {
    if (width <= 0 || height <= 0) return true;
    const uint64_t memory = MachineMemoryBytes();
    // Memory that cannot be told sets no limit beyond the allocations themselves.
    if (memory == 0) return true;
    return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= ImagePixelLimit(memory);
}
