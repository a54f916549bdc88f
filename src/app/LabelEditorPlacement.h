#pragma once

#include <cstddef>

// Where the in-place label editor goes, in view pixels.
struct SLabelEditorRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const SLabelEditorRect&, const SLabelEditorRect&) = default;
};

// At the label anchor's screen position: 5 pixels per character + 20, at most 200 wide,
// 14 high, moved left and up so that it ends inside the view, but never past its
// left or top edge.
SLabelEditorRect PlaceLabelEditor(int anchorX, int anchorY, size_t characters, int viewWidth, int viewHeight);
