#pragma once

#include <cstring>

// Finds the line breaks of a text as NextLine does (the first CR or LF ends a line),
// with memchr instead of a byte loop. It remembers the next LF, so a text that has
// none (CR line ends) is not searched to its end again for every line.
class CLineBreakFinder {
public:
    explicit CLineBreakFinder(const char* end) : m_end(end) {}

    // The first CR or LF at or after pos, or the end.
    const char* Find(const char* pos) {
        if (m_nextLf == nullptr || m_nextLf < pos) {
            const void* lf = std::memchr(pos, '\n', static_cast<size_t>(m_end - pos));
            m_nextLf = lf != nullptr ? static_cast<const char*>(lf) : m_end;
        }
        const void* cr = std::memchr(pos, '\r', static_cast<size_t>(m_nextLf - pos));
        return cr != nullptr ? static_cast<const char*>(cr) : m_nextLf;
    }

private:
    const char* const m_end;
    const char* m_nextLf = nullptr;
};
