#include "app/CSourceTextWindow.h"

#include <algorithm>
#include <vector>

#include "app/CReadOnlyFile.h"
#include "app/TextLines.h"

CSourceTextWindow CSourceTextWindow::Read(const std::string& path, uint32_t offset) {
    CSourceTextWindow window;
    const CReadOnlyFile file(path);
    if (!file.IsOpen()) {
        window.m_message = "Can't open the file.";
        return window;
    }
    const uint32_t start = offset > kHalfWindow ? offset - kHalfWindow : 0;
    const uint64_t size = file.Size().value_or(0);
    const uint64_t end = std::min<uint64_t>(uint64_t{offset} + kHalfWindow, size);
    // An offset past the end of the file (it changed since it was read) leaves nothing
    // to show around it.
    std::string bytes;
    if (end < start || !file.Read(start, end - start, bytes)) {
        window.m_message = "Can't read the file.";
        return window;
    }
    window = FromBytes(std::move(bytes), offset - start);
    window.m_start = start;
    return window;
}

CSourceTextWindow CSourceTextWindow::FromBytes(std::string bytes, size_t offsetInWindow) {
    CSourceTextWindow window;
    window.m_bytes = std::move(bytes);
    const std::vector<STextLine> lines = SplitTextLines(window.m_bytes);
    // The last line that starts at or before the offset holds it, its line end included.
    size_t line = 0;
    while (line + 1 < lines.size() && lines[line + 1].start <= offsetInWindow) ++line;
    window.m_selectedLine = line;
    return window;
}
