#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ICanvas.h"

// Where labels and icons already lie in one render pass, so that a label that would
// cover one is moved or left out. Boxes are kept in a grid of cells over the window, so
// that a test looks only at the boxes near it.
class CLabelLayout {
public:
    // An empty layout for a window of the size.
    void Reset(int width, int height);

    // True when the box meets no label taken so far, nor an icon unless icons are passed over.
    bool IsFree(const SScreenRect& box, bool overIcons = false) const;
    // An icon's box, which labels keep clear of.
    void TakeIcon(const SScreenRect& box) { Take(box, true); }

    // A label of the same text drawn near the point: the town's name on its area and on
    // its city point is drawn once.
    bool HasTextNear(std::string_view text, SScreenPoint at, int distance) const;
    // A drawn label: its box, its text and the point it names.
    void TakeLabel(const SScreenRect& box, std::string_view text, SScreenPoint at);

    // The labels drawn, in order.
    const std::vector<SScreenRect>& Labels() const { return m_labels; }
    // The text of label i, as drawn (UTF-8).
    std::string_view LabelText(std::size_t i) const {
        return std::string_view(m_textBuffer).substr(m_texts[i].offset, m_texts[i].length);
    }

private:
    static constexpr int kCell = 64;
    struct SBox {
        SScreenRect box;
        bool icon;
    };
    void Take(const SScreenRect& box, bool icon);
    // The cells a box covers, clamped to the grid.
    void Cells(const SScreenRect& box, int& x0, int& y0, int& x1, int& y1) const;

    // Texts live in one buffer that keeps its capacity, so that a pass allocates nothing.
    struct SText {
        uint32_t offset;
        uint32_t length;
        SScreenPoint at;
    };
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::vector<SBox>> m_cells;
    std::vector<SScreenRect> m_labels;
    std::vector<SText> m_texts;
    std::string m_textBuffer;
};
