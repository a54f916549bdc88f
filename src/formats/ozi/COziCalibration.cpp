#include "formats/ozi/COziCalibration.h"

#include "geo/DatumConversion.h"
#include "io/CErrorLog.h"

void COziCalibration::SetPixel(int number, int x, int y) {
    if (!IsValidNumber(number)) return;
    m_pixels[number - 1] = {static_cast<float>(x), static_cast<float>(y)};
    m_pixelMask |= static_cast<uint8_t>(1u << (number - 1));
}

void COziCalibration::SetPosition(int number, float lon, float lat) {
    if (IsValidNumber(number)) m_positions[number - 1] = {lon, lat};
}

std::optional<SImagePlacement> COziCalibration::Fit() {
    if (m_pixelMask != (1u << kPointCount) - 1) {
        ErrorLog().Warning("Not enough points (4 expected in MMPXY and MMPLL).");
        return std::nullopt;
    }
    if (m_datum == EDatum::Unsupported) {
        ErrorLog().Warning("Some unsupported datum is used. No datum conversion performed.");
    } else if (m_datum == EDatum::Pulkovo1942) {
        ErrorLog().Message("Performing datum conversion to WGS84...");
        for (point_t& p : m_positions) ConvertDatum(m_datum, p, 0);
    }

    ErrorLog().Message("Performing projection calculations...");
    SImagePlacement placement;
    for (const point_t& p : m_positions) placement.rect.Extend(p);

    if (m_projection != EProjection::LatitudeLongitude && m_projection != EProjection::TransverseMercator) {
        ErrorLog().Warning("The projection type is not supported.");
        return std::nullopt;
    }

    const std::array<point_t, 3> first3{m_positions[0], m_positions[1], m_positions[2]};
    const auto y = SolveAffine3(first3, {static_cast<float>(m_pixels[0].y), static_cast<float>(m_pixels[1].y), static_cast<float>(m_pixels[2].y)});
    std::optional<SBilinearFit> x;
    if (m_projection == EProjection::LatitudeLongitude) {
        if (const auto affine = SolveAffine3(first3, {static_cast<float>(m_pixels[0].x), static_cast<float>(m_pixels[1].x), static_cast<float>(m_pixels[2].x)}))
            x = SBilinearFit{affine->a, affine->b, 0, affine->c};
    } else {
        x = SolveBilinear4(m_positions, {static_cast<float>(m_pixels[0].x), static_cast<float>(m_pixels[1].x), static_cast<float>(m_pixels[2].x), static_cast<float>(m_pixels[3].x)});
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
        const point_t& p = m_positions[i];
        const double dx = m_pixels[i].x - fit.X(p.x, p.y);
        const double dy = m_pixels[i].y - fit.Y(p.x, p.y);
        if (dx * dx + dy * dy >= 1.0)
            ErrorLog().Warning("Distorsion in (%d) image corner is %.1f, %.1f (in pixels).", i + 1, dx, dy);
    }
}
