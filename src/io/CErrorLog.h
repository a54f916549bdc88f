#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The program's one report channel for loads and saves. Lines are joined by CR LF.
// Warnings are limited to 10 per format string and 199 in all (then one error line).
class CErrorLog {
public:
    static constexpr size_t kMaxLineLength = 255;
    static constexpr unsigned kMaxRepeats = 10;
    static constexpr unsigned kMaxWarnings = 200;

    void Warning(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void WarningAt(uint32_t offset, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void Message(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ClearLog();

    unsigned GetWarningCount() const { return m_warnings; }
    bool IsLogEmpty() const { return m_text.empty(); }
    const std::string& Text() const { return m_text; }

    // The file being read while lines are added, so that a warning's offset can be
    // opened in the file it came from (attachments are read inside their map's load).
    void PushSourceFile(std::string path);
    void PopSourceFile();
    // Source file of the 0-based line number of the text; empty when none was being read.
    std::string SourceFileOfLine(size_t lineIndex) const;

private:
    void AddWarning(const char* format, bool hasOffset, uint32_t offset, va_list args);
    void Append(std::string_view line);

    std::string m_text;
    size_t m_lineCount = 0;
    unsigned m_warnings = 0;
    std::unordered_map<std::string, unsigned> m_repeats;
    std::vector<std::string> m_sourceStack;
    // (first line index, source path) runs: the source in force from that line on.
    std::vector<std::pair<size_t, std::string>> m_lineSources;
};

// The program-wide log.
CErrorLog& ErrorLog();

// Keeps a file as the log's current source for the lifetime of the object.
class CErrorLogSource {
public:
    explicit CErrorLogSource(std::string path) { ErrorLog().PushSourceFile(std::move(path)); }
    ~CErrorLogSource() { ErrorLog().PopSourceFile(); }
    CErrorLogSource(const CErrorLogSource&) = delete;
    CErrorLogSource& operator=(const CErrorLogSource&) = delete;
};
