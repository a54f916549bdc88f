#pragma once

#include <cstdint>

class CRgnList;
struct CRasterImage;
struct CRgn;

// One hit result: a region with the element or origin that was hit, or a raster image.
struct CHitItem {
    CRgnList* list = nullptr;  // the hit region's list; null when no region was hit
    CRgn* region = nullptr;
    int32_t element = -1;
    int32_t origin = -1;
    CRasterImage* image = nullptr;

    bool IsEmpty() const { return list == nullptr && image == nullptr; }
    bool HasRegion() const { return list != nullptr; }

    // Without images, two results match when both are empty or name the same part of the
    // same region; with an image on either side, only the image counts.
    friend bool operator==(const CHitItem& a, const CHitItem& b) {
        if (a.image == nullptr && b.image == nullptr) {
            if (a.list == nullptr && b.list == nullptr) return true;
            return a.list == b.list && a.region == b.region && a.element == b.element && a.origin == b.origin;
        }
        return a.image == b.image;
    }
};
