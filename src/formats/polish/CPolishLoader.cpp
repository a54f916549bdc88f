#include "formats/polish/CPolishLoader.h"

#include <algorithm>
#include <string_view>

#include "formats/TextMatch.h"
#include "formats/polish/AttachmentPath.h"
#include "formats/polish/CLineBreakFinder.h"
#include "formats/TextMatch.h"
#include "formats/polish/PolishText.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

namespace {

constexpr uint32_t kDetectBytes = 65536;
constexpr unsigned kDetectLines = 1000;
constexpr int32_t kMaxLevels = 10;
constexpr uint32_t kMaxRgnLimit = 1024;

// Sections that are recognised but not read; their states follow in this order from 7.
constexpr std::string_view kUnsupportedSections[] = {
    "[PLT]", "[WPT]", "[SHP]", "[FILE]", "[DICTIONARY]", "[MAP]", "[Countries]", "[Regions]", "[Cities]",
};

// Each message is its own format string: the log limits repeats per format.
void WarnUnsupportedSection(uint32_t offset, size_t index) {
    CErrorLog& log = ErrorLog();
    switch (index) {
        case 0: log.WarningAt(offset, "[PLT] section is not supported. It will be ignored."); break;
        case 1: log.WarningAt(offset, "[WPT] section is not supported. It will be ignored."); break;
        case 2: log.WarningAt(offset, "[SHP] section is not supported. It will be ignored."); break;
        case 3: log.WarningAt(offset, "[FILE] section is not supported. It will be ignored."); break;
        case 4: log.WarningAt(offset, "[DICTIONARY] section is not supported. It will be ignored."); break;
        case 5: log.WarningAt(offset, "[MAP] section is not supported. It will be ignored."); break;
        case 6: log.WarningAt(offset, "[Countries] section is not supported. It will be ignored."); break;
        case 7: log.WarningAt(offset, "[Regions] section is not supported. It will be ignored."); break;
        default: log.WarningAt(offset, "[Cities] section is not supported. It will be ignored."); break;
    }
}

constexpr std::string_view kRegionSections[] = {"[RGN10]", "[RGN20]", "[RGN40]", "[RGN80]"};

}  // namespace

bool CPolishLoader::Detect(const char* data, uint32_t size) {
    if (!CheckTextEncoding(data, size, true)) return false;
    const char* const end = data + std::min(size, kDetectBytes);
    bool previousWasHeader = false;
    unsigned lineFeeds = 0;
    for (const char* p = data; p < end;) {
        if (IsStopRequested()) return false;
        const char* const next = NextLine(p, end);
        if (*p == '[') {
            if (previousWasHeader) return HasPrefixNoCase(p + 1, next, "END");
            previousWasHeader = HasPrefixNoCase(p + 1, next, "IMG ID]");
        }
        if (next[-1] == '\n' && ++lineFeeds > kDetectLines) return false;
        p = next;
    }
    return false;
}

bool CPolishLoader::Load(const char* data, uint32_t size, const std::string& path, CMap& map) {
    if (!CheckTextEncoding(data, size, false)) return false;
    m_map = &map;
    m_begin = data;
    m_end = data + size;
    m_path = path;
    m_file = &map.NewFile(path, false);
    m_state = BeforeFirstSection;
    m_kind = 0;
    m_line = 1;
    m_ordinal = 0;
    m_headerSeen = false;
    m_commentStart = nullptr;
    m_rgn = nullptr;
    m_bytesPerPoint = 22;
    m_numbers.emplace(data);
    m_progress = -1;
    ReportProgress(data);

    m_chain.emplace(CanonicalFilePath(path));
    CLineBreakFinder breaks(m_end);
    for (const char* p = m_begin; p < m_end;) {
        const char* const lineBreak = breaks.Find(p);
        const SLine line{p, lineBreak, lineBreak < m_end ? lineBreak + 1 : m_end};
        ReadLine(line);
        if (lineBreak < m_end && *lineBreak == '\n') ++m_line;
        p = line.next;
        ReportProgress(p);
        if (IsStopRequested()) break;
    }

    if (m_state != BetweenSections)
        ErrorLog().WarningAt(size > 0 ? size - 1 : 0, "Section is not closed with [END].");
    if (!m_headerSeen) ErrorLog().Warning("No [IMG ID] section found.");
    SetProgress(50);
    map.precision = m_numbers->Precision() > 0 ? m_numbers->Precision() : 5;
    return true;
}

void CPolishLoader::ReportProgress(const char* position) {
    const uint64_t size = static_cast<uint64_t>(m_end - m_begin);
    if (size == 0) return;
    // The integer part of consumed * 50 / size + 0.5, in integers.
    const uint64_t consumed = static_cast<uint64_t>(position - m_begin);
    const int percent = static_cast<int>((consumed * 100 + size) / (2 * size));
    if (percent != m_progress) {
        m_progress = percent;
        SetProgress(percent);
        // The text behind is not read again, except a pending comment's.
        ReleaseInput(m_commentStart != nullptr ? std::min(m_commentStart, position) : position);
    }
}

void CPolishLoader::ReadLine(const SLine& line) {
    const char* const p = line.begin;
    switch (*p) {
        case ' ':
        case '\t':
            ErrorLog().WarningAt(Offset(p), "Line begins with space or tabstop. It will be ignored.");
            return;
        case '\r':
        case '\n':
            return;
        case ';':
            if (p + 1 < line.textEnd && p[1] == '@') {
                ReadAttachment(line);
            } else if (m_commentStart == nullptr) {
                m_commentStart = p;
            }
            return;
        case '[':
            ReadSection(line);
            return;
        default:
            break;
    }
    if (m_state == BetweenSections) {
        const SShortText text(p, static_cast<size_t>(line.next - p) - 1);
        ErrorLog().WarningAt(Offset(p), "Some text is out of section: '%s'.", text.text);
    } else if (m_state == InHeader) {
        ReadHeaderKey(line);
    } else if (m_state >= InRegion10 && m_state <= InRegion80) {
        ReadRegionKey(line);
    }
}

void CPolishLoader::ReadSection(const SLine& line) {
    const char* const p = line.begin;
    const uint32_t offset = Offset(p);
    if (HasPrefixNoCase(p + 1, line.textEnd, "END")) {
        if (m_state == BetweenSections || m_state == BeforeFirstSection) {
            ErrorLog().WarningAt(offset, "[END] has not matching section.");
        } else if (m_state == InHeader) {
            m_map->headerEnd = Offset(line.next);
        } else if (m_state >= InRegion10 && m_state <= InRegion80) {
            m_rgn->endOffset = Offset(line.next);
        }
        m_state = BetweenSections;
        m_commentStart = nullptr;
        return;
    }
    if (m_state != BetweenSections && m_state != BeforeFirstSection) {
        ErrorLog().WarningAt(offset, "Section without closing [END].");
        m_commentStart = nullptr;
    }
    for (uint16_t kind = 0; kind < 4; ++kind) {
        if (HasPrefixNoCase(p, line.textEnd, kRegionSections[kind])) {
            StartRegion(kind, line);
            return;
        }
    }
    if (HasPrefixNoCase(p, line.textEnd, "[IMG ID]")) {
        if (m_headerSeen) ErrorLog().WarningAt(offset, "[IMG ID] section is already defined.");
        m_state = InHeader;
        m_headerSeen = true;
        return;
    }
    for (size_t i = 0; i < std::size(kUnsupportedSections); ++i) {
        if (HasPrefixNoCase(p, line.textEnd, kUnsupportedSections[i])) {
            WarnUnsupportedSection(offset, i);
            m_state = InRegion80 + 1 + static_cast<uint32_t>(i);
            return;
        }
    }
    const SShortText name(p, static_cast<size_t>(line.next - p) - 1);
    ErrorLog().WarningAt(offset, "Unknown section type: '%s'. The section will be ignored.", name.text);
    m_state = InUnknownSection;
}

void CPolishLoader::ReadHeaderKey(const SLine& line) {
    const char* const p = line.begin;
    const char* const end = line.textEnd;
    const uint32_t offset = Offset(p);
    const char* const value = ValueOf(p, end);
    CMap& map = *m_map;
    if (HasPrefixNoCase(p, end, "Levels=")) {
        int32_t count = ReadDecimal(value, end);
        if (count > kMaxLevels || count < 0) {
            ErrorLog().WarningAt(offset, "Value of 'Levels' is too large. Reset to 10.");
            count = kMaxLevels;
        }
        map.levels.assign(static_cast<size_t>(count), 0);
        map.zooms.assign(static_cast<size_t>(count), 0);
    } else if (HasPrefixNoCase(p, end, "Zoom")) {
        const int n = CharAfterKey(p, line.next, 4) - '0';
        if (n < 0 || n > 9 || static_cast<size_t>(n) >= map.zooms.size()) {
            ErrorLog().WarningAt(offset, "Zoom%d is discarded. Check Levels definition.", n);
            return;
        }
        int32_t zoom = ReadDecimal(value, end);
        if (zoom < 0) {
            ErrorLog().WarningAt(offset, "Zoom%d has incorrect value %d. Reset to 0.", n, zoom);
            zoom = 0;
        } else if (zoom > 7) {
            ErrorLog().WarningAt(offset, "Zoom%d has incorrect value %d. Reset to 7.", n, zoom);
            zoom = 7;
        }
        map.zooms[static_cast<size_t>(n)] = zoom;
    } else if (HasPrefixNoCase(p, end, "RgnLimit=")) {
        map.rgnLimit = static_cast<uint32_t>(ReadDecimal(value, end));
        if (map.rgnLimit > kMaxRgnLimit) {
            ErrorLog().WarningAt(offset, "RgnLimit is too large. Should be < 1024.");
            map.rgnLimit = kMaxRgnLimit;
        }
    } else if (HasPrefixNoCase(p, end, "LevelFill=") || HasPrefixNoCase(p, end, "LevelLimit=")) {
        map.otherHeaderLines.emplace_back(p, end);
    } else if (HasPrefixNoCase(p, end, "Level")) {
        const int n = CharAfterKey(p, line.next, 5) - '0';
        if (n < 0 || n > 9 || static_cast<size_t>(n) >= map.levels.size()) {
            ErrorLog().WarningAt(offset, "Level%d is discarded. Check Levels definition.", n);
            return;
        }
        const int32_t level = ReadDecimal(value, end);
        if (level < 0 || level > 24) ErrorLog().WarningAt(offset, "Level%d has incorrect value %d.", n, level);
        map.levels[static_cast<size_t>(n)] = level;
    } else {
        map.otherHeaderLines.emplace_back(p, end);
    }
}
