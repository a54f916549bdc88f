// The region sections and attachment lines of CPolishLoader.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "formats/AttachmentAdmission.h"
#include "formats/polish/AttachmentPath.h"
#include "formats/polish/CAttachmentChain.h"
#include "formats/polish/CPolishLoader.h"
#include "formats/TextMatch.h"
#include "formats/polish/PolishText.h"
#include "io/CErrorLog.h"
#include "io/Printf.h"
#include "model/CMap.h"
#include "model/TypeCatalogue.h"
#include "platform/IPrompts.h"
#include "platform/JobFlags.h"

namespace {

constexpr const char* kRegionNames[] = {"RGN10", "RGN20", "RGN40", "RGN80"};
constexpr const char* kModernNames[] = {"POI", "POI", "POLYLINE", "POLYGON"};
constexpr std::string_view kRgnSections[] = {"[RGN10]", "[RGN20]", "[RGN40]", "[RGN80]"};
constexpr std::string_view kRgnEnds[] = {"[END-RGN10]", "[END-RGN20]", "[END-RGN40]", "[END-RGN80]"};
constexpr std::string_view kModernSectionNames[] = {"[POI]", "[POI]", "[POLYLINE]", "[POLYGON]"};
constexpr size_t kMaxAttachmentPath = 260;

// Keys of today's dialect that the editor keeps without interpreting them; a numbered
// key (Nod1=, Numbers2=) is listed by its word.
constexpr std::string_view kKnownKeys[] = {
    "Levels", "City", "CityName", "RegionName", "CountryName", "CityIdx", "StreetDesc", "HouseNumber",
    "Zip", "ZipCode", "Phone", "Highway", "RoadID", "RouteParam", "RouteParams", "Label2", "Label3",
    "SubType", "Text", "Height", "Depth", "Marine", "Background", "Miscinfo", "Country", "Region",
};
constexpr std::string_view kNumberedKeys[] = {"Nod", "Numbers"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view word) {
    return s.size() >= word.size() && CRgnKeys::NameEquals(s.substr(0, word.size()), word);
}

bool IsKnownKey(std::string_view name) {
    for (const std::string_view key : kKnownKeys)
        if (CRgnKeys::NameEquals(name, key)) return true;
    for (const std::string_view word : kNumberedKeys)
        if (StartsWithNoCase(name, word) && AllDigits(name.substr(word.size()))) return true;
    return false;
}

// A level number as the file gives it; saturates far above any level.
uint32_t LevelNumber(std::string_view digits) {
    uint32_t level = 0;
    for (const char c : digits) level = std::min<uint32_t>(level * 10 + static_cast<uint32_t>(c - '0'), 1000000);
    return level;
}

}  // namespace

void CPolishLoader::StartRegion(uint16_t kind, bool modern, const SLine& line) {
    const char* const p = line.begin;
    if (!m_headerSeen && Reports()) ErrorLog().WarningAt(Offset(p), "[IMG ID] section should be defined first.");
    if (m_map->firstInFile == nullptr || m_ordinal == 0) {
        // The file's first region says which dialect the map is written in.
        if (m_ordinal == 0) {
            m_map->dialect = modern ? ERgnSection::Modern : ERgnSection::Rgn;
            m_dialectSet = true;
        }
    }
    m_kind = kind;
    m_state = InRegion10 + kind;
    m_modern = modern;
    const std::string_view text(p, static_cast<size_t>(line.textEnd - p));
    m_sectionAsIs = text == (modern ? kModernSectionNames[kind] : kRgnSections[kind]);
    if (!m_sectionAsIs) m_sectionLine.assign(text);
    m_poiPrevious = m_map->rgns[kind].Last();
    m_previousInFile = m_map->lastInFile;
    m_poiCity = false;
    m_typePending = false;
    m_typeSeen = false;
    m_geometry = 0;
    CRgn& rgn = m_map->NewRegion(kind, 0);
    // Until a Type= line says otherwise, whatever the catalogue holds for code 0.
    rgn.type = UnknownTypeDesc();
    rgn.typeCode = 0;
    if (m_commentStart != nullptr) {
        rgn.fileOffset = Offset(m_commentStart);
        rgn.comment.assign(m_commentStart, p);
    } else {
        rgn.fileOffset = Offset(p);
    }
    rgn.line = m_line;
    m_rgnOffset = rgn.fileOffset;
    rgn.ordinal = m_ordinal++;
    rgn.file = m_file;
    m_rgn = &rgn;
}

void CPolishLoader::FinishRegion(const SLine* endLine) {
    CRgn& rgn = *m_rgn;
    // A bare section (no line inside it) is what the map checks delete and no save
    // writes; taken back at once, it costs no memory, so that a file of empty sections
    // does not need many times its size.
    if (rgn.Elements().empty() && rgn.Origins().empty() && rgn.keys.Empty() && rgn.label.empty() && rgn.comment.empty() &&
        !m_typeSeen) {
        if (!m_map->DropNewestRegion(rgn, m_poiPrevious, m_previousInFile)) return FinishSection(endLine);
        if (Reports()) ErrorLog().WarningAt(m_rgnOffset, "Region does not contain any point. The region will be ignored.");
        m_rgn = nullptr;
        --m_ordinal;
        return;
    }
    FinishSection(endLine);
}

void CPolishLoader::FinishSection(const SLine* endLine) {
    CRgn& rgn = *m_rgn;
    if (m_modern && m_kind == KIND_POI && m_poiCity) {
        // A [POI] with City=Y is a point of kind 1, as an [RGN20].
        m_map->rgns[KIND_POI].DropLast(m_poiPrevious);
        m_map->rgns[KIND_POINT].Append(&rgn);
        rgn.kind = KIND_POINT;
        m_kind = KIND_POINT;
    }
    if (m_typePending) ResolveType(m_typeOffset);
    const uint16_t kind = rgn.kind;
    bool endAsIs = true;
    std::string_view end;
    if (endLine != nullptr) {
        end = std::string_view(endLine->begin, static_cast<size_t>(endLine->textEnd - endLine->begin));
        endAsIs = end == (m_modern ? std::string_view("[END]") : kRgnEnds[kind]);
    }
    if (m_sectionAsIs && endAsIs) {
        rgn.section = m_modern ? ERgnSection::Modern : ERgnSection::Rgn;
    } else {
        rgn.section = ERgnSection::AsRead;
        rgn.keys.Append(CRgnKeys::kSectionLine,
                        m_sectionAsIs ? (m_modern ? kModernSectionNames[kind] : kRgnSections[kind]) : m_sectionLine);
        if (endLine != nullptr) rgn.keys.Append(CRgnKeys::kEndLine, end);
    }
    rgn.keys.ShrinkToFit();
}

void CPolishLoader::SetType(const SLine& line, std::string_view value) {
    const STypeCode code = ReadTypeCode(value.data(), value.data() + value.size());
    m_typeCode = code.value;
    m_typeSeen = true;
    m_typeOffset = Offset(line.begin);
    m_typeText.assign(value);
    CRgn& rgn = *m_rgn;
    rgn.keys.RemoveOwn(CRgnKeys::kTypeLine);
    // A code the catalogue cannot hold is written back as the file gave it.
    if (code.value > 0xffff) rgn.keys.Append(CRgnKeys::kTypeLine, std::string_view(line.begin, static_cast<size_t>(line.textEnd - line.begin)));
    // A [POI] learns its kind only at its end (City=Y).
    if (m_modern && m_kind == KIND_POI) {
        m_typePending = true;
        return;
    }
    ResolveType(m_typeOffset);
}

void CPolishLoader::ResolveType(uint32_t offset) {
    CRgn& rgn = *m_rgn;
    m_typePending = false;
    const uint16_t kind = rgn.kind;
    const char* const section = m_modern ? kModernNames[kind] : kRegionNames[kind];
    // A code beyond 16 bits is no key of the catalogue.
    const CTypeDesc* type =
        m_typeCode <= 0xffff ? FindTypeDesc(static_cast<uint16_t>(m_typeCode), kind) : UnknownTypeDesc();
    if (m_typeCode > 0xffff) {
        const SShortText text(m_typeText.data(), m_typeText.size());
        if (Reports()) ErrorLog().WarningAt(offset, "Unknown type %s, %s.", text.text, section);
    } else if (type == UnknownTypeDesc()) {
        if (Reports()) ErrorLog().WarningAt(offset, "Unknown type 0x%x, %s.", static_cast<unsigned>(m_typeCode), section);
    }
    rgn.type = type;
    rgn.typeCode = static_cast<uint16_t>(m_typeCode);
}

bool CPolishLoader::CheckLevel(const SLine& line, std::string_view suffix, uint32_t& level,
                               const char* incorrectFormat, const char* lastLevelFormat) {
    const size_t levels = m_map->levels.size();
    const bool number = AllDigits(suffix);
    level = number ? LevelNumber(suffix) : 0;
    if (!number || level >= levels) {
        // Quoted as the file spells it: a huge or broken number must not read as another.
        const SShortText text(suffix.data(), suffix.size());
        if (Reports()) ErrorLog().WarningAt(Offset(line.begin), incorrectFormat, text.text);
        return false;
    }
    if (level == levels - 1) {
        if (Reports()) ErrorLog().WarningAt(Offset(line.begin), lastLevelFormat, static_cast<int>(level));
        return false;
    }
    return true;
}

uint16_t CPolishLoader::NextOrder() {
    const uint32_t order = std::min<uint32_t>(m_geometry, CRgnKeys::kLastPlace);
    ++m_geometry;
    return static_cast<uint16_t>(order);
}

void CPolishLoader::KeepRegionLine(const SLine& line) {
    m_rgn->keys.Append(std::min<uint32_t>(m_geometry, CRgnKeys::kLastPlace),
                       std::string_view(line.begin, static_cast<size_t>(line.textEnd - line.begin)));
}

void CPolishLoader::ReadRegionKey(const SLine& line) {
    const char* const p = line.begin;
    const char* const end = line.textEnd;
    const SRgnKey key = CRgnKeys::Split(std::string_view(p, static_cast<size_t>(end - p)));
    const std::string_view name = key.name;
    const bool hasEquals = key.text.find('=') != std::string_view::npos;
    CRgn& rgn = *m_rgn;
    if (hasEquals && CRgnKeys::NameEquals(name, "Type")) {
        SetType(line, key.value);
    } else if (hasEquals && CRgnKeys::NameEquals(name, "Label")) {
        rgn.label.assign(key.value);
    } else if (hasEquals && CRgnKeys::NameEquals(name, "DirIndicator")) {
        rgn.flags |= RGN_HAS_DIR_INDICATOR;
        if (ReadDecimal(key.value.data(), key.value.data() + key.value.size()) != 0) rgn.flags |= RGN_DIR_INDICATOR;
    } else if (StartsWithNoCase(name, "Data") && hasEquals) {
        uint32_t level = 0;
        if (CheckLevel(line, name.substr(4), level, "Incorrect level: Data%s. The element will be ignored.",
                       "Level%d should be empty. The element will be ignored."))
            ReadData(line, level);
    } else if (StartsWithNoCase(name, "Origin") && hasEquals) {
        uint32_t level = 0;
        if (CheckLevel(line, name.substr(6), level, "Incorrect level: Origin%s. The point will be ignored.",
                       "Level%d should be empty. The point will be ignored."))
            ReadOrigin(line, level);
    } else {
        if (hasEquals && (CRgnKeys::NameEquals(name, "EndLevel") || CRgnKeys::NameEquals(name, "Levels"))) {
            const int32_t top = ReadDecimal(key.value.data(), key.value.data() + key.value.size());
            rgn.endLevel = static_cast<uint8_t>(std::clamp(top, 0, 255));
        } else if (hasEquals && CRgnKeys::NameEquals(name, "City")) {
            m_poiCity = key.value == "Y" || key.value == "y" || key.value == "1";
        } else if (!hasEquals || !IsKnownKey(name)) {
            const SShortText text(p, name.empty() ? static_cast<size_t>(end - p) : static_cast<size_t>(name.data() + name.size() - p));
            if (Reports()) ErrorLog().WarningAt(Offset(p), "Unknown key name %s. It will be kept unchanged.", text.text);
        }
        KeepRegionLine(line);
    }
}

void CPolishLoader::ReadData(const SLine& line, uint32_t level) {
    const char* const value = ValueOf(line.begin, line.textEnd);
    CRgnElement& element = m_rgn->Elements().emplace_back();
    element.level = level;
    element.line = m_line;
    element.offset = Offset(line.begin);
    element.order = NextOrder();
    const size_t length = static_cast<size_t>(line.textEnd - value) + 2;
    const size_t reserved = length / m_bytesPerPoint;
    element.points.reserve(reserved);
    const size_t count = m_numbers->ParsePointList(value, line.textEnd, element.points);
    // A list longer than the estimate has grown by doubling; keep only what it holds.
    if (count > reserved) element.points.shrink_to_fit();
    if (count > 0) {
        const size_t perPoint = length / count;
        m_bytesPerPoint = perPoint > 0 ? static_cast<uint32_t>(perPoint) : 22;
    }
}

void CPolishLoader::ReadOrigin(const SLine& line, uint32_t level) {
    const char* const value = ValueOf(line.begin, line.textEnd);
    point_t point;
    const char* next = nullptr;
    if (!m_numbers->ParsePoint(value, line.textEnd, point, next)) return;
    CRgnOrigin& origin = m_rgn->Origins().emplace_back();
    origin.point = point;
    origin.level = level;
    origin.line = m_line;
    origin.offset = Offset(line.begin);
    origin.order = NextOrder();
}

void CPolishLoader::ReadAttachment(const SLine& line) {
    // Attachments load in file order on the joining thread.
    if (m_pieceMap != nullptr) {
        m_readAgain = true;
        return;
    }
    const char* const p = line.begin;
    const char* const end = line.textEnd;
    const char* open = nullptr;
    if (HasPrefixNoCase(p + 2, end, "IMAGE,"))
        open = p + 8;
    else if (HasPrefixNoCase(p + 2, end, "FILE,"))
        open = p + 7;
    else
        return;
    // A known keyword without its quoted path is a broken attachment, worth a word.
    const char* const close =
        open < end && *open == '"' ? static_cast<const char*>(std::memchr(open + 1, '"', static_cast<size_t>(end - open - 1)))
                                   : nullptr;
    if (close == nullptr || static_cast<size_t>(close - open - 1) > kMaxAttachmentPath) {
        if (Reports()) ErrorLog().WarningAt(Offset(p), "Unexpected format of attachment definition.");
        return;
    }
    const std::string written(open + 1, close);
    const std::string path = ResolveAttachmentPath(m_path, written);
    const std::string canonical = CanonicalFilePath(path);
    if (CAttachmentChain::IsLoading(canonical)) {
        if (Reports()) ErrorLog().WarningAt(Offset(p), "Attached file '%s' is already being loaded. It will be ignored.",
                             written.c_str());
        return;
    }
    if (!AdmitAttachment(Offset(p), canonical, path, written)) return;
    ErrorLog().Message("%s", "");
    ErrorLog().Message("Loading attached file '%s'...", written.c_str());
    CMap attached;
    bool native = false;
    if (!LoadFile(path, attached, native)) {
        NoteFailedAttachment(written);
        return;
    }
    // A Polish map attached is written with the map: its digits must survive the save.
    if (native) m_attachedPrecision = std::max(m_attachedPrecision, attached.precision);
    m_map->Merge(attached);
    ErrorLog().Message("%s", "");
}
