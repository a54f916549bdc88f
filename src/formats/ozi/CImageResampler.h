#pragma once

#include "formats/ozi/SPixelFit.h"
#include "model/Geometry.h"
#include "platform/IImageDecoder.h"

struct CImageBuffer;

// Resamples a calibrated image so that it lies north-up on the longitude/latitude grid:
// output row 0 is the northern edge, and each output pixel takes the source pixel that
// the fit puts at its position, or stays white when there is none.
class CImageResampler {
public:
    // rect bounds the calibration points; width and height (both above 1) are the
    // image's and the output's size.
    // A projected calibration passes projected, which then stands for fit.
    CImageResampler(const SPixelFit& fit, const rect_t& rect, int width, int height,
                    const SProjectedFit* projected = nullptr);

    // Fills target (white, of the source's size), reporting progress from 20 towards 100
    // and polling the stop request before each row. False when the job was stopped.
    bool Resample(const SImageRows& source, CImageBuffer& target) const;

    // The rectangle that the output covers: widened by one pixel to the east and north,
    // then shifted by half a pixel.
    rect_t PlacedRect() const;

private:
    static constexpr int kBlockRows = 64;

    // projection is the calling thread's own copy, when the calibration is projected.
    void ResampleRow(int r, const SImageRows& source, CImageBuffer& target, const CProjection* projection) const;

    const SPixelFit m_fit;
    const SProjectedFit* const m_projected;
    const int m_width;
    const int m_height;
    // The rectangle widened by one pixel step.
    double m_west;
    double m_south;
    double m_east;
    double m_north;
};
