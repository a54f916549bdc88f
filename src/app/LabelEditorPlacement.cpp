#include "app/LabelEditorPlacement.h"

#include <algorithm>

SLabelEditorRect PlaceLabelEditor(int anchorX, int anchorY, size_t characters, int viewWidth, int viewHeight) {
    constexpr int kPixelsPerCharacter = 5;
    constexpr int kPadding = 20;
    constexpr int kMaxWidth = 200;
    constexpr int kHeight = 14;
    SLabelEditorRect r;
    // Compared before multiplying, so that a huge label cannot overflow.
    r.width = characters >= kMaxWidth / kPixelsPerCharacter
                  ? kMaxWidth
                  : std::min(kMaxWidth, static_cast<int>(characters) * kPixelsPerCharacter + kPadding);
    r.height = kHeight;
    r.left = std::max(0, std::min(anchorX, viewWidth - r.width));
    r.top = std::max(0, std::min(anchorY, viewHeight - r.height));
    return r;
}
