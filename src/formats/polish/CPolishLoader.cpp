#include "formats/polish/CPolishLoader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "formats/TextMatch.h"
#include "formats/polish/AttachmentPath.h"
#include "formats/polish/CLineBreakFinder.h"
#include "formats/polish/PolishText.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "model/CRgnKeys.h"
#include "model/MapChecks.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"
#include "system/CCrashGuard.h"
#include "system/CHeapGrowthStep.h"
#include "system/UsableCores.h"

namespace {

constexpr uint32_t kDetectBytes = 65536;
constexpr unsigned kDetectLines = 1000;
constexpr int32_t kMaxLevels = 10;
constexpr uint32_t kMaxRgnLimit = 1024;

// Sections of the format that the editor does not read; they are kept verbatim without
// a word. Any other section is kept too, with a warning.
constexpr std::string_view kKnownSections[] = {
    "[Countries]", "[Regions]", "[Cities]", "[ZipCodes]", "[Highways]", "[Restrict]", "[DICTIONARY]",
    "[Background]", "[Shp]", "[Map]", "[Plt]", "[Wpt]", "[File]",
};

constexpr std::string_view kRegionSections[] = {"[RGN10]", "[RGN20]", "[RGN40]", "[RGN80]"};
// Today's names, by kind: a [POI] is of kind 0, or 1 when it says City=Y.
constexpr std::string_view kModernSections[] = {"[POI]", "[POI]", "[POLYLINE]", "[POLYGON]"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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
    m_keptText.clear();
    m_attachedPrecision = 0;
    ReportProgress(data);

    m_chain.emplace(CanonicalFilePath(path));
    m_dialectSet = false;
    m_joinedPieces = 0;
    m_piecesReadAgain = 0;
    if (m_threads > 1 && size >= m_splitSize)
        ReadInPieces();
    else
        ReadLines(m_begin, m_end);

    if (m_state != BetweenSections && m_state != BeforeFirstSection)
        if (Reports()) ErrorLog().WarningAt(size > 0 ? size - 1 : 0, "Section is not closed with [END].");
    if (m_state >= InRegion10 && m_state <= InRegion80) FinishRegion(nullptr);
    if (m_state == InKeptSection || m_state == InRepeatedHeader) FinishKeptSection();
    // Comments after the last section are kept where they stand.
    if (m_commentStart != nullptr && m_state != InHeader) {
        KeepLine(SLine{m_commentStart, m_end, m_end}, true);
        FinishKeptSection();
    }
    if (!m_headerSeen) ErrorLog().Warning("No [IMG ID] section found.");
    SetProgress(50);
    // The larger of its own and that of the Polish maps attached to it, which its save writes too.
    const uint32_t own = m_numbers->Precision() > 0 ? m_numbers->Precision() : 5;
    map.precision = std::max(own, m_attachedPrecision);
    return true;
}

unsigned CPolishLoader::DefaultThreads() { return UsableCores(kMaxThreads); }

bool CPolishLoader::Reports() {
    if (m_pieceMap == nullptr) return true;
    m_readAgain = true;
    return false;
}

bool CPolishLoader::ReadLines(const char* from, const char* to) {
    CLineBreakFinder breaks(to);
    for (const char* p = from; p < to;) {
        const char* const lineBreak = breaks.Find(p);
        const SLine line{p, lineBreak, lineBreak < to ? lineBreak + 1 : to};
        ReadLine(line);
        if (lineBreak < to && *lineBreak == '\n') ++m_line;
        p = line.next;
        if (m_pieceMap != nullptr) {
            if (m_readAgain || m_cancel->stop_requested()) return false;
            continue;
        }
        ReportProgress(p);
        if (IsStopRequested()) return false;
    }
    return true;
}

const char* CPolishLoader::NextPieceStart(const char* from) const {
    for (const char* p = from; p < m_end;) {
        const void* found = std::memchr(p, '\n', static_cast<size_t>(m_end - p));
        if (found == nullptr) return m_end;
        const char* start = static_cast<const char*>(found) + 1;
        if (start < m_end && *start == '[' && !HasPrefixNoCase(start + 1, m_end, "END")) {
            // The comments and blank lines before a section go with it, as they do into its region.
            while (start > from + 1) {
                const char* previous = start - 1;  // its line feed
                while (previous > m_begin && previous[-1] != '\n') --previous;
                const bool blank = *previous == '\r' || *previous == '\n';
                const bool comment = *previous == ';' && previous + 1 < m_end && previous[1] != '@';
                if (!blank && !comment) break;
                start = previous;
            }
            return start;
        }
        p = start;
    }
    return m_end;
}

void CPolishLoader::ReadPiece(const SPieceInput& input, const char* from, const char* to, const std::stop_token& cancel) {
    m_pieceMap = std::make_unique<CMap>();
    m_pieceMap->noHeader = true;
    m_pieceMap->levels = input.levels;
    m_map = m_pieceMap.get();
    m_begin = input.begin;
    m_end = input.end;
    m_file = input.file;
    m_state = BetweenSections;
    m_headerSeen = true;
    m_numbers.emplace(input.begin, &m_readAgain);
    m_cancel = &cancel;
    m_complete = ReadLines(from, to);
    // Checked while its points are in this thread's cache; a piece that is read again
    // loses its checks with its map.
    if (input.checks && m_complete && !m_readAgain && m_state == BetweenSections && m_commentStart == nullptr)
        CheckAhead(*m_pieceMap, *input.checks, input.forDrawing);
}

bool CPolishLoader::CanJoin(const CPolishLoader& piece) const {
    // The piece was read as if between sections, after a header of these levels.
    return piece.m_complete && !piece.m_readAgain && piece.m_state == BetweenSections &&
           piece.m_commentStart == nullptr && m_state == BetweenSections && m_commentStart == nullptr && m_headerSeen &&
           piece.m_map->levels.size() == m_map->levels.size();
}

void CPolishLoader::JoinPiece(CPolishLoader& piece) {
    // Lines and ordinals were counted from the piece's start.
    const uint32_t lineBase = m_line - 1;
    for (CRgn* rgn = piece.m_map->firstInFile; rgn != nullptr; rgn = rgn->nextInFile) {
        rgn->line += lineBase;
        rgn->ordinal += m_ordinal;
        for (CRgnElement& element : rgn->Elements()) element.line += lineBase;
        for (CRgnOrigin& origin : rgn->Origins()) origin.line += lineBase;
    }
    if (m_ordinal == 0 && piece.m_dialectSet) {
        m_map->dialect = piece.m_map->dialect;
        m_dialectSet = true;
    }
    m_ordinal += piece.m_ordinal;
    m_line += piece.m_line - 1;
    m_numbers->NotePrecision(piece.m_numbers->Precision());
    m_map->Merge(*piece.m_map);
}

bool CPolishLoader::ReadInPieces() {
    // Pieces of at most a percent, so that progress rises as finely as on one thread, and
    // of a few megabytes, so that a piece read again costs little. The first, with the
    // header that the others need, is read here before the others start: no longer than
    // the header needs (detection finds it in the first kDetectBytes), since the workers
    // wait for it.
    constexpr uint64_t kPieceSize = 2 * 1024 * 1024;
    const uint64_t size = static_cast<uint64_t>(m_end - m_begin);
    const unsigned count = static_cast<unsigned>(std::max<uint64_t>({m_threads * 4u, 100u, size / kPieceSize}));
    const char* const first = NextPieceStart(m_begin + std::min<uint64_t>(size / count, kDetectBytes));
    if (!ReadLines(m_begin, first)) return false;
    std::vector<const char*> starts{first};
    for (unsigned k = 1; k < count; ++k) {
        const char* const target = m_begin + size * k / count;
        if (target <= starts.back()) continue;
        const char* const start = NextPieceStart(target);
        if (start < m_end) starts.push_back(start);
    }
    starts.push_back(m_end);
    const size_t pieces = starts.size() - 1;
    if (pieces == 0 || first == m_end) return true;

    // Copied: a piece read again here may change the header while workers read.
    const SPieceInput input{m_begin, m_end, m_file, m_map->levels,
                            ChecksFollow() ? std::optional<SCheckHeader>(CheckHeaderOf(*m_map)) : std::nullopt,
                            ForDrawing()};
    // The workers' heaps take whole blocks of address space at once, rather than a page
    // at a time under the lock that the other workers' page faults wait for.
    const CHeapGrowthStep heapStep(64 * 1024 * 1024);
    std::vector<std::unique_ptr<CPolishLoader>> readers;
    for (size_t i = 0; i < pieces; ++i) readers.push_back(std::make_unique<CPolishLoader>());
    std::vector<bool> done(pieces, false);
    std::vector<uint8_t> faulted(pieces, 0);
    std::mutex mutex;
    std::condition_variable doneChanged;
    std::atomic<size_t> next{0};
    std::vector<std::jthread> workers;  // last, so that they are stopped and joined first
    const unsigned threads = static_cast<unsigned>(std::min<size_t>(m_threads, pieces));
    const auto work = [&](const std::stop_token& cancel) {
        for (size_t i = next++; i < pieces && !cancel.stop_requested(); i = next++) {
            // Out of memory, or a fault (a mapped file cut short): the joining thread reads
            // the piece again and meets the failure where the one-thread read would.
            try {
                const bool read = CCrashGuard::Call(
                    [&] {
                        readers[i]->ReadPiece(input, starts[i], starts[i + 1], cancel);
                        return true;
                    },
                    [&](const CFault&) { faulted[i] = 1; });
                if (!read) faulted[i] = 1;
            } catch (const std::exception&) {
                readers[i]->m_complete = false;
            }
            const std::lock_guard lock(mutex);
            done[i] = true;
            doneChanged.notify_all();
        }
    };
    try {
        for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those started do the work.
    }
    if (workers.empty()) return ReadLines(first, m_end);
    size_t current = 0;
    const auto joinAll = [&] {
        for (; current < pieces; ++current) {
            const size_t i = current;
            {
                std::unique_lock lock(mutex);
                while (!done[i]) {
                    if (IsStopRequested()) return false;
                    doneChanged.wait_for(lock, std::chrono::milliseconds(20));
                }
            }
            if (faulted[i] == 0 && CanJoin(*readers[i])) {
                JoinPiece(*readers[i]);
                ++m_joinedPieces;
                ReportProgress(starts[i + 1]);
                if (IsStopRequested()) return false;
            } else {
                ++m_piecesReadAgain;
                if (!ReadLines(starts[i], starts[i + 1])) return false;
            }
            // The piece's map is empty now, or of no use; one abandoned by a fault is
            // left as it stands, not destroyed.
            if (faulted[i] != 0)
                static_cast<void>(readers[i].release());
            else
                readers[i].reset();
        }
        return true;
    };
    // A fault here must not abandon the frame that owns the workers: it is caught, the
    // workers are stopped and joined, and the rest is read again on this thread, where
    // the fault recurs under the load's own guard as in the one-thread read.
    bool faultedHere = false;
    const bool joined = CCrashGuard::Call(joinAll, [&](const CFault&) { faultedHere = true; });
    if (!faultedHere) return joined;
    workers.clear();
    return ReadLines(starts[current], m_end);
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

void CPolishLoader::ReadLine(const SLine& raw) {
    if (*raw.begin == '\r' || *raw.begin == '\n') return;
    // Indented lines are read as the compilers read them, from their first non-blank.
    SLine line = raw;
    while (line.begin < line.textEnd && IsBlank(*line.begin)) ++line.begin;
    if (line.begin == line.textEnd) return;
    const char* const p = line.begin;
    if (m_state == InKeptSection || m_state == InRepeatedHeader) {
        if (*p == '[' && !HasPrefixNoCase(p + 1, line.textEnd, "END")) {
            ReadSection(line);
            return;
        }
        KeepLine(raw);
        if (*p == '[') {
            FinishKeptSection();
            m_state = BetweenSections;
            m_commentStart = nullptr;
        } else if (m_state == InRepeatedHeader && *p != ';') {
            ReadHeaderKey(line);
        }
        return;
    }
    switch (*p) {
        case ';':
            if (p + 1 < line.textEnd && p[1] == '@') {
                ReadAttachment(line);
            } else if (m_state == InHeader) {
                m_map->otherHeaderLines.emplace_back(raw.begin, raw.textEnd);
            } else if (m_state >= InRegion10 && m_state <= InRegion80) {
                KeepRegionLine(raw);
            } else if (m_commentStart == nullptr) {
                m_commentStart = raw.begin;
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
        if (Reports()) ErrorLog().WarningAt(Offset(p), "Some text is out of section: '%s'.", text.text);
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
            if (Reports()) ErrorLog().WarningAt(offset, "[END] has not matching section.");
        } else if (m_state == InHeader) {
            m_map->headerEnd = Offset(line.next);
        } else if (m_state >= InRegion10 && m_state <= InRegion80) {
            m_rgn->endOffset = Offset(line.next);
            FinishRegion(&line);
        }
        m_state = BetweenSections;
        m_commentStart = nullptr;
        return;
    }
    if (m_state != BetweenSections && m_state != BeforeFirstSection) {
        if (Reports()) ErrorLog().WarningAt(offset, "Section without closing [END].");
        if (m_state >= InRegion10 && m_state <= InRegion80) FinishRegion(nullptr);
        if (m_state == InKeptSection || m_state == InRepeatedHeader) FinishKeptSection();
        m_commentStart = nullptr;
    }
    for (uint16_t kind = 0; kind < 4; ++kind) {
        if (HasPrefixNoCase(p, line.textEnd, kRegionSections[kind])) {
            StartRegion(kind, false, line);
            return;
        }
    }
    for (uint16_t kind : {KIND_POI, KIND_POLYLINE, KIND_POLYGON}) {
        if (HasPrefixNoCase(p, line.textEnd, kModernSections[kind])) {
            StartRegion(kind, true, line);
            return;
        }
    }
    if (HasPrefixNoCase(p, line.textEnd, "[IMG ID]")) {
        if (m_headerSeen) {
            // Read again (its keys overwrite), but kept at its place: merged into the first
            // header, its lines could push that header's end past what detection reads.
            if (Reports()) ErrorLog().WarningAt(offset, "[IMG ID] section is already defined.");
            StartKeptSection(line);
            m_state = InRepeatedHeader;
            return;
        }
        m_state = InHeader;
        m_headerSeen = true;
        m_commentStart = nullptr;
        return;
    }
    bool known = false;
    for (const std::string_view name : kKnownSections) known = known || HasPrefixNoCase(p, line.textEnd, name);
    if (!known) {
        const SShortText name(p, static_cast<size_t>(line.next - p) - 1);
        if (Reports()) ErrorLog().WarningAt(offset, "Unknown section type: '%s'. The section will be kept unchanged.", name.text);
    }
    StartKeptSection(line);
}

void CPolishLoader::StartKeptSection(const SLine& line) {
    m_keptText.clear();
    if (m_commentStart != nullptr) KeepLine(SLine{m_commentStart, line.begin, line.begin}, true);
    m_commentStart = nullptr;
    KeepLine(line);
    m_state = InKeptSection;
}

void CPolishLoader::KeepLine(const SLine& line, bool commentsOnly) {
    // One line, or a run of lines: each without its line end, ended by LF. A run of
    // pending comments may hold other lines (attachments, text out of section) that
    // are not the comments'.
    const char* p = line.begin;
    while (p < line.textEnd) {
        const char* e = p;
        while (e < line.textEnd && *e != '\r' && *e != '\n') ++e;
        const bool comment = e > p && *p == ';' && !(e - p > 1 && p[1] == '@');
        if (e > p && (comment || !commentsOnly)) m_keptText.append(p, e).push_back('\n');
        p = e < line.textEnd ? e + 1 : e;
    }
}

void CPolishLoader::FinishKeptSection() {
    if (m_keptText.empty()) return;
    CMapSection& section = m_map->sections.emplace_back();
    section.text = std::move(m_keptText);
    section.after = m_map->lastInFile;
    section.file = m_file;
    m_keptText.clear();
}

void CPolishLoader::ReadHeaderKey(const SLine& line) {
    const char* const p = line.begin;
    const char* const end = line.textEnd;
    const uint32_t offset = Offset(p);
    const char* const value = ValueOf(p, end);
    // The key's name without the blanks that the compilers allow before '='.
    const SRgnKey key = CRgnKeys::Split(std::string_view(p, static_cast<size_t>(end - p)));
    const std::string_view name = key.name;
    const bool hasValue = value < end || (value == end && value > p && value[-1] == '=');
    const auto named = [&](std::string_view n) { return hasValue && CRgnKeys::NameEquals(name, n); };
    const auto startsWith = [&](std::string_view n) { return name.size() >= n.size() && CRgnKeys::NameEquals(name.substr(0, n.size()), n); };
    // The one character after a numbered key's word, or NUL when there is none.
    const auto digitAfter = [&](size_t length) { return name.size() > length ? name[length] : CharAfterKey(p, line.next, length); };
    CMap& map = *m_map;
    const bool repeated = m_state == InRepeatedHeader;
    if (named("Levels")) {
        int32_t count = ReadDecimal(value, end);
        if (count > kMaxLevels || count < 0) {
            if (Reports()) ErrorLog().WarningAt(offset, "Value of 'Levels' is too large. Reset to 10.");
            count = kMaxLevels;
        }
        map.levels.assign(static_cast<size_t>(count), 0);
        map.zooms.assign(static_cast<size_t>(count), 0);
    } else if (startsWith("Zoom")) {
        const int n = digitAfter(4) - '0';
        if (n < 0 || n > 9 || static_cast<size_t>(n) >= map.zooms.size()) {
            if (Reports()) ErrorLog().WarningAt(offset, "Zoom%d is discarded. Check Levels definition.", n);
            return;
        }
        int32_t zoom = ReadDecimal(value, end);
        if (zoom < 0) {
            if (Reports()) ErrorLog().WarningAt(offset, "Zoom%d has incorrect value %d. Reset to 0.", n, zoom);
            zoom = 0;
        } else if (zoom > 7) {
            if (Reports()) ErrorLog().WarningAt(offset, "Zoom%d has incorrect value %d. Reset to 7.", n, zoom);
            zoom = 7;
        }
        map.zooms[static_cast<size_t>(n)] = zoom;
    } else if (named("RgnLimit")) {
        map.rgnLimit = static_cast<uint32_t>(ReadDecimal(value, end));
        if (map.rgnLimit > kMaxRgnLimit) {
            if (Reports()) ErrorLog().WarningAt(offset, "RgnLimit is too large. Should be < 1024.");
            map.rgnLimit = kMaxRgnLimit;
        }
    } else if (startsWith("LevelFill") || startsWith("LevelLimit")) {
        if (!repeated) map.otherHeaderLines.emplace_back(p, end);
    } else if (startsWith("Level")) {
        const int n = digitAfter(5) - '0';
        if (n < 0 || n > 9 || static_cast<size_t>(n) >= map.levels.size()) {
            if (Reports()) ErrorLog().WarningAt(offset, "Level%d is discarded. Check Levels definition.", n);
            return;
        }
        const int32_t level = ReadDecimal(value, end);
        if ((level < 0 || level > 24) && Reports()) ErrorLog().WarningAt(offset, "Level%d has incorrect value %d.", n, level);
        map.levels[static_cast<size_t>(n)] = level;
    } else if (!repeated) {
        map.otherHeaderLines.emplace_back(p, end);
    }
}
