#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "formats/ozi/OziProjection.h"
#include "formats/ozi/SPixelFit.h"
#include "geo/EDatum.h"
#include "geo/EProjection.h"
#include "model/Geometry.h"

// The four calibration points of an OziExplorer map and their fit: each point has a
// pixel position (MMPXY) and a geographic one (MMPLL).
class COziCalibration {
public:
    static constexpr int kPointCount = 4;

    void SetDatum(EDatum datum) { m_datum = datum; }
    void SetProjection(EProjection projection) { m_projection.projection = projection; }
    void SetProjection(const SOziProjection& projection) { m_projection = projection; }
    SOziProjection& Projection() { return m_projection; }
    // number is 1-based; others are ignored.
    void SetPixel(int number, int x, int y);
    void SetPosition(int number, double lon, double lat);

    // Converts the points to WGS 84 and fits pixel positions to them, logging why it
    // cannot and how far the points lie off the fit. None when the image cannot be placed.
    std::optional<SImagePlacement> Fit();

private:
    bool IsValidNumber(int number) const { return number >= 1 && number <= kPointCount; }
    void ReportDistortion(const SPixelFit& fit) const;
    // Through PROJ; none, with the reason logged, when PROJ cannot place it.
    std::optional<SImagePlacement> FitProjected(const std::string& target, SImagePlacement placement) const;
    void ExtendByOutline(const SProjectedFit& fit, rect_t& rect) const;

    EDatum m_datum = EDatum::Unsupported;
    SOziProjection m_projection;
    std::array<SFitPoint, kPointCount> m_pixels{};
    std::array<SFitPoint, kPointCount> m_positions{};
    uint8_t m_pixelMask = 0;     // bit i - 1 for point i
    uint8_t m_positionMask = 0;  // the same for MMPLL
};
