#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/Geometry.h"
#include "platform/ICanvas.h"
#include "platform/ICanvasBands.h"
#include "view/CLabelLayout.h"
#include "view/CMapView.h"
#include "view/CRegionIndex.h"
#include "view/RenderThreads.h"
#include "view/CCanvasRecorder.h"
#include "view/CRegionDrawer.h"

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
    ~CMapRenderer();

    // Takes the map lock for the whole pass. False when the stop flag ended it. With bands
    // of the same picture (more than one) and a view of many regions, the regions and the
    // labels are drawn band by band on up to RenderThreadCount() threads; the picture is
    // the one a single thread draws.
    bool Render(ICanvas& canvas, const SRenderOptions& options, ICanvasBands* bands = nullptr);

    // The boxes of the labels the last pass drew, in drawing order.
    const std::vector<SScreenRect>& DrawnLabels() const { return m_layout.Labels(); }
    std::string_view DrawnLabelText(std::size_t i) const { return m_layout.LabelText(i); }

    // The screen box of an image, as the pass and the selection compute it.
    static SScreenRect ImageBox(const CRasterImage& image, const CMapView& view);

    // Below this many regions in view one thread draws: starting threads would cost more.
    static constexpr std::size_t kMinRegionsForBands = 256;
    // A banded pass cuts the regions in view into runs of at least this many, about this
    // many runs per thread.
    static constexpr std::size_t kMinChunkRegions = 64;
    static constexpr std::size_t kChunksPerThread = 16;

private:
    // A run of the regions in view, recorded by whichever thread of a banded pass takes
    // it, with what the label pass needs of them.
    struct SChunk {
        CCanvasRecorder recording;
        std::vector<uint8_t> drawn;  // per region of the run: anything of it was drawn
        std::vector<SScreenRect> icons;
        std::vector<uint32_t> iconEnds;  // per region of the run: its icons end there
        std::atomic<bool> ready{false};  // recorded (or left, the pass ending)
    };

    void DrawImages(ICanvas& canvas, const rect_t& vis);
    void BuildLevelMask();
    void Progress(int percent);
    // A region drawn: into the label list when its label is to be shown.
    void AddLabel(const CRgn& rgn, const SRenderOptions& options);
    void RegionProgress(std::size_t visibleIndex, const SRenderOptions& options);
    // The regions of the view on one thread, drawn straight into the canvas.
    bool DrawRegions(ICanvas& canvas, const SRenderOptions& options);
    // The regions of the view recorded in runs on a thread each, then drawn band by band.
    bool DrawRegionsInBands(ICanvas& canvas, ICanvasBands& bands, const SRenderOptions& options);
    // What the drawer will read of the regions in view a few places after position i,
    // up to end.
    void PrefetchAhead(std::size_t i, std::size_t end) const;
    void RecordChunk(CRegionDrawer& drawer, SChunk& chunk, std::size_t begin, std::size_t end,
                     const std::atomic<bool>& abandoned);
    // The listed labels thinned to about one per 2000 square pixels, most important first.
    void ThinLabels();
    // The thinned labels through the canvas (the picture or a recording).
    void DrawLabels(ICanvas& canvas);

    const CMap& m_map;
    const CMapView& m_view;
    const std::atomic<bool>& m_stop;

    CRegionIndex m_index;
    std::vector<uint32_t> m_visible;  // drawing positions of the regions meeting the view
    SRegionPass m_pass;
    CRegionDrawer m_drawer;  // of the one-thread pass
    std::vector<SScreenRect> m_labelIcons;
    std::vector<std::unique_ptr<CRegionDrawer>> m_bandDrawers;
    std::vector<std::unique_ptr<SChunk>> m_chunks;
    CCanvasRecorder m_labelRecording;
    std::vector<std::vector<SScreenPoint>> m_scratch;  // per thread, for the bands' points
    unsigned m_threadCount = 1;  // of the current pass
    CRenderThreads m_threads;  // last of what the threads use: they end first
    std::vector<const CRgn*> m_labels;
    struct SLabelRef {
        int priority;
        uint32_t index;  // in m_labels: keeps the map's order within a priority
        const CRgn* rgn;
    };
    std::vector<SLabelRef> m_labelOrder;  // the thinned labels, most important first
    CLabelLayout m_layout;
    int m_lastProgress = -1;
};
