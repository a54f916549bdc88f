#pragma once

#include <span>

class QTreeWidget;

// Gives the list's columns their widths in pixels, widened where the list's font needs
// more room for a column's title or widest cell than the width allows, so that no code
// or number is cut.
void SetColumnWidths(QTreeWidget& list, std::span<const int> widths);
