#include "app/StartWindowSize.h"

#include <algorithm>

namespace {

constexpr int kSmallestWidth = 800;
constexpr int kSmallestHeight = 600;

int Share(int screen, int smallest) {
    if (screen <= 0) return smallest;
    return std::min(screen, std::max(smallest, screen * 4 / 5));
}

}  // namespace

SWindowSize StartWindowSize(uint32_t storedWidth, uint32_t storedHeight, int screenWidth, int screenHeight) {
    if (storedWidth != 0 && storedHeight != 0) return {static_cast<int>(storedWidth), static_cast<int>(storedHeight)};
    return {Share(screenWidth, kSmallestWidth), Share(screenHeight, kSmallestHeight)};
}
