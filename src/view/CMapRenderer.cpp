#include "view/CMapRenderer.h"

#include <algorithm>
#include <cmath>

#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/MapLock.h"
#include "platform/IStatusSink.h"
#include "view/CLabelPainter.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"
#include "view/RenderThreads.h"
#include "view/ZoomLevels.h"

namespace fs = fixed_styles;

namespace {

bool OutsideOf(const rect_t& r, const rect_t& vis) {
    return r.x1 < vis.x0 || r.x0 > vis.x1 || r.y1 < vis.y0 || r.y0 > vis.y1;
}

int RoundedLength(float degrees, float pixelsPerDegree) {
    const float v = std::floor(degrees * pixelsPerDegree + 0.5f);
    return v > 0 ? static_cast<int>(v) : 0;
}

// The thinning key of the label pass: fixed for a region while it is loaded and
// spread evenly, so that the same labels stay while scrolling.
uint32_t ThinningKey(const CRgn& rgn) {
    uint32_t h = rgn.ordinal * 0x9e3779b1u ^ rgn.line * 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}

constexpr int kListOrder[4] = {KIND_POLYGON, KIND_POLYLINE, KIND_POINT, KIND_POI};

// Which labels get their place first: cities by size (type 0x01 the largest), then named
// areas, lines, and the other points.
int LabelPriority(const CRgn& rgn) {
    const uint16_t kind = rgn.EffectiveKind();
    const int major = rgn.EffectiveTypeCode() >> 8;
    if ((kind == KIND_POI || kind == KIND_POINT) && major >= 0x01 && major <= 0x11) return major;
    if (kind == KIND_POLYGON) return 0x20;
    if (kind == KIND_POLYLINE) return 0x30;
    return 0x40;
}

// How far a simplified point list may stray from the element's, in pixels: with the
// screen simplification and the rounding to pixels the line stays within a pixel.
constexpr double kDetailTolerancePixels = 0.5;

// Beyond this many pixels outside the view no pen reaches into it.
constexpr double kNearPixels = 32;

// How many regions ahead of the one drawn each step of the prefetch asks for its part:
// as far as a few regions' drawing takes to bring it from memory.
constexpr std::size_t kRegionAhead = 20, kSpreadAhead = 14, kElementsAhead = 9, kPointsAhead = 5, kDetailsAhead = 2;

rect_t Widened(const rect_t& r, double dx, double dy) { return {r.x0 - dx, r.y0 - dy, r.x1 + dx, r.y1 + dy}; }

}  // namespace

CMapRenderer::CMapRenderer(const CMap& map, const CMapView& view, const std::atomic<bool>& stop)
    : m_map(map), m_view(view), m_stop(stop) {}

CMapRenderer::~CMapRenderer() = default;

SScreenRect CMapRenderer::ImageBox(const CRasterImage& image, const CMapView& view) {
    const rect_t& r = image.rect;
    SScreenRect box;
    box.left = view.ToScreenX(r.x0);
    box.top = view.ToScreenY(r.y1);
    box.right = box.left + RoundedLength(r.x1 - r.x0, view.PixelsPerDegreeX());
    box.bottom = box.top + RoundedLength(r.y1 - r.y0, view.PixelsPerDegreeY());
    return box;
}

void CMapRenderer::Progress(int percent) {
    if (percent == m_lastProgress) return;
    m_lastProgress = percent;
    SetProgress(percent);
}

void CMapRenderer::BuildLevelMask() {
    const std::size_t n = m_map.zooms.size();
    const int selected = m_view.SelectedLevel();
    const float scale = m_view.Scale();
    // Levels at or beyond the zooms' count: only a selected one, or all without zooms.
    std::size_t count = n;
    if (selected >= 0 && static_cast<std::size_t>(selected) >= count) count = static_cast<std::size_t>(selected) + 1;
    m_pass.levelShown.assign(count, 0);
    for (std::size_t l = 0; l < count; ++l)
        m_pass.levelShown[l] = IsLevelVisibleAt(m_map.zooms, selected, static_cast<uint32_t>(l), scale) ? 1 : 0;
    m_pass.beyondLevelsShown = selected == kAllLevels && n == 0;
}

bool CMapRenderer::Render(ICanvas& canvas, const SRenderOptions& options, ICanvasBands* bands) {
    CMapLockGuard lock(MapLock());
    const SScreenRect all{0, 0, canvas.Width(), canvas.Height()};
    if (m_map.bounds.IsEmpty()) {
        canvas.FillRect(all, fs::kBlackCrossHatch);
        return true;
    }

    SetStatusText("Rendering...");
    m_lastProgress = -1;
    Progress(0);

    const rect_t vis = m_view.GetVisibleRect();
    canvas.SetBrushOrigin(0, 0);
    canvas.FillRect(all, fs::kWhiteBrush);
    DrawImages(canvas, vis);

    canvas.SetOpaqueBackground(false, fs::kWhite);
    canvas.SetBrushOrigin(-m_view.ScrollPosX(), m_view.ScrollPosY());

    BuildLevelMask();
    m_pass.view = &m_view;
    m_pass.stop = &m_stop;
    m_pass.transparent = options.transparentPolygons;
    m_pass.simplify = options.simplify;
    m_pass.keepIcons = options.showLabels;
    m_pass.detailTolerance = kDetailTolerancePixels / m_view.PixelsPerDegreeY();
    m_pass.near = Widened(vis, kNearPixels / m_view.PixelsPerDegreeX(), kNearPixels / m_view.PixelsPerDegreeY());
    m_labels.clear();
    m_layout.Reset(canvas.Width(), canvas.Height());

    // The regions meeting the view, in the order of a walk through the four lists.
    m_index.Update(m_map);
    m_index.Query(vis, {m_pass.levelShown, m_pass.beyondLevelsShown}, m_visible);
    // The calling thread draws bands too, beside the kept threads: on a machine with no more
    // cores than threads, one more thread would take turns with them.
    m_threadCount = bands != nullptr && bands->Count() > 1 && m_visible.size() >= kMinRegionsForBands
                        ? 1 + m_threads.Reserve(std::min(static_cast<unsigned>(bands->Count()), RenderThreadCount()) - 1)
                        : 1;
    const bool banded = m_threadCount > 1;
    const bool done = banded ? DrawRegionsInBands(canvas, *bands, options) : DrawRegions(canvas, options);
    m_labels.clear();
    if (!done) {
        // Labels laid out beside the bands of a pass that was stopped were never drawn.
        m_layout.Reset(canvas.Width(), canvas.Height());
        return false;
    }

    Progress(100);
    SetStatusText("Ready");
    return true;
}

void CMapRenderer::AddLabel(const CRgn& rgn, const SRenderOptions& options) {
    if (!options.showLabels || rgn.label.empty()) return;
    const float width = static_cast<float>(rgn.labelWidth);
    const float ppdY = m_view.PixelsPerDegreeY();
    if (rgn.labelWidth == 0 || rgn.extent == 0 || width * width < rgn.extent * ppdY * ppdY) m_labels.push_back(&rgn);
}

void CMapRenderer::RegionProgress(std::size_t visibleIndex, const SRenderOptions& options) {
    const uint32_t position = m_visible[visibleIndex];
    const int list = m_index.ListOf(position);
    const uint32_t count = m_map.rgns[kListOrder[list]].Count();
    const uint32_t index = position - m_index.ListStart(list);
    const double share = options.showLabels ? 12.5 : 25;
    Progress(static_cast<int>(std::floor(share * list + share * index / count + 0.5)));
}

void CMapRenderer::PrefetchAhead(std::size_t i, std::size_t end) const {
    if (i + kRegionAhead < end) CRegionDrawer::PrefetchRegion(m_index.Region(m_visible[i + kRegionAhead]));
    if (i + kSpreadAhead < end) CRegionDrawer::PrefetchSpread(m_index.Region(m_visible[i + kSpreadAhead]));
    if (i + kElementsAhead < end) CRegionDrawer::PrefetchElements(m_index.Region(m_visible[i + kElementsAhead]));
    if (i + kPointsAhead < end) CRegionDrawer::PrefetchPoints(m_index.Region(m_visible[i + kPointsAhead]));
    if (i + kDetailsAhead < end) CRegionDrawer::PrefetchDetails(m_index.Region(m_visible[i + kDetailsAhead]));
}

bool CMapRenderer::DrawRegions(ICanvas& canvas, const SRenderOptions& options) {
    m_drawer.Reserve(m_map.maxPoints);
    std::vector<SScreenRect>& icons = m_labelIcons;
    for (std::size_t i = 0; i < m_visible.size(); ++i) {
        if (m_stop.load(std::memory_order_relaxed)) return false;
        PrefetchAhead(i, m_visible.size());
        const CRgn& rgn = m_index.Region(m_visible[i]);
        // The index gave only regions whose bounds meet the view.
        if (rgn.IsDeleted()) continue;
        icons.clear();
        const bool drawn = m_drawer.Draw(canvas, m_pass, rgn, icons);
        if (m_drawer.Stopped()) return false;
        for (const SScreenRect& box : icons) m_layout.TakeIcon(box);
        if (drawn) AddLabel(rgn, options);
        RegionProgress(i, options);
    }
    if (options.showLabels) {
        ThinLabels();
        DrawLabels(canvas);
    }
    return true;
}

void CMapRenderer::RecordChunk(CRegionDrawer& drawer, SChunk& chunk, std::size_t begin, std::size_t end,
                               const std::atomic<bool>& abandoned) {
    drawer.Reserve(m_map.maxPoints);
    chunk.drawn.assign(end - begin, 0);
    chunk.icons.clear();
    chunk.iconEnds.assign(end - begin, 0);
    // A run starts cold: its first regions are asked for at once.
    for (std::size_t i = begin; i < std::min(end, begin + kRegionAhead); ++i)
        CRegionDrawer::PrefetchRegion(m_index.Region(m_visible[i]));
    for (std::size_t i = begin; i < end; ++i) {
        if (m_stop.load(std::memory_order_relaxed) || abandoned.load(std::memory_order_relaxed)) return;
        PrefetchAhead(i, end);
        const CRgn& rgn = m_index.Region(m_visible[i]);
        if (!rgn.IsDeleted()) {
            chunk.drawn[i - begin] = drawer.Draw(chunk.recording, m_pass, rgn, chunk.icons) ? 1 : 0;
            if (drawer.Stopped()) return;
        }
        chunk.iconEnds[i - begin] = static_cast<uint32_t>(chunk.icons.size());
    }
}

bool CMapRenderer::DrawRegionsInBands(ICanvas& canvas, ICanvasBands& bands, const SRenderOptions& options) {
    const auto bandCount = static_cast<unsigned>(bands.Count());
    const unsigned count = std::min(bandCount, m_threadCount);
    while (m_bandDrawers.size() < count) m_bandDrawers.push_back(std::make_unique<CRegionDrawer>());
    m_scratch.resize(count);
    for (unsigned b = 0; b < bandCount; ++b) {
        ICanvas& band = bands.Band(static_cast<int>(b));
        band.SetOpaqueBackground(false, fs::kWhite);
        band.SetBrushOrigin(-m_view.ScrollPosX(), m_view.ScrollPosY());
    }
    // The regions in view in runs that the threads take as they come free, so that a run
    // of large areas does not hold up the rest; each region's points are worked out once,
    // however many bands it crosses. Every band draws the runs in order as they are
    // recorded, and this thread lists their labels in the map's order meanwhile.
    const std::size_t n = m_visible.size();
    const std::size_t size = std::max<std::size_t>(kMinChunkRegions, n / (kChunksPerThread * count) + 1);
    const std::size_t chunks = (n + size - 1) / size;
    while (m_chunks.size() < chunks) m_chunks.push_back(std::make_unique<SChunk>());
    for (std::size_t c = 0; c < chunks; ++c) {
        m_chunks[c]->recording.Reset(canvas);
        m_chunks[c]->ready.store(false, std::memory_order_relaxed);
    }
    std::atomic<std::size_t> next{0};
    std::atomic<unsigned> nextBand{0};
    std::atomic<bool> abandoned{false};  // a thread failed: the others leave their work
    std::atomic<bool> labelsReady{false};
    bool labelsRecorded = false;

    const auto record = [&](unsigned t, std::size_t c) {
        SChunk& chunk = *m_chunks[c];
        try {
            RecordChunk(*m_bandDrawers[t], chunk, c * size, std::min(n, (c + 1) * size), abandoned);
        } catch (...) {
            abandoned = true;
            chunk.ready.store(true, std::memory_order_release);
            chunk.ready.notify_all();
            throw;
        }
        chunk.ready.store(true, std::memory_order_release);
        chunk.ready.notify_all();
    };
    // Bands as they come free: the middle of a map is often busier than its edges. The
    // labels wait until the last band's regions are drawn.
    const auto drawBands = [&](unsigned t) {
        std::vector<unsigned> done;
        for (unsigned b = nextBand.fetch_add(1); b < bandCount; b = nextBand.fetch_add(1)) {
            const SScreenRect rows = bands.Rect(static_cast<int>(b));
            ICanvas& band = bands.Band(static_cast<int>(b));
            for (std::size_t c = 0; c < chunks; ++c) {
                m_chunks[c]->ready.wait(false, std::memory_order_acquire);
                if (abandoned || !m_chunks[c]->recording.Replay(band, rows.top, rows.bottom, m_stop, m_scratch[t]))
                    return;
            }
            done.push_back(b);
        }
        labelsReady.wait(false, std::memory_order_acquire);
        if (!labelsRecorded || abandoned) return;
        for (const unsigned b : done) {
            const SScreenRect rows = bands.Rect(static_cast<int>(b));
            if (!m_labelRecording.Replay(bands.Band(static_cast<int>(b)), rows.top, rows.bottom, m_stop, m_scratch[t]))
                return;
        }
    };
    const auto work = [&](unsigned t) {
        for (std::size_t c = next.fetch_add(1); c < chunks; c = next.fetch_add(1)) record(t, c);
        drawBands(t);
    };
    // The calling thread lists the labels in the map's order as the runs are recorded,
    // recording runs itself while the next one in order is not ready, then draws bands.
    const unsigned caller = count - 1;
    const auto alongside = [&] {
        {
            // The bands wait for the labels: they are released however this ends.
            struct SRelease {
                std::atomic<bool>& ready;
                ~SRelease() {
                    ready.store(true, std::memory_order_release);
                    ready.notify_all();
                }
            } release{labelsReady};
            for (std::size_t c = 0; c < chunks; ++c) {
                const SChunk& chunk = *m_chunks[c];
                while (!chunk.ready.load(std::memory_order_acquire)) {
                    const std::size_t own = next.fetch_add(1);
                    if (own >= chunks) {
                        chunk.ready.wait(false, std::memory_order_acquire);
                        break;
                    }
                    record(caller, own);
                }
                if (m_stop.load(std::memory_order_relaxed) || abandoned) return;
                uint32_t icon = 0;
                for (std::size_t k = 0; k < chunk.drawn.size(); ++k) {
                    for (; icon < chunk.iconEnds[k]; ++icon) m_layout.TakeIcon(chunk.icons[icon]);
                    if (chunk.drawn[k] != 0) AddLabel(m_index.Region(m_visible[c * size + k]), options);
                    RegionProgress(c * size + k, options);
                }
            }
            if (options.showLabels) {
                ThinLabels();
                m_labelRecording.Reset(canvas);
                DrawLabels(m_labelRecording);
                labelsRecorded = true;
            }
        }
        drawBands(caller);
    };
    m_threads.Run(count - 1, work, alongside);
    return !m_stop.load(std::memory_order_relaxed);
}

void CMapRenderer::ThinLabels() {
    const std::size_t n = m_labels.size();
    const auto maxLabels = static_cast<std::size_t>(
        std::floor(static_cast<double>(m_view.ClientWidth()) * m_view.ClientHeight() / 2000));
    const std::size_t stride = maxLabels > 0 ? n / maxLabels + 1 : n;
    m_labelOrder.clear();
    for (std::size_t i = 0; i < n && stride > 0; ++i)
        if (ThinningKey(*m_labels[i]) % stride == 0)
            m_labelOrder.push_back({LabelPriority(*m_labels[i]), static_cast<uint32_t>(i), m_labels[i]});
    // A plain sort on (priority, position): a stable sort would allocate its buffer.
    std::sort(m_labelOrder.begin(), m_labelOrder.end(), [](const SLabelRef& a, const SLabelRef& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.index < b.index;
    });
}

void CMapRenderer::DrawLabels(ICanvas& canvas) {
    CLabelPainter painter(canvas, m_view, MapCodePage(m_map), &m_layout);
    const std::size_t drawn = m_labelOrder.size();
    for (std::size_t i = 0; i < drawn; ++i) {
        painter.Draw(*m_labelOrder[i].rgn);
        Progress(static_cast<int>(std::floor(50.0 * i / drawn + 50.5)));
    }
}

void CMapRenderer::DrawImages(ICanvas& canvas, const rect_t& vis) {
    for (const auto& holder : m_map.images) {
        const CRasterImage& image = *holder;
        if (OutsideOf(image.rect, vis) || image.removed) continue;
        const SScreenRect box = ImageBox(image, m_view);
        const int width = box.Width();
        const int height = box.Height();
        if (width < 5 || height < 5) continue;

        const int w0 = image.Width();
        const int h0 = image.Height();
        bool drawn = false;
        if (width >= 14 * w0 || height >= 14 * h0) {
            // Enlarged that far the picture says nothing: a grey box instead.
        } else if (width >= w0 && height >= h0) {
            drawn = canvas.DrawImage(*image.picture, box, EStretchMode::Fast);
        } else if (width > image.HalfWidth() && height > image.HalfHeight()) {
            drawn = canvas.DrawImage(*image.picture, box, EStretchMode::Smooth);
        } else if (width > 50 && height > 50 && !image.unavailable && image.half) {
            drawn = canvas.DrawImage(*image.half, box, EStretchMode::Smooth);
        }
        // The placeholder, also for a failed stretch; an unavailable image shows nothing.
        if (!drawn && !image.unavailable) canvas.FillRect(box, fs::kGreyBrush);
    }
}

