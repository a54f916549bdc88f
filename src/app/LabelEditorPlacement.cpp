#include "app/LabelEditorPlacement.h"

#include <algorithm>

namespace {

// Clear of the pointer, so that the object stays visible next to the editor.
constexpr int kGap = 8;

}  // namespace

int LabelEditorWidth(int textWidth, int minimumWidth, int viewWidth) {
    const int wanted = std::max(textWidth, minimumWidth);
    return viewWidth >= minimumWidth ? std::min(wanted, viewWidth) : minimumWidth;
}

SLabelEditorRect PlaceLabelEditor(int x, int y, int width, int height, int viewWidth, int viewHeight) {
    SLabelEditorRect r;
    r.width = width;
    r.height = height;
    r.left = std::max(0, std::min(x + kGap, viewWidth - width));
    r.top = std::max(0, std::min(y - height / 2, viewHeight - height));
    return r;
}
