#include "view/CRegionDrawer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "model/CMap.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"
#include "view/ScreenRuns.h"
#include "view/ScreenTransform.h"

namespace fs = fixed_styles;

namespace {

// The elements whose points the prefetch asks for: most regions have one or a few.
constexpr std::size_t kPrefetchedElements = 4;

void Prefetch(const void* p, std::size_t bytes) {
    const auto* at = static_cast<const char*>(p);
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
}

// Points between two looks at the stop flag.
constexpr std::size_t kPollPoints = 1024;

// An icon's picture has a transparent margin that labels may cover.
constexpr int kIconMargin = 5;

// Fewer than two pixels of line per point on average (measured along the axes).
bool Dense(std::span<const SScreenPoint> points) {
    int64_t length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += std::abs(points[i].x - points[i - 1].x) + std::abs(points[i].y - points[i - 1].y);
    return length < 2 * static_cast<int64_t>(points.size());
}

}  // namespace

std::optional<rgb_t> CRegionDrawer::SpeckColourOf(const CTypeDesc& type, bool polygon) {
    if (polygon && !type.brush.IsNone()) return type.brush.color;
    if (!type.pen.IsNull()) return type.pen.color;
    if (!type.extraPen.IsNull()) return type.extraPen.color;
    return std::nullopt;
}

void CRegionDrawer::DrawSpeck(ICanvas& canvas, const CMapView& view, const CRgnElement& e,
                              std::optional<rgb_t> colour) {
    if (!colour) return;
    const rect_t b = e.Bounds();
    const point_t at = b.IsEmpty() ? e.points.front() : point_t{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    canvas.DrawPixel(view.ToScreenX(at.x), view.ToScreenY(at.y), *colour);
}

void CRegionDrawer::PrefetchRegion(const CRgn& rgn) { Prefetch(&rgn, sizeof(CRgn)); }

void CRegionDrawer::PrefetchSpread(const CRgn& rgn) {
    if (const void* block = rgn.Geometry().SpreadBlock()) __builtin_prefetch(block);
}

void CRegionDrawer::PrefetchElements(const CRgn& rgn) {
    const auto elements = rgn.Elements();
    Prefetch(elements.data(), std::min(elements.size(), kPrefetchedElements) * sizeof(CRgnElement));
}

void CRegionDrawer::PrefetchPoints(const CRgn& rgn) {
    const auto elements = rgn.Elements();
    for (std::size_t i = 0; i < std::min(elements.size(), kPrefetchedElements); ++i) {
        const CPointList& points = elements.data()[i].points;
        // The bounds kept before the points, read for specks.
        if (const rect_t* bounds = points.HeapHeader()) __builtin_prefetch(bounds);
        points.Visit([](auto list) { __builtin_prefetch(list.data()); });
        if (const CElementDetail* detail = elements.data()[i].detail.Peek()) __builtin_prefetch(detail);
    }
}

void CRegionDrawer::PrefetchDetails(const CRgn& rgn) {
    const auto elements = rgn.Elements();
    for (std::size_t i = 0; i < std::min(elements.size(), kPrefetchedElements); ++i)
        if (const CElementDetail* detail = elements.data()[i].detail.Peek()) detail->Prefetch();
}

bool CRegionDrawer::Draw(ICanvas& canvas, const SRegionPass& pass, const CRgn& rgn, std::vector<SScreenRect>& icons) {
    m_stopped = false;
    const CMapView& view = *pass.view;
    const CTypeDesc& type = *rgn.type;
    const bool attached = (rgn.flags & RGN_ATTACHED) != 0;
    const bool polygon = rgn.IsPolygon();
    const float ppdX = view.PixelsPerDegreeX();
    const float ppdY = view.PixelsPerDegreeY();
    const SBrushStyle transparentBrush = fs::TransparentBrushOf(type);
    auto isDashed = [](const SPenStyle& pen) { return pen.style == EPenStyle::Dash || pen.style == EPenStyle::Dot; };
    const bool dashed = !attached && (isDashed(type.pen) || isDashed(type.extraPen));
    const CScreenTransform toScreen(view);
    bool drawn = false;
    const uint32_t ownLevels = rgn.OwnLevelsIfLifted();

    for (const CRgnElement& e : rgn.Elements()) {
        if (e.removed || e.points.empty() ||
            (!attached && !rgn.OnAnyLevel(e, ownLevels, [&pass](uint32_t l) { return pass.LevelShown(l); })))
            continue;
        // A ring under 4 square pixels or a line under 2 pixels is one pixel in its colour,
        // so that islands and short lines stay on the map at overview scales. Holes stay
        // in their ring's pixel. Such a pixel earns no label.
        if (polygon && e.area * ppdX * ppdY < 4) {
            if (!e.hole) DrawSpeck(canvas, view, e, SpeckColourOf(type, true));
            continue;
        }
        const bool outline = e.size * ppdY >= 2;
        if (!polygon && !outline) {
            // Point objects given by data lines have no line to keep visible.
            if (attached)
                DrawSpeck(canvas, view, e, fs::kTrackPen.color);
            else if (rgn.IsPolyline())
                DrawSpeck(canvas, view, e, SpeckColourOf(type, false));
            continue;
        }

        // At small scales the list simplified within a fraction of a pixel draws the same.
        // Dashes follow the length of the line drawn, which any simplification changes.
        // Nor are a dashed line's runs beside the view passed over here: the screen
        // simplification below would then pick other points in view and move dashes.
        const CElementDetail* detail = pass.simplify && !dashed ? e.detail.Get(e.points) : nullptr;
        const std::span<const uint32_t> picked =
            detail != nullptr ? detail->For(pass.detailTolerance) : std::span<const uint32_t>();
        const std::size_t n = picked.empty() ? e.points.size() : picked.size();
        if (m_points.size() < n) m_points.resize(n);  // an element the map checks did not count
        // Points that fall on the pixel of the point before add nothing to a line or a
        // fill; dropping them spares the platform's stroker most of a dense map. Written
        // without a branch: the point goes in, and counts when it is a new pixel.
        SScreenPoint* const out = m_points.data();
        std::size_t kept = 0;
        SScreenPoint last{INT32_MIN, INT32_MIN};  // no pixel: the first point always counts
        const auto keep = [&](const SScreenPoint& p) {
            out[kept] = p;
            kept += p == last ? 0 : 1;
            last = p;
        };
        // In the list's own encoding, not deciding it per point.
        const bool stopped = e.points.Visit([&](auto points) {
            const auto screenAt = [&](uint32_t index) { return toScreen(PointGrid::Near(points[index])); };
            if (detail == nullptr || !detail->HasRuns()) {
                // Polled every thousand points: as prompt as every point to a person.
                for (std::size_t begin = 0; begin < n; begin += kPollPoints) {
                    const std::size_t end = std::min(n, begin + kPollPoints);
                    // Converted first, in a loop the compiler can do several points at a
                    // time, then thinned in place.
                    SScreenPoint* const block = out + kept;
                    if (picked.empty()) {
                        for (std::size_t i = begin; i < end; ++i) block[i - begin] = screenAt(static_cast<uint32_t>(i));
                    } else {
                        for (std::size_t i = begin; i < end; ++i) block[i - begin] = screenAt(picked[i]);
                    }
                    for (std::size_t i = 0; i < end - begin; ++i) keep(block[i]);
                    if (end - begin == kPollPoints && pass.stop->load(std::memory_order_relaxed)) return true;
                }
                return false;
            }
            auto indexAt = [&](std::size_t i) { return picked.empty() ? static_cast<uint32_t>(i) : picked[i]; };
            for (std::size_t i = 0; i < n; ++i) {
                uint32_t index = indexAt(i);
                if (detail->RunOutside(index, pass.near)) {
                    // A run of points beside the view (all left of it, or all above...) joined by
                    // one straight line on the same side changes no pixel of the view: neither
                    // what a line draws nor which pixels a fill covers.
                    // Each point kept was one read: the buffer holds the list.
                    const std::size_t first = i;
                    const uint32_t run = index / CElementDetail::kChunk;
                    while (i + 1 < n && indexAt(i + 1) / CElementDetail::kChunk == run) ++i;
                    if (i != first) {
                        keep(screenAt(index));
                        index = indexAt(i);
                    }
                }
                keep(screenAt(index));
                if ((i & (kPollPoints - 1)) == kPollPoints - 1 && pass.stop->load(std::memory_order_relaxed)) return true;
            }
            return false;
        });
        if (stopped) {
            m_stopped = true;
            return false;
        }
        // Where points lie two pixels apart or more, as zoomed in, the simplification would
        // drop hardly any and costs more than drawing them.
        if (Dense(std::span<const SScreenPoint>(m_points.data(), kept)))
            kept = m_simplifier.Simplify(std::span<SScreenPoint>(m_points.data(), kept));
        // A dashed line's runs beyond the picture are joined only now, so that the screen
        // simplification picked the points it picks from the whole line: where the canvas
        // steps the pattern only inside the picture, no dash moves.
        if (dashed && canvas.DashesSkipOutside())
            kept = JoinRunsBesidePicture(std::span<SScreenPoint>(m_points.data(), kept), canvas.Width(), canvas.Height(),
                                         ICanvas::kDashMargin);
        const std::span<const SScreenPoint> pts(m_points.data(), kept);

        if (polygon) {
            const SBrushStyle& fill = pass.transparent ? (e.hole ? fs::kWhiteCrossHatch : transparentBrush)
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

    for (const CRgnOrigin& o : rgn.Origins()) {
        if (o.removed || (!attached && !pass.LevelShown(o.level))) continue;
        const int x = view.ToScreenX(o.point.x);
        const int y = view.ToScreenY(o.point.y);
        const uint16_t icon = attached ? fs::kWaypointIcon : type.icon;
        canvas.DrawIcon(x, y, icon);
        if (pass.keepIcons) {
            const SScreenRect box = canvas.IconBox(x, y, icon);
            icons.push_back({box.left + kIconMargin, box.top + kIconMargin, box.right - kIconMargin, box.bottom - kIconMargin});
        }
        drawn = true;
    }
    return drawn;
}
