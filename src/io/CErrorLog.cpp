#include "io/CErrorLog.h"

#include <cstdarg>

#include "io/Printf.h"

CErrorLog& ErrorLog() {
    static CErrorLog log;
    return log;
}

void CErrorLog::Append(std::string_view line) {
    // An empty line leaves an empty text empty: it is no line of its own, and counting it
    // would put every later line's source one line off.
    if (m_text.empty() && line.empty()) return;
    const std::string current = m_sourceStack.empty() ? std::string() : m_sourceStack.back();
    if (m_lineSources.empty() ? !current.empty() : m_lineSources.back().second != current)
        m_lineSources.emplace_back(m_lineCount, current);
    if (!m_text.empty()) m_text += "\r\n";
    m_text += line;
    ++m_lineCount;
}

void CErrorLog::AddWarning(const char* format, bool hasOffset, uint32_t offset, va_list args) {
    unsigned& repeats = m_repeats[format];
    if (++repeats > kMaxRepeats) return;
    ++m_warnings;
    if (m_warnings == kMaxWarnings) Append("ERROR: Too much warnings.");
    if (m_warnings >= kMaxWarnings) return;
    std::string line = hasOffset ? StrPrintf("WARNING (offset %u): ", offset) : std::string("WARNING: ");
    line += StrPrintfV(format, args);
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    Append(line);
}

void CErrorLog::Warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AddWarning(format, false, 0, args);
    va_end(args);
}

void CErrorLog::WarningAt(uint32_t offset, const char* format, ...) {
    va_list args;
    va_start(args, format);
    AddWarning(format, true, offset, args);
    va_end(args);
}

void CErrorLog::Message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = StrPrintfV(format, args);
    va_end(args);
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    Append(line);
}

void CErrorLog::ClearLog() {
    m_text.clear();
    m_lineCount = 0;
    m_warnings = 0;
    m_repeats.clear();
    m_lineSources.clear();
}

void CErrorLog::PushSourceFile(std::string path) { m_sourceStack.push_back(std::move(path)); }

void CErrorLog::PopSourceFile() {
    if (!m_sourceStack.empty()) m_sourceStack.pop_back();
}

std::string CErrorLog::SourceFileOfLine(size_t lineIndex) const {
    std::string source;
    for (const auto& [first, path] : m_lineSources) {
        if (first > lineIndex) break;
        source = path;
    }
    return source;
}
