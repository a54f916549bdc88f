#pragma once

#include <string_view>

// What the view asks of the window that shows it. The default host does nothing,
// so the view works headless (command-line rendering, tests).
class IMapViewHost {
public:
    virtual ~IMapViewHost() = default;
    // Restart the render pass and repaint.
    virtual void Redraw() {}
    // Status bar part 4, the scale ratio ("1 : %d").
    virtual void ShowScaleRatio(std::string_view) {}
    // Status bar part 5, the level text.
    virtual void ShowLevelText(std::string_view) {}
    // The toolbar's scale box: the distance of 40 pixels.
    virtual void ShowScaleBoxText(std::string_view) {}
    // The Levels menu must be rebuilt (a level beyond the map's count was asked for).
    virtual void RebuildLevelsMenu() {}
    // The menu states (check marks of the Levels menu among them) must be refreshed.
    virtual void UpdateMenuStates() {}
};
