#pragma once

#include "platform/ICanvas.h"

// One picture cut into horizontal bands that can be drawn at the same time, each by a
// thread of its own. A band's canvas takes the coordinates of the whole picture and
// changes only the pixels of its rows.
class ICanvasBands {
public:
    virtual ~ICanvasBands() = default;

    virtual int Count() const = 0;
    // The rows of band i: top included, bottom not; left and right span the picture.
    virtual SScreenRect Rect(int band) const = 0;
    virtual ICanvas& Band(int band) = 0;
};
