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

rect_t Widened(const rect_t& r, double dx, double dy) { return {r.x0 - dx, r.y0 - dy, r.x1 + dx, r.y1 + dy}; }

// An icon's picture has a transparent margin that labels may cover.
constexpr int kIconMargin = 5;

}  // namespace

CMapRenderer::CMapRenderer(const CMap& map, const CMapView& view, const std::atomic<bool>& stop)
    : m_map(map), m_view(view), m_stop(stop) {}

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
    m_levelShown.assign(count, 0);
    for (std::size_t l = 0; l < count; ++l)
        m_levelShown[l] = IsLevelVisibleAt(m_map.zooms, selected, static_cast<uint32_t>(l), scale) ? 1 : 0;
    m_beyondLevelsShown = selected == kAllLevels && n == 0;
}

bool CMapRenderer::Render(ICanvas& canvas, const SRenderOptions& options) {
    CMapLockGuard lock(MapLock());
    const SScreenRect all{0, 0, canvas.Width(), canvas.Height()};
    if (m_map.bounds.IsEmpty()) {
        canvas.FillRect(all, fs::kBlackCrossHatch);
        return true;
    }

    SetStatusText("Rendering...");
    m_lastProgress = -1;
    Progress(0);
    m_stopped = false;

    const rect_t vis = m_view.GetVisibleRect();
    canvas.SetBrushOrigin(0, 0);
    canvas.FillRect(all, fs::kWhiteBrush);
    DrawImages(canvas, vis);

    canvas.SetOpaqueBackground(false, fs::kWhite);
    canvas.SetBrushOrigin(-m_view.ScrollPosX(), m_view.ScrollPosY());

    BuildLevelMask();
    if (m_points.size() < m_map.maxPoints) m_points.resize(m_map.maxPoints);
    m_labels.clear();
    m_layout.Reset(canvas.Width(), canvas.Height());
    m_keepIcons = options.showLabels;
    m_simplify = options.simplify;

    m_detailTolerance = kDetailTolerancePixels / m_view.PixelsPerDegreeY();
    m_near = Widened(vis, kNearPixels / m_view.PixelsPerDegreeX(), kNearPixels / m_view.PixelsPerDegreeY());
    // The regions meeting the view, in the order of a walk through the four lists.
    m_index.Update(m_map);
    m_index.Query(vis, m_visible);
    for (const uint32_t position : m_visible) {
        const int list = m_index.ListOf(position);
        const uint32_t count = m_map.rgns[kListOrder[list]].Count();
        const uint32_t index = position - m_index.ListStart(list);
        const CRgn* rgn = &m_index.Region(position);
        {
            if (m_stop.load(std::memory_order_relaxed)) {
                m_labels.clear();
                return false;
            }
            if (rgn->IsDeleted() || OutsideOf(rgn->bounds, vis)) continue;

            const bool drawn = DrawRegion(canvas, *rgn, options.transparentPolygons);
            if (m_stopped) {
                m_labels.clear();
                return false;
            }
            if (drawn && options.showLabels && !rgn->label.empty()) {
                const float width = static_cast<float>(rgn->labelWidth);
                const float ppdY = m_view.PixelsPerDegreeY();
                if (rgn->labelWidth == 0 || rgn->extent == 0 || width * width < rgn->extent * ppdY * ppdY)
                    m_labels.push_back(rgn);
            }

            const double share = options.showLabels ? 12.5 : 25;
            Progress(static_cast<int>(std::floor(share * list + share * index / count + 0.5)));
        }
    }

    if (options.showLabels) {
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
        CLabelPainter painter(canvas, m_view, MapCodePage(m_map), &m_layout);
        const std::size_t drawn = m_labelOrder.size();
        for (std::size_t i = 0; i < drawn; ++i) {
            painter.Draw(*m_labelOrder[i].rgn);
            Progress(static_cast<int>(std::floor(50.0 * i / drawn + 50.5)));
        }
    }

    Progress(100);
    SetStatusText("Ready");
    m_labels.clear();
    return true;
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

std::optional<rgb_t> CMapRenderer::SpeckColourOf(const CTypeDesc& type, bool polygon) {
    if (polygon && !type.brush.IsNone()) return type.brush.color;
    if (!type.pen.IsNull()) return type.pen.color;
    if (!type.extraPen.IsNull()) return type.extraPen.color;
    return std::nullopt;
}

void CMapRenderer::DrawSpeck(ICanvas& canvas, const CRgnElement& e, std::optional<rgb_t> colour) {
    if (!colour) return;
    const point_t at = e.bounds.IsEmpty() ? e.points.front()
                                          : point_t{(e.bounds.x0 + e.bounds.x1) / 2, (e.bounds.y0 + e.bounds.y1) / 2};
    canvas.DrawPixel(m_view.ToScreenX(at.x), m_view.ToScreenY(at.y), *colour);
}

bool CMapRenderer::DrawRegion(ICanvas& canvas, const CRgn& rgn, bool transparent) {
    const CTypeDesc& type = *rgn.type;
    const bool attached = (rgn.flags & RGN_ATTACHED) != 0;
    const bool polygon = rgn.IsPolygon();
    const float ppdX = m_view.PixelsPerDegreeX();
    const float ppdY = m_view.PixelsPerDegreeY();
    const SBrushStyle transparentBrush = fs::TransparentBrushOf(type);
    auto isDashed = [](const SPenStyle& pen) { return pen.style == EPenStyle::Dash || pen.style == EPenStyle::Dot; };
    const bool dashed = !attached && (isDashed(type.pen) || isDashed(type.extraPen));
    bool drawn = false;

    for (const CRgnElement& e : rgn.elements) {
        if (e.removed || e.points.empty() || (!attached && !rgn.OnAnyLevel(e, [this](uint32_t l) { return LevelShown(l); })))
            continue;
        // A ring under 4 square pixels or a line under 2 pixels is one pixel in its colour,
        // so that islands and short lines stay on the map at overview scales. Holes stay
        // in their ring's pixel. Such a pixel earns no label.
        if (polygon && e.area * ppdX * ppdY < 4) {
            if (!e.hole) DrawSpeck(canvas, e, SpeckColourOf(type, true));
            continue;
        }
        const bool outline = e.size * ppdY >= 2;
        if (!polygon && !outline) {
            // Point objects given by data lines have no line to keep visible.
            if (attached)
                DrawSpeck(canvas, e, fs::kTrackPen.color);
            else if (rgn.IsPolyline())
                DrawSpeck(canvas, e, SpeckColourOf(type, false));
            continue;
        }

        // At small scales the list simplified within a fraction of a pixel draws the same.
        // Dashes follow the length of the line drawn, which any simplification changes.
        const CElementDetail* detail = m_simplify && !dashed ? e.detail.Get(e.points) : nullptr;
        const std::span<const uint32_t> picked =
            detail != nullptr ? detail->For(m_detailTolerance) : std::span<const uint32_t>();
        const std::size_t n = picked.empty() ? e.points.size() : picked.size();
        if (m_points.size() < n) m_points.resize(n);  // an element the map checks did not count
        // Points that fall on the pixel of the point before add nothing to a line or a
        // fill; dropping them spares the platform's stroker most of a dense map.
        std::size_t kept = 0;
        auto indexAt = [&](std::size_t i) { return picked.empty() ? static_cast<uint32_t>(i) : picked[i]; };
        for (std::size_t i = 0; i < n; ++i) {
            uint32_t index = indexAt(i);
            if (detail != nullptr && detail->RunOutside(index, m_near)) {
                // A run of points beside the view (all left of it, or all above...) joined by
                // one straight line on the same side changes no pixel of the view: neither
                // what a line draws nor which pixels a fill covers.
                if (kept == 0 || !(ToScreen(e.points[index]) == m_points[kept - 1])) m_points[kept++] = ToScreen(e.points[index]);
                const uint32_t run = index / CElementDetail::kChunk;
                while (i + 1 < n && indexAt(i + 1) / CElementDetail::kChunk == run) ++i;
                index = indexAt(i);
            }
            const SScreenPoint p = ToScreen(e.points[index]);
            if (kept == 0 || !(p == m_points[kept - 1])) m_points[kept++] = p;
            // Polled every thousand points: as prompt as every point to a person.
            if ((i & 1023) == 1023 && m_stop.load(std::memory_order_relaxed)) {
                m_stopped = true;
                return false;
            }
        }
        kept = m_simplifier.Simplify(std::span<SScreenPoint>(m_points.data(), kept));
        const std::span<const SScreenPoint> pts(m_points.data(), kept);

        if (polygon) {
            if (outline) drawn = true;
            const SBrushStyle& fill = transparent ? (e.hole ? fs::kWhiteCrossHatch : transparentBrush)
                                                  : (e.hole ? fs::kWhiteBrush : type.brush);
            canvas.DrawPolygon(pts, type.pen, fill);
            drawn = true;
        }
        // A polygon's outline was drawn with the polygon, by the same pen from the same
        // first point: drawing the open line again would not change a pixel.
        if (outline && !polygon) {
            if (attached) {
                canvas.DrawPolyline(pts, fs::kTrackPen);
            } else {
                canvas.DrawPolyline(pts, type.pen);
                if (!type.extraPen.IsNull()) canvas.DrawPolyline(pts, type.extraPen);
            }
            drawn = true;
        }
    }

    for (const CRgnOrigin& o : rgn.origins) {
        if (o.removed || (!attached && !LevelShown(o.level))) continue;
        const int x = m_view.ToScreenX(o.point.x);
        const int y = m_view.ToScreenY(o.point.y);
        const uint16_t icon = attached ? fs::kWaypointIcon : type.icon;
        canvas.DrawIcon(x, y, icon);
        if (m_keepIcons) {
            const SScreenRect box = canvas.IconBox(x, y, icon);
            m_layout.TakeIcon({box.left + kIconMargin, box.top + kIconMargin, box.right - kIconMargin, box.bottom - kIconMargin});
        }
        drawn = true;
    }
    return drawn;
}
