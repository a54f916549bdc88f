#include "formats/polish/CPolishWriter.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "formats/polish/PolishCoordinate.h"
#include "formats/polish/PolishText.h"
#include "io/CErrorLog.h"
#include "io/IByteSink.h"
#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/Labels.h"
#include "model/TypeCatalogue.h"
#include "platform/IStatusSink.h"

namespace {

// Seven digits are a centimetre: every coordinate the format's files give comes back.
constexpr unsigned kMaxDigits = 7;

constexpr std::string_view kModernSections[] = {"[POI]", "[POI]", "[POLYLINE]", "[POLYGON]"};

// A region or section of an attached map of another code page joins the file: its text
// goes over to the file's code page, so that the saved file reads as one.
void AdoptRegionText(CRgn& rgn, unsigned codePage) {
    const unsigned own = RegionCodePage(rgn, codePage);
    if (own == codePage || TranscodeRegionText(rgn, own, codePage)) return;
    ErrorLog().Warning("%s: code page %d cannot hold some of its symbols. They were saved as '?'.",
                       RegionDescription(rgn, own).c_str(), static_cast<int>(codePage));
}

void AdoptSectionText(CMapSection& section, const CMapFile& file, unsigned codePage) {
    if (section.file == nullptr || !section.file->labelCoding || section.file->labelCoding->codePage == codePage)
        return;
    std::string text;
    if (!TranscodeText(section.text, section.file->labelCoding->codePage, codePage, text))
        ErrorLog().Warning("Section of '%s': code page %d cannot hold some of its symbols. They were saved as '?'.",
                           section.file->path.c_str(), static_cast<int>(codePage));
    section.text = std::move(text);
    section.file = &file;
}

// The digit of a region section: 1 shifted left by the kind.
char SectionDigit(uint16_t kind) { return static_cast<char>('0' + (1 << (kind & 3))); }

}  // namespace

CPolishWriter::CPolishWriter(IByteSink& sink) : m_sink(sink), m_buffer(std::make_unique<char[]>(kBufferSize)) {}

void CPolishWriter::Flush() {
    if (m_fill == 0) return;
    if (!m_sink.Write(m_buffer.get(), m_fill)) {
        ErrorLog().Warning("Write error: 0x%x.", static_cast<unsigned>(m_sink.LastError()));
        m_writeError = true;
    }
    m_fill = 0;
}

void CPolishWriter::PutPlain(std::string_view text) {
    m_bytesWritten += static_cast<uint32_t>(text.size());
    if (text.size() > kBufferSize) {
        Flush();
        if (!m_sink.Write(text.data(), text.size())) m_writeError = true;
        return;
    }
    if (text.size() > kBufferSize - m_fill) Flush();
    std::memcpy(m_buffer.get() + m_fill, text.data(), text.size());
    m_fill += text.size();
}

void CPolishWriter::Put(std::string_view text) {
    m_line += static_cast<uint32_t>(std::count(text.begin(), text.end(), '\n'));
    PutPlain(text);
}

void CPolishWriter::PutUnsigned(uint64_t value) {
    char digits[20];
    size_t n = sizeof digits;
    do {
        digits[--n] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    PutPlain(std::string_view(digits + n, sizeof digits - n));
}

void CPolishWriter::PutSigned(int64_t value) {
    if (value < 0) {
        PutPlain("-");
        PutUnsigned(static_cast<uint64_t>(-(value + 1)) + 1);
    } else {
        PutUnsigned(static_cast<uint64_t>(value));
    }
}

void CPolishWriter::PutHex(uint32_t value) {
    char digits[8];
    size_t n = sizeof digits;
    do {
        digits[--n] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value != 0);
    PutPlain(std::string_view(digits + n, sizeof digits - n));
}

void CPolishWriter::PutLines(std::string_view text) {
    // Kept text may come with LF or CR line ends; the file has CR LF throughout.
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        PutPlain(text.substr(start, i - start));
        Put("\r\n");
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) {
        PutPlain(text.substr(start));
        Put("\r\n");
    }
}

template <class Format>
void CPolishWriter::PutCoordinates(std::string_view separator, Format&& format) {
    constexpr size_t kMaxPoint = 2 * kMaxPolishCoordinate + 1;
    if (kBufferSize - m_fill < separator.size() + kMaxPoint) Flush();
    char* const start = m_buffer.get() + m_fill;
    char* o = start;
    std::memcpy(o, separator.data(), separator.size());
    o += separator.size();
    o += format(o);
    const auto n = static_cast<size_t>(o - start);
    m_fill += n;
    m_bytesWritten += static_cast<uint32_t>(n);
}

void CPolishWriter::PutPoint(std::string_view separator, double latitude, double longitude) {
    PutCoordinates(separator, [&](char* o) {
        char* const start = o;
        o += FormatPolishCoordinate(latitude, m_digits, o);
        *o++ = ',';
        o += FormatPolishCoordinate(longitude, m_digits, o);
        return static_cast<size_t>(o - start);
    });
}

void CPolishWriter::PutPoint(std::string_view separator, const SGridPoint& point) {
    PutCoordinates(separator, [&](char* o) {
        char* const start = o;
        o += FormatPolishGridCoordinate(point.y, m_digits, o);
        *o++ = ',';
        o += FormatPolishGridCoordinate(point.x, m_digits, o);
        return static_cast<size_t>(o - start);
    });
}

bool CPolishWriter::Write(CMap& map, const std::string& fileName) {
    m_fill = 0;
    m_bytesWritten = 0;
    m_line = 1;
    m_ordinal = 0;
    m_writeError = false;
    const unsigned codePage = MapCodePage(map);
    CMapFile& file = map.NewFile(fileName, false);
    m_digits = std::min(map.precision, kMaxDigits);
    SetProgress(0);

    WriteHeader(map);
    const uint64_t total = map.RegionCount();
    int progress = 0;
    uint64_t k = 0;
    // Kept sections follow the region they followed in the file, deleted or not.
    size_t section = 0;
    const auto writeSectionsAfter = [&](const CRgn* rgn) {
        for (; section < map.sections.size() && map.sections[section].after == rgn; ++section) {
            AdoptSectionText(map.sections[section], file, codePage);
            WriteSection(map.sections[section]);
        }
    };
    writeSectionsAfter(nullptr);
    for (CRgn* rgn = map.firstInFile; rgn != nullptr; rgn = rgn->nextInFile, ++k) {
        if (rgn->IsDeleted() || (rgn->flags & RGN_ATTACHED) != 0) {
            writeSectionsAfter(rgn);
            continue;
        }
        rgn->fileOffset = m_bytesWritten;
        rgn->ordinal = m_ordinal++;
        AdoptRegionText(*rgn, codePage);
        rgn->file = &file;
        WriteRegion(*rgn);
        rgn->endOffset = m_bytesWritten;
        writeSectionsAfter(rgn);
        // The integer part of k * 100 / total + 0.5, in integers.
        const int percent = static_cast<int>((k * 200 + total) / (2 * total));
        if (percent != progress) {
            progress = percent;
            SetProgress(percent);
        }
    }
    // Whatever a merge left out of order still goes into the file.
    for (; section < map.sections.size(); ++section) {
        AdoptSectionText(map.sections[section], file, codePage);
        WriteSection(map.sections[section]);
    }
    WriteAttachments(map);
    Flush();
    SetProgress(100);
    return !m_writeError;
}

void CPolishWriter::WriteHeader(const CMap& map) {
    Put("; Generated by Karteo 0.52b\r\n\r\n[IMG ID]\r\n");
    for (const std::string& line : map.otherHeaderLines) {
        if (line.empty())
            Put("\r\n");
        else
            PutLines(line);
    }
    PutPlain("RgnLimit=");
    PutUnsigned(map.rgnLimit);
    const SWrittenLevels written = WrittenLevels(map);
    Put("\r\nLevels=");
    PutUnsigned(written.levels.size());
    Put("\r\n");
    for (size_t i = 0; i < written.levels.size(); ++i) {
        PutPlain("Level");
        PutUnsigned(i);
        PutPlain("=");
        PutSigned(written.levels[i]);
        Put("\r\n");
    }
    for (size_t i = 0; i < written.zooms.size(); ++i) {
        PutPlain("Zoom");
        PutUnsigned(i);
        PutPlain("=");
        PutSigned(written.zooms[i]);
        Put("\r\n");
    }
    Put("[END-IMG ID]\r\n\r\n");
}

void CPolishWriter::WriteRegion(CRgn& rgn) {
    if (!rgn.comment.empty()) PutLines(rgn.comment);
    // The line of the section line, as the reader records it; the file offset is
    // where the comment begins.
    rgn.line = m_line;
    const uint16_t kind = rgn.EffectiveKind();
    const char digit[1] = {SectionDigit(kind)};
    // A section spelt its own way is written so while the region keeps its kind.
    const std::optional<std::string_view> sectionLine =
        rgn.section == ERgnSection::AsRead && kind == rgn.kind ? rgn.keys.Own(CRgnKeys::kSectionLine) : std::nullopt;
    const bool modern = rgn.section == ERgnSection::Modern ||
                        (sectionLine && sectionLine->size() > 1 && ((*sectionLine)[1] == 'P' || (*sectionLine)[1] == 'p'));
    if (sectionLine) {
        PutPlain(*sectionLine);
        Put("\r\n");
    } else if (rgn.section == ERgnSection::Modern) {
        PutPlain(kModernSections[kind & 3]);
        Put("\r\n");
    } else {
        PutPlain("[RGN");
        PutPlain(std::string_view(digit, 1));
        Put("0]\r\n");
    }
    // A code beyond 16 bits is written as read while the region keeps it.
    std::optional<std::string_view> typeLine =
        rgn.type == UnknownTypeDesc() ? rgn.keys.Own(CRgnKeys::kTypeLine) : std::nullopt;
    if (typeLine) {
        const std::string_view value = CRgnKeys::Split(*typeLine).value;
        if ((ReadTypeCode(value.data(), value.data() + value.size()).value & 0xffff) != rgn.typeCode) typeLine.reset();
    }
    if (typeLine) {
        PutPlain(*typeLine);
    } else {
        PutPlain("Type=0x");
        PutHex(rgn.EffectiveTypeCode());
    }
    Put("\r\n");
    // In today's dialect a point of kind 1 is a [POI] that says so.
    if (modern && kind == KIND_POINT && !rgn.keys.Has("City")) Put("City=Y\r\n");
    if (!rgn.label.empty()) {
        PutPlain("Label=");
        Put(rgn.label);
        Put("\r\n");
    }
    // The kept lines, each before the geometry line it stood before.
    std::vector<std::pair<uint32_t, std::string_view>> kept;
    rgn.keys.ForEachLine([&kept](uint32_t place, std::string_view text) {
        if (!CRgnKeys::IsOwnPlace(place)) kept.emplace_back(place, text);
    });
    size_t next = 0;
    const auto keptUpTo = [&](uint32_t order) {
        for (; next < kept.size() && kept[next].first <= order; ++next) {
            PutPlain(kept[next].second);
            Put("\r\n");
        }
    };
    for (CRgnElement& element : rgn.Elements()) {
        if (element.removed || element.points.empty()) continue;
        keptUpTo(element.order);
        element.line = m_line;
        element.offset = m_bytesWritten;
        PutPlain("Data");
        PutUnsigned(element.level);
        std::string_view separator = "=(";
        element.points.Visit([&](auto points) {
            for (const auto& point : points) {
                PutPoint(separator, point);
                separator = "),(";
            }
        });
        Put(")\r\n");
    }
    if ((rgn.flags & RGN_HAS_DIR_INDICATOR) != 0) Put((rgn.flags & RGN_DIR_INDICATOR) != 0 ? "DirIndicator=1\r\n" : "DirIndicator=0\r\n");
    for (CRgnOrigin& origin : rgn.Origins()) {
        if (origin.removed) continue;
        keptUpTo(origin.order);
        origin.line = m_line;
        origin.offset = m_bytesWritten;
        PutPlain("Origin");
        PutUnsigned(origin.level);
        PutPoint("=(", origin.point.y, origin.point.x);
        Put(")\r\n");
    }
    keptUpTo(CRgnKeys::kAtEnd);
    const std::optional<std::string_view> endLine =
        rgn.section == ERgnSection::AsRead ? rgn.keys.Own(CRgnKeys::kEndLine) : std::nullopt;
    if (endLine && sectionLine) {
        PutPlain(*endLine);
        Put("\r\n\r\n");
    } else if (modern) {
        Put("[END]\r\n\r\n");
    } else {
        PutPlain("[END-RGN");
        PutPlain(std::string_view(digit, 1));
        Put("0]\r\n\r\n");
    }
}

void CPolishWriter::WriteSection(const CMapSection& section) {
    if (section.IsRemoved()) return;
    PutLines(section.text);
    // A section the file left open is closed: read back, it would take in the comments
    // that follow it.
    const std::string_view text = section.text;
    const size_t last = text.size() > 1 ? text.rfind('\n', text.size() - 2) : std::string_view::npos;
    const std::string_view lastLine = text.substr(last == std::string_view::npos ? 0 : last + 1);
    const bool isSection = text.starts_with('[') || text.find("\n[") != std::string_view::npos;
    if (isSection && !(lastLine.size() >= 4 && lastLine[0] == '[' && (lastLine[1] | 0x20) == 'e' &&
                       (lastLine[2] | 0x20) == 'n' && (lastLine[3] | 0x20) == 'd'))
        Put("[END]\r\n");
    Put("\r\n");
}

void CPolishWriter::WriteAttachments(const CMap& map) {
    for (const auto& image : map.images) {
        if (image->removed || image->unavailable) continue;
        PutPlain(";@IMAGE,\"");
        Put(image->path);
        Put("\",0,0\r\n");
    }
    for (const auto& file : map.files) {
        if (file->removed || !file->attached) continue;
        PutPlain(";@FILE,\"");
        Put(file->path);
        Put("\",0,0\r\n");
    }
}
