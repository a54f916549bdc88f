#include "view/Overlays.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "io/Printf.h"
#include "model/MapLock.h"
#include "platform/JobFlags.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"
#include "view/ScaleFormat.h"

namespace fs = fixed_styles;

namespace {

// Coarse to fine: degrees, then 20, 10, 5, 2 and 1 minutes.
constexpr std::array<double, 15> kGridSteps{180, 90, 60, 45, 20, 10, 5, 2, 1, 0.5, 1.0 / 3, 1.0 / 6, 1.0 / 12, 1.0 / 30, 1.0 / 60};

bool OverlaysOff(const CMapView& view) {
    if (BusyFlag().load()) return true;
    CMapLockGuard lock(MapLock());
    return view.MapRect().IsEmpty();
}

}  // namespace

void DrawHaloText(ICanvas& canvas, int x, int y, std::string_view text, const STextStyle& style) {
    STextStyle halo = style;
    halo.color = fs::kWhite;
    canvas.DrawText(x - 1, y - 1, text, halo);
    canvas.DrawText(x + 1, y - 1, text, halo);
    canvas.DrawText(x - 1, y + 1, text, halo);
    canvas.DrawText(x + 1, y + 1, text, halo);
    canvas.DrawText(x, y, text, style);
}

double GridStep(double degrees) {
    double step = kGridSteps.front();
    for (const double s : kGridSteps)
        if (s >= degrees) step = s;
    return degrees > kGridSteps.front() ? kGridSteps.front() : step;
}

std::string GridLabel(double coordinate, double step) {
    const double v = std::fabs(coordinate);
    const int d = static_cast<int>(std::floor(v + 1.0 / 120));
    if (step < 1) {
        const int minutes = static_cast<int>(std::floor((v - d) * 60 + 0.5));
        return StrPrintf("%d\u00b0 %02d'", d, minutes);
    }
    return StrPrintf("%d\u00b0", d);
}

void DrawGrid(ICanvas& canvas, const CMapView& view, const SScreenRect& client) {
    if (OverlaysOff(view)) return;
    const rect_t vis = view.GetVisibleRect();
    const int width = view.ClientWidth();
    const int height = view.ClientHeight();
    STextStyle text;
    text.color = fs::kGrey;
    text.align = ETextAlign::LeftTop;

    // Meridians, at least 100 pixels (or half the window) apart.
    {
        const double step = GridStep(std::min(width / 2, 100) / static_cast<double>(view.PixelsPerDegreeX()));
        const double first = std::ceil(vis.x0 / step - 0.5);
        const double last = std::floor(vis.x1 / step + 0.5) * step + 0.000001;
        for (double k = first; k * step <= last; ++k) {
            const double x = k * step;
            const int sx = view.ToScreenX(static_cast<float>(x));
            if (sx < 0 || sx >= width) continue;
            const SScreenPoint line[2] = {{sx, client.top}, {sx, client.top + height}};
            canvas.DrawPolyline(line, fs::kGridPen);
            DrawHaloText(canvas, sx + 2, client.top + 2, GridLabel(x, step), text);
        }
    }
    // Parallels.
    {
        const double step = GridStep(std::min(height / 2, 100) / static_cast<double>(view.PixelsPerDegreeY()));
        const double first = std::ceil(vis.y0 / step - 0.5);
        const double last = std::floor(vis.y1 / step + 0.5) * step + 0.000001;
        for (double k = first; k * step <= last; ++k) {
            const double y = k * step;
            const int sy = view.ToScreenY(static_cast<float>(y));
            if (sy < 0 || sy >= height) continue;
            const SScreenPoint line[2] = {{client.left, sy}, {client.left + width, sy}};
            canvas.DrawPolyline(line, fs::kGridPen);
            DrawHaloText(canvas, client.left + 2, sy + 2, GridLabel(y, step), text);
        }
    }
}

void DrawRuler(ICanvas& canvas, const CMapView& view, int x, int y) {
    if (OverlaysOff(view)) return;
    std::string distance;
    const int length = FormatScaleDistance(view.Scale(), distance);
    for (const SPenStyle& pen : {fs::kWhitePen3, fs::kBlackPen}) {
        for (int i = 0; i < 4; ++i) {
            const int x0 = x + i * length;
            const int x1 = x + (i + 1) * length;
            const SScreenPoint tick[4] = {{x0, y - 5}, {x0, y}, {x1, y}, {x1, y - 5}};
            canvas.DrawPolyline(tick, pen);
        }
    }
    STextStyle text;
    text.color = fs::kBlack;
    text.align = ETextAlign::CentreBottom;
    DrawHaloText(canvas, x + length / 2, y + 2, distance, text);
}

void DrawPositionMark(ICanvas& canvas, const CMapView& view, const point_t& position) {
    constexpr int kRadius = 10;
    constexpr int kArm = 16;
    constexpr SPenStyle kEdge{EPenStyle::Solid, 4, fs::kWhite};
    constexpr SPenStyle kMark{EPenStyle::Solid, 2, {220, 0, 0}};
    const int x = view.ToScreenX(position.x);
    const int y = view.ToScreenY(position.y);
    const SScreenRect ring{x - kRadius, y - kRadius, x + kRadius + 1, y + kRadius + 1};
    const SScreenPoint across[] = {{x - kArm, y}, {x + kArm, y}};
    const SScreenPoint down[] = {{x, y - kArm}, {x, y + kArm}};
    for (const SPenStyle& pen : {kEdge, kMark}) {
        canvas.DrawEllipse(ring, pen);
        canvas.DrawPolyline(across, pen);
        canvas.DrawPolyline(down, pen);
    }
}
