#pragma once

#include <memory>

#include "geo/CProjection.h"
#include "geo/PointFit.h"
#include "model/Geometry.h"

// Where a geographic position lies in a calibrated image, in pixels from its top-left
// corner: x = a*lon + b*lat + c*lon*lat + d, y = a*lon + b*lat + c. A plain affine x
// has no lon*lat term.
struct SPixelFit {
    SBilinearFit x;
    SAffineFit y;

    double X(double lon, double lat) const { return x.a * lon + x.b * lat + x.c * lon * lat + x.d; }
    double Y(double lon, double lat) const { return y.a * lon + y.b * lat + y.c; }
};

// A projected calibration: the position is projected first, then the pixel is an affine
// function of easting and northing.
struct SProjectedFit {
    std::shared_ptr<const CProjection> projection;
    SAffineFit x;
    SAffineFit y;
};

// A calibration's result: the fit and the bounding rectangle of its points.
struct SImagePlacement {
    SPixelFit fit;
    std::shared_ptr<const SProjectedFit> projected;  // set for projected calibrations
    rect_t rect;
};
