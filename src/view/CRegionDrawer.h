#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/Geometry.h"
#include "platform/ICanvas.h"
#include "view/CScreenSimplifier.h"

class CMapView;
struct CRgn;
struct CRgnElement;
struct CTypeDesc;

// What every drawer of one render pass reads, set before the pass and not changed during it.
struct SRegionPass {
    const CMapView* view = nullptr;
    const std::atomic<bool>* stop = nullptr;
    bool transparent = true;  // TransparentPolygons
    bool simplify = true;     // simplified point lists; off, every point is drawn
    bool keepIcons = false;   // the drawn icons' boxes are handed back for the label layout
    double detailTolerance = 0;  // degrees a simplified list may stray: a fraction of a pixel
    rect_t near;                 // the view and a margin wider than any pen
    // Visibility of each level at the pass's scale and level selection.
    std::vector<uint8_t> levelShown;
    bool beyondLevelsShown = true;

    bool LevelShown(uint32_t level) const {
        return level < levelShown.size() ? levelShown[level] != 0 : beyondLevelsShown;
    }
};

// Draws regions with their catalogue styles into a canvas, as the render pass does: each
// element from the point list simplified for the pixel size, runs of points beside the view
// joined, points on one pixel dropped. One drawer per thread: its point buffers are its own
// and live as long as it, so that a pass allocates nothing per element.
class CRegionDrawer {
public:
    // Returns whether anything of the region was drawn; a one-pixel speck does not count.
    // With pass.keepIcons the boxes of the drawn icons, less their transparent margin, are
    // appended to icons. False with Stopped() when the stop flag ended it.
    bool Draw(ICanvas& canvas, const SRegionPass& pass, const CRgn& rgn, std::vector<SScreenRect>& icons);
    bool Stopped() const { return m_stopped; }
    // Asks the memory for what Draw will read of a region, in steps a few regions apart,
    // each reading only what the step before brought: the region, the block of its lists,
    // its elements, the start of their points and their details, then what the details
    // point to. At overview scales Draw waits on memory more than it computes.
    static void PrefetchRegion(const CRgn& rgn);
    static void PrefetchSpread(const CRgn& rgn);
    static void PrefetchElements(const CRgn& rgn);
    static void PrefetchPoints(const CRgn& rgn);
    static void PrefetchDetails(const CRgn& rgn);
    void Reserve(std::size_t points) {
        if (m_points.size() < points) m_points.resize(points);
    }

private:
    void DrawSpeck(ICanvas& canvas, const CMapView& view, const CRgnElement& e, std::optional<rgb_t> colour);
    static std::optional<rgb_t> SpeckColourOf(const CTypeDesc& type, bool polygon);

    std::vector<SScreenPoint> m_points;
    CScreenSimplifier m_simplifier;
    bool m_stopped = false;
};
