#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The part of a source file that the "Source text" view shows for a warning: up to
// 32 KiB before and after the offset, the line that holds the offset to be selected and
// shown as the sixth visible line.
class CSourceTextWindow {
public:
    static constexpr uint32_t kHalfWindow = 32768;
    static constexpr size_t kLinesAbove = 5;

    static CSourceTextWindow Read(const std::string& path, uint32_t offset);
    // The window over bytes already read, with the offset counted from their start.
    static CSourceTextWindow FromBytes(std::string bytes, size_t offsetInWindow);

    // "Can't open the file." or "Can't read the file." instead of text; empty when read.
    const std::string& Message() const { return m_message; }
    const std::string& Bytes() const { return m_bytes; }
    // File offset of the window's first byte.
    uint32_t Start() const { return m_start; }
    // 0-based line of the window that holds the offset, and the line to show at the top.
    size_t SelectedLine() const { return m_selectedLine; }
    size_t TopLine() const { return m_selectedLine > kLinesAbove ? m_selectedLine - kLinesAbove : 0; }

private:
    std::string m_message;
    std::string m_bytes;
    uint32_t m_start = 0;
    size_t m_selectedLine = 0;
};
