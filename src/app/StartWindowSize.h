#pragma once

#include <cstdint>

struct SWindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const SWindowSize&, const SWindowSize&) = default;
};

// The main window's size at start-up: the stored size (MainWidth, MainHeight; 0 when not
// stored), or on the first start four fifths of the screen's available area, not below
// 800 by 600 unless the screen is smaller.
SWindowSize StartWindowSize(uint32_t storedWidth, uint32_t storedHeight, int screenWidth, int screenHeight);
