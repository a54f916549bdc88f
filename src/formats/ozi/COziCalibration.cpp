#include "formats/ozi/COziCalibration.h"

#include <algorithm>
#include <cmath>

#include <vector>

#include "geo/DatumConversion.h"
#include "geo/PossiblePosition.h"
#include "io/CErrorLog.h"

void COziCalibration::SetPixel(int number, int x, int y) {
    if (!IsValidNumber(number)) return;
    m_pixels[number - 1] = {static_cast<double>(x), static_cast<double>(y)};
    m_pixelMask |= static_cast<uint8_t>(1u << (number - 1));
}

void COziCalibration::SetPosition(int number, double lon, double lat) {
    if (!IsValidNumber(number)) return;
    m_positions[number - 1] = {lon, lat};
    m_positionMask |= static_cast<uint8_t>(1u << (number - 1));
}

std::optional<SImagePlacement> COziCalibration::Fit() {
    // A point without its MMPLL line would be placed at 0°, 0°.
    constexpr unsigned kAll = (1u << kPointCount) - 1;
    if (m_pixelMask != kAll || m_positionMask != kAll) {
        ErrorLog().Warning("Not enough points (4 expected in MMPXY and MMPLL).");
        return std::nullopt;
    }
    if (m_datum == EDatum::Unsupported) {
        ErrorLog().Warning("Some unsupported datum is used. No datum conversion performed.");
    } else if (m_datum == EDatum::Pulkovo1942) {
        ErrorLog().Message("Performing datum conversion to WGS84...");
        for (SFitPoint& p : m_positions) ConvertDatum(m_datum, p, 0);
    }

    // A sheet across the antimeridian lists longitudes on both sides of it: east of
    // 180° they continue past 180, so that the sheet spans its own width and is not
    // spread mirrored around the globe.
    double west = m_positions[0].x;
    double east = west;
    for (const SFitPoint& p : m_positions) {
        west = std::min(west, p.x);
        east = std::max(east, p.x);
    }
    if (east - west > 180)
        for (SFitPoint& p : m_positions)
            if (p.x < 0) p.x += 360;

    ErrorLog().Message("Performing projection calculations...");
    SImagePlacement placement;
    for (const SFitPoint& p : m_positions) placement.rect.Extend(point_t{p.x, p.y});

    if (const auto target = ProjTarget(m_projection, m_datum, m_positions)) return FitProjected(*target, placement);
    // Without the parameters PROJ needs, a Transverse Mercator sheet keeps the four-point fit.
    const EProjection projection = m_projection.projection;
    if (projection != EProjection::LatitudeLongitude && projection != EProjection::TransverseMercator) {
        ErrorLog().Warning("The projection type is not supported.");
        return std::nullopt;
    }

    const std::array<SFitPoint, 3> first3{m_positions[0], m_positions[1], m_positions[2]};
    const auto y = SolveAffine3(first3, {m_pixels[0].y, m_pixels[1].y, m_pixels[2].y});
    std::optional<SBilinearFit> x;
    if (projection == EProjection::LatitudeLongitude) {
        if (const auto affine = SolveAffine3(first3, {m_pixels[0].x, m_pixels[1].x, m_pixels[2].x}))
            x = SBilinearFit{affine->a, affine->b, 0, affine->c};
    } else {
        x = SolveBilinear4(m_positions, {m_pixels[0].x, m_pixels[1].x, m_pixels[2].x, m_pixels[3].x});
    }
    if (!x || !y) {
        ErrorLog().Warning("Some points belong to a line.");
        return std::nullopt;
    }
    placement.fit = {*x, *y};
    ReportDistortion(placement.fit);
    return placement;
}

void COziCalibration::ReportDistortion(const SPixelFit& fit) const {
    for (int i = 0; i < kPointCount; ++i) {
        const SFitPoint& p = m_positions[i];
        const double dx = m_pixels[i].x - fit.X(p.x, p.y);
        const double dy = m_pixels[i].y - fit.Y(p.x, p.y);
        if (dx * dx + dy * dy >= 1.0)
            ErrorLog().Warning("Distorsion in (%d) image corner is %.1f, %.1f (in pixels).", i + 1, dx, dy);
    }
}

std::optional<SImagePlacement> COziCalibration::FitProjected(const std::string& target, SImagePlacement placement) const {
    std::string error;
    std::shared_ptr<const CProjection> projection = CProjection::Create(target, error);
    if (!projection) {
        ErrorLog().Warning("The projection type is not supported.");
        ErrorLog().Message("PROJ: %s (%s)", error.c_str(), target.c_str());
        return std::nullopt;
    }
    std::array<double, kPointCount> east{};
    std::array<double, kPointCount> north{};
    for (int i = 0; i < kPointCount; ++i) {
        east[i] = m_positions[i].x;
        north[i] = m_positions[i].y;
    }
    projection->Forward(east.data(), north.data(), kPointCount);
    std::array<SFitPoint, kPointCount> grid{};
    std::array<double, kPointCount> px{};
    std::array<double, kPointCount> py{};
    for (int i = 0; i < kPointCount; ++i) {
        if (east[i] == HUGE_VAL) {
            ErrorLog().Warning("The projection type is not supported.");
            return std::nullopt;
        }
        grid[i] = {east[i], north[i]};
        px[i] = m_pixels[i].x;
        py[i] = m_pixels[i].y;
    }
    // Least squares over the four points, as GDAL places such a sheet: in a real
    // projection the image is an affine picture of the grid.
    const auto x = FitAffine(grid.data(), px.data(), kPointCount);
    const auto y = FitAffine(grid.data(), py.data(), kPointCount);
    if (!x || !y) {
        ErrorLog().Warning("Some points belong to a line.");
        return std::nullopt;
    }
    auto projected = std::make_shared<SProjectedFit>();
    projected->projection = std::move(projection);
    projected->x = *x;
    projected->y = *y;
    for (int i = 0; i < kPointCount; ++i) {
        const double dx = px[i] - (x->a * grid[i].x + x->b * grid[i].y + x->c);
        const double dy = py[i] - (y->a * grid[i].x + y->b * grid[i].y + y->c);
        if (dx * dx + dy * dy >= 1.0)
            ErrorLog().Warning("Distorsion in (%d) image corner is %.1f, %.1f (in pixels).", i + 1, dx, dy);
    }
    ExtendByOutline(*projected, placement.rect);
    placement.projected = std::move(projected);
    return placement;
}

// In longitude and latitude a projected sheet's edges are curves that bulge beyond its
// corners: the rectangle takes in points along the whole outline of the calibrated area.
void COziCalibration::ExtendByOutline(const SProjectedFit& fit, rect_t& rect) const {
    const double det = fit.x.a * fit.y.b - fit.x.b * fit.y.a;
    if (det == 0) return;
    constexpr int kSteps = 32;
    std::vector<double> east;
    std::vector<double> north;
    for (int side = 0; side < kPointCount; ++side) {
        const SFitPoint& from = m_pixels[side];
        const SFitPoint& to = m_pixels[(side + 1) % kPointCount];
        for (int k = 0; k < kSteps; ++k) {
            const double t = static_cast<double>(k) / kSteps;
            // The pixel back to the grid, through the inverse of the affine fit.
            const double px = from.x + (to.x - from.x) * t - fit.x.c;
            const double py = from.y + (to.y - from.y) * t - fit.y.c;
            east.push_back((px * fit.y.b - py * fit.x.b) / det);
            north.push_back((py * fit.x.a - px * fit.y.a) / det);
        }
    }
    if (!fit.projection->Inverse(east.data(), north.data(), east.size())) return;
    const bool unwrapped = rect.x1 > 180;
    for (size_t i = 0; i < east.size(); ++i) {
        if (!IsPossiblePosition(east[i], north[i])) continue;
        // Across the antimeridian the sheet continues past 180 degrees, as its corners do.
        const double lon = unwrapped && east[i] < 0 ? east[i] + 360 : east[i];
        rect.Extend(point_t{lon, north[i]});
    }
}
