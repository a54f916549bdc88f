#include "view/CLabelLayout.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool Meet(const SScreenRect& a, const SScreenRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

void CLabelLayout::Reset(int width, int height) {
    m_columns = std::max(1, (width + kCell - 1) / kCell);
    m_rows = std::max(1, (height + kCell - 1) / kCell);
    // The cells keep their capacity from pass to pass.
    m_cells.resize(static_cast<std::size_t>(m_columns) * m_rows);
    for (auto& cell : m_cells) cell.clear();
    m_labels.clear();
    m_texts.clear();
    m_textBuffer.clear();
}

void CLabelLayout::Cells(const SScreenRect& box, int& x0, int& y0, int& x1, int& y1) const {
    const auto cell = [](int v) { return v >= 0 ? v / kCell : -1; };
    x0 = std::clamp(cell(box.left), 0, m_columns - 1);
    y0 = std::clamp(cell(box.top), 0, m_rows - 1);
    x1 = std::clamp(cell(box.right - 1), 0, m_columns - 1);
    y1 = std::clamp(cell(box.bottom - 1), 0, m_rows - 1);
}

bool CLabelLayout::IsFree(const SScreenRect& box, bool overIcons) const {
    if (m_cells.empty()) return true;
    int x0, y0, x1, y1;
    Cells(box, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (const SBox& taken : m_cells[static_cast<std::size_t>(y) * m_columns + x])
                if (!(overIcons && taken.icon) && Meet(box, taken.box)) return false;
    return true;
}

void CLabelLayout::Take(const SScreenRect& box, bool icon) {
    if (m_cells.empty() || box.Width() <= 0 || box.Height() <= 0) return;
    int x0, y0, x1, y1;
    Cells(box, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) m_cells[static_cast<std::size_t>(y) * m_columns + x].push_back({box, icon});
}

bool CLabelLayout::HasTextNear(std::string_view text, SScreenPoint at, int distance) const {
    for (const SText& t : m_texts)
        if (std::abs(t.at.x - at.x) <= distance && std::abs(t.at.y - at.y) <= distance &&
            std::string_view(m_textBuffer).substr(t.offset, t.length) == text)
            return true;
    return false;
}

void CLabelLayout::TakeLabel(const SScreenRect& box, std::string_view text, SScreenPoint at) {
    Take(box, false);
    m_labels.push_back(box);
    m_texts.push_back({static_cast<uint32_t>(m_textBuffer.size()), static_cast<uint32_t>(text.size()), at});
    m_textBuffer.append(text);
}
