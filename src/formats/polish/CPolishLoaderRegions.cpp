// The region sections and attachment lines of CPolishLoader.
#include <cstring>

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
constexpr size_t kMaxAttachmentPath = 260;

}  // namespace

void CPolishLoader::StartRegion(uint16_t kind, const SLine& line) {
    const char* const p = line.begin;
    if (!m_headerSeen) ErrorLog().WarningAt(Offset(p), "[IMG ID] section should be defined first.");
    m_kind = kind;
    m_state = InRegion10 + kind;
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
    rgn.ordinal = m_ordinal++;
    rgn.file = m_file;
    m_rgn = &rgn;
}

bool CPolishLoader::CheckLevel(const SLine& line, uint32_t level, const char* incorrectFormat,
                               const char* lastLevelFormat) {
    const size_t levels = m_map->levels.size();
    if (level >= levels) {
        ErrorLog().WarningAt(Offset(line.begin), incorrectFormat, static_cast<int>(level));
        return false;
    }
    if (level == levels - 1) {
        ErrorLog().WarningAt(Offset(line.begin), lastLevelFormat, static_cast<int>(level));
        return false;
    }
    return true;
}

void CPolishLoader::ReadRegionKey(const SLine& line) {
    const char* const p = line.begin;
    const char* const end = line.textEnd;
    const char* const value = ValueOf(p, end);
    CRgn& rgn = *m_rgn;
    if (HasPrefixNoCase(p, end, "Type=")) {
        const uint32_t code = ReadTypeCode(value, end);
        // A code beyond 16 bits is no key of the catalogue.
        const CTypeDesc* type = code <= 0xffff ? FindTypeDesc(static_cast<uint16_t>(code), m_kind) : UnknownTypeDesc();
        if (type == UnknownTypeDesc())
            ErrorLog().WarningAt(Offset(p), "Unknown type 0x%x, %s.", code & 0xffff, kRegionNames[m_kind]);
        rgn.type = type;
        rgn.typeCode = static_cast<uint16_t>(code);
    } else if (HasPrefixNoCase(p, end, "Label=")) {
        rgn.label.assign(value, end);
    } else if (HasPrefixNoCase(p, end, "DirIndicator=")) {
        rgn.flags |= RGN_HAS_DIR_INDICATOR;
        if (ReadDecimal(value, end) != 0) rgn.flags |= RGN_DIR_INDICATOR;
    } else if (HasPrefixNoCase(p, end, "Data")) {
        const uint32_t level = static_cast<uint32_t>(static_cast<unsigned char>(CharAfterKey(p, line.next, 4))) - '0';
        if (CheckLevel(line, level, "Incorrect level: Data%d. The element will be ignored.",
                       "Level%d should be empty. The element will be ignored."))
            ReadData(line, level);
    } else if (HasPrefixNoCase(p, end, "Origin")) {
        const uint32_t level = static_cast<uint32_t>(static_cast<unsigned char>(CharAfterKey(p, line.next, 6))) - '0';
        if (CheckLevel(line, level, "Incorrect level: Origin%d. The point will be ignored.",
                       "Level%d should be empty. The point will be ignored."))
            ReadOrigin(line, level);
    } else {
        const void* eq = std::memchr(p, '=', static_cast<size_t>(end - p));
        const char* const keyEnd = eq != nullptr ? static_cast<const char*>(eq) : end;
        const SShortText key(p, static_cast<size_t>(keyEnd - p));
        ErrorLog().WarningAt(Offset(p), "Unknown key name %s. It will be ignored.", key.text);
    }
}

void CPolishLoader::ReadData(const SLine& line, uint32_t level) {
    const char* const value = ValueOf(line.begin, line.textEnd);
    CRgnElement& element = m_rgn->elements.emplace_back();
    element.level = level;
    element.line = m_line;
    element.offset = Offset(line.begin);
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
    CRgnOrigin& origin = m_rgn->origins.emplace_back();
    origin.point = point;
    origin.level = level;
    origin.line = m_line;
    origin.offset = Offset(line.begin);
}

void CPolishLoader::ReadAttachment(const SLine& line) {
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
        ErrorLog().WarningAt(Offset(p), "Unexpected format of attachment definition.");
        return;
    }
    const std::string written(open + 1, close);
    const std::string path = ResolveAttachmentPath(m_path, written);
    const std::string canonical = CanonicalFilePath(path);
    if (CAttachmentChain::IsLoading(canonical)) {
        ErrorLog().WarningAt(Offset(p), "Attached file '%s' is already being loaded. It will be ignored.",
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
    m_map->Merge(attached);
    ErrorLog().Message("%s", "");
}
