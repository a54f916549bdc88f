#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/Geometry.h"
#include "platform/ICanvas.h"
#include "view/CLabelLayout.h"
#include "view/CMapView.h"
#include "view/CRegionIndex.h"
#include "view/CScreenSimplifier.h"

class CMap;
class CMapView;
struct CRgn;
struct CRgnElement;
struct CTypeDesc;
struct CRasterImage;

// Switches read from the settings before each pass.
struct SRenderOptions {
    bool showLabels = true;           // ShowLabels
    bool transparentPolygons = true;  // TransparentPolygons
    // Draw from the simplified point lists and pass over runs of points beside the view;
    // off, every point is drawn (the full-detail picture that tests compare with).
    bool simplify = true;
};

// The render pass: background, raster images, the regions of the four lists with
// their catalogue styles, then the labels, into a canvas the size of the window.
// Culls by bounds, skips polygons under 4 square pixels and lines under 2 pixels,
// thins labels to about one per 2000 square pixels. Reports progress and "Ready".
// Point buffers live as long as the renderer, so a pass allocates nothing per element.
class CMapRenderer {
public:
    // stop ends a pass early when set (the program-wide stop flag).
    CMapRenderer(const CMap& map, const CMapView& view, const std::atomic<bool>& stop);

    // Takes the map lock for the whole pass. False when the stop flag ended it.
    bool Render(ICanvas& canvas, const SRenderOptions& options);

    // The boxes of the labels the last pass drew, in drawing order.
    const std::vector<SScreenRect>& DrawnLabels() const { return m_layout.Labels(); }
    std::string_view DrawnLabelText(std::size_t i) const { return m_layout.LabelText(i); }

    // The screen box of an image, as the pass and the selection compute it.
    static SScreenRect ImageBox(const CRasterImage& image, const CMapView& view);

private:
    void DrawImages(ICanvas& canvas, const rect_t& vis);
    // Returns whether anything of the region was drawn; sets m_stopped when stopped.
    bool DrawRegion(ICanvas& canvas, const CRgn& rgn, bool transparent);
    // An element too small to draw as itself: one pixel at its middle.
    void DrawSpeck(ICanvas& canvas, const CRgnElement& e, std::optional<rgb_t> colour);
    static std::optional<rgb_t> SpeckColourOf(const CTypeDesc& type, bool polygon);
    void BuildLevelMask();
    bool LevelShown(uint32_t level) const {
        return level < m_levelShown.size() ? m_levelShown[level] != 0 : m_beyondLevelsShown;
    }
    void Progress(int percent);

    const CMap& m_map;
    const CMapView& m_view;
    const std::atomic<bool>& m_stop;

    std::vector<SScreenPoint> m_points;
    CRegionIndex m_index;
    std::vector<uint32_t> m_visible;  // drawing positions of the regions meeting the view
    double m_detailTolerance = 0;     // degrees a simplified list may stray: a fraction of a pixel
    rect_t m_near;                    // the view and a margin wider than any pen
    SScreenPoint ToScreen(const point_t& p) const {
        return {m_view.ToScreenX(p.x), m_view.ToScreenY(p.y)};
    }
    CScreenSimplifier m_simplifier;
    std::vector<const CRgn*> m_labels;
    struct SLabelRef {
        int priority;
        uint32_t index;  // in m_labels: keeps the map's order within a priority
        const CRgn* rgn;
    };
    std::vector<SLabelRef> m_labelOrder;  // the thinned labels, most important first
    CLabelLayout m_layout;
    bool m_simplify = true;
    bool m_keepIcons = false;  // icons go into the layout (labels are shown)
    // Visibility of each level at the pass's scale and level selection.
    std::vector<uint8_t> m_levelShown;
    bool m_beyondLevelsShown = true;
    int m_lastProgress = -1;
    bool m_stopped = false;
};
