#pragma once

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

// A calibration's result: the fit and the bounding rectangle of its points.
struct SImagePlacement {
    SPixelFit fit;
    rect_t rect;
};
