#pragma once

// Where the in-place label editor goes, in view pixels.
struct SLabelEditorRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const SLabelEditorRect&, const SLabelEditorRect&) = default;
};

// The editor's width: room for the label's text, at least the minimum (twenty characters
// of the editor's font), and no wider than the view unless the view is narrower than the
// minimum.
int LabelEditorWidth(int textWidth, int minimumWidth, int viewWidth);

// Beside the point (x, y) the user pointed the object out at: its left edge a few pixels
// to the right, centred on it vertically; moved left and up so that it ends inside the
// view, but never past its left or top edge.
SLabelEditorRect PlaceLabelEditor(int x, int y, int width, int height, int viewWidth, int viewHeight);
