#include "formats/ozi/CImageResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "formats/ozi/ParallelRows.h"
#include "model/CRasterImage.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

namespace {

// A span that is not positive counts as none.
double Span(double low, double high) { return std::max(high - low, 0.0); }

}  // namespace

CImageResampler::CImageResampler(const SPixelFit& fit, const rect_t& rect, int width, int height,
                                 const SProjectedFit* projected)
    : m_fit(fit), m_projected(projected), m_width(width), m_height(height), m_west(rect.x0), m_south(rect.y0), m_east(rect.x1),
      m_north(rect.y1) {
    // Widened so that the last column and row land on the east and north edges.
    m_east += Span(m_west, m_east) / (width - 1);
    m_north += Span(m_south, m_north) / (height - 1);
}

bool CImageResampler::Resample(const SImageRows& source, CImageBuffer& target) const {
    const auto rows = [&](int first, int end) {
        // PROJ's objects serve one thread at a time: each block projects with its own.
        std::unique_ptr<CProjection> projection;
        if (m_projected) {
            projection = m_projected->projection->Clone();
            if (!projection) return false;
        }
        for (int r = first; r < end; ++r) {
            if (IsStopRequested()) return false;
            ResampleRow(r, source, target, projection.get());
        }
        return true;
    };
    // The values that a single pass would report before each of its rows, in order:
    // those of the rows up to the first one not yet done.
    int progress = -1;
    int reportedRow = -1;
    const auto report = [&](int done) {
        for (; reportedRow < std::min(done, m_height - 1); ++reportedRow) {
            const int percent = static_cast<int>(20.5 + static_cast<double>(reportedRow + 1) * 80 / m_height);
            if (percent != progress) SetProgress(progress = percent);
        }
    };
    report(0);
    // Rows are independent, so the threads' blocks give the same picture as one pass.
    return ForEachRowBlock(m_height, kBlockRows, rows, report) && !IsStopRequested();
}

void CImageResampler::ResampleRow(int r, const SImageRows& source, CImageBuffer& target,
                                  const CProjection* projection) const {
    const double lonStep = Span(m_west, m_east) / m_width;
    const double lat = m_south + r * (Span(m_south, m_north) / m_height);
    const double maxX = m_width;
    const double maxY = m_height;
    std::vector<double> xs;
    std::vector<double> ys;
    if (projection != nullptr) {
        xs.resize(static_cast<size_t>(m_width));
        ys.assign(static_cast<size_t>(m_width), lat);
        for (int c = 0; c < m_width; ++c) xs[static_cast<size_t>(c)] = m_west + c * lonStep;
        projection->Forward(xs.data(), ys.data(), xs.size());
    }
    // Row 0 is the southern edge; the buffer's rows run from the top.
    uint8_t* out = target.Row(m_height - 1 - r);
    for (int c = 0; c < m_width; ++c, out += 3) {
        double x = 0;
        double y = 0;
        if (projection != nullptr) {
            const double e = xs[static_cast<size_t>(c)];
            const double n = ys[static_cast<size_t>(c)];
            if (e == HUGE_VAL) continue;
            x = m_projected->x.a * e + m_projected->x.b * n + m_projected->x.c + 0.5;
            y = m_projected->y.a * e + m_projected->y.b * n + m_projected->y.c + 0.5;
        } else {
            const double lon = m_west + c * lonStep;
            x = m_fit.X(lon, lat) + 0.5;
            y = m_fit.Y(lon, lat) + 0.5;
        }
        // Truncating the non-negative values rounds them; compared as doubles so that
        // far-off positions cannot overflow an int.
        if (!(x >= 0 && y >= 0 && x < maxX && y < maxY)) continue;
        std::memcpy(out, source.Row(static_cast<int>(y)) + 3 * static_cast<int>(x), 3);
    }
}

rect_t CImageResampler::PlacedRect() const {
    // In this order, each step using the value the one before it left.
    const double west = m_west - Span(m_west, m_east) * 0.5 / (m_width - 1);
    const double east = m_east - Span(west, m_east) * 0.5 / (m_width - 1);
    const double south = m_south - Span(m_south, m_north) * 0.5 / (m_height - 1);
    const double north = m_north - Span(south, m_north) * 0.5 / (m_height - 1);
    return {west, south, east, north};
}
