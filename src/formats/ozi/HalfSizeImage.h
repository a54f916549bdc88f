#pragma once

struct CImageBuffer;

// The copy of a picture at width / 2 by height / 2 (integer division) drawn when the
// image is shown small: each pixel is the average of the source pixels it covers, so
// that thin lines fade instead of vanishing. The source is at least 2 by 2.
CImageBuffer HalfSizeImage(const CImageBuffer& source);
