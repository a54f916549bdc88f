#include "formats/gpx/CGpxLoader.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/CAttachedFile.h"
#include "formats/gpx/XmlSingleByteEncoding.h"
#include "formats/mapsource/MapSourceSymbols.h"
#include "geo/PossiblePosition.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "model/CodePage.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr size_t kSniffLength = 4096;

// Element names without their namespace (expat joins them with a blank).
std::string_view LocalName(const XML_Char* name) {
    const std::string_view full(name);
    const size_t blank = full.rfind(' ');
    return blank == std::string_view::npos ? full : full.substr(blank + 1);
}

bool Number(const XML_Char* text, double& value) {
    if (text == nullptr) return false;
    std::string_view s(text);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end != s.data();
}

class CGpxReader {
public:
    CGpxReader(CMap& map, const std::string& path, const char* data, uint32_t size)
        : m_map(map), m_file(map, path), m_data(data), m_size(size) {
        // Names stay the UTF-8 that expat hands over: no code page would hold every name a
        // GPS program writes, and the file is never written into the map, so no map
        // compiler ever sees them.
        m_file.SetLabelCoding({ELabelCoding::Unicode, kUtf8CodePage});
    }

    // False when nothing could be read.
    bool Read();

private:
    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        static_cast<CGpxReader*>(self)->Start(LocalName(name), attributes);
    }
    // Names come over in UTF-8 whatever the file's encoding; quotes of the file's lines
    // must read its bytes in the encoding it declares.
    static void XMLCALL OnDeclaration(void* self, const XML_Char* /*version*/, const XML_Char* encoding,
                                      int /*standalone*/) {
        if (encoding == nullptr) return;
        if (const std::optional<unsigned> codePage = QuoteCodePageOfXmlEncoding(encoding))
            static_cast<CGpxReader*>(self)->m_file.SetTextCodePage(*codePage);
    }
    static void XMLCALL OnEnd(void* self, const XML_Char* name) { static_cast<CGpxReader*>(self)->End(LocalName(name)); }
    static void XMLCALL OnText(void* self, const XML_Char* text, int length) {
        auto* reader = static_cast<CGpxReader*>(self);
        if (reader->m_collecting) reader->m_text.append(text, static_cast<size_t>(length));
    }

    void Start(std::string_view name, const XML_Char** attributes);
    void End(std::string_view name);
    std::string_view Parent() const { return m_stack.size() >= 2 ? m_stack[m_stack.size() - 2] : std::string_view(); }
    uint32_t Offset() const { return static_cast<uint32_t>(XML_GetCurrentByteIndex(m_parser)); }
    // Just past the tag being handled; an empty-element tag ends where its start tag did,
    // as expat reports its end with no bytes.
    uint32_t EndOfTag() const {
        const auto count = static_cast<uint32_t>(std::max(XML_GetCurrentByteCount(m_parser), 0));
        return std::max(Offset() + count, m_startTagEnd);
    }
    uint32_t Line() const { return static_cast<uint32_t>(XML_GetCurrentLineNumber(m_parser)); }
    // The position of a wpt, rtept or trkpt; none, with a warning, when it is unusable.
    std::optional<point_t> Position(const XML_Char** attributes) const;
    void AddPolyline(std::vector<point_t>& points, const std::string& name, uint32_t offset, uint32_t line);

    CMap& m_map;
    CAttachedFile m_file;
    const char* const m_data;
    const uint32_t m_size;
    XML_Parser m_parser = nullptr;
    std::vector<std::string> m_stack;
    bool m_collecting = false;
    std::string m_text;
    unsigned m_regions = 0;

    // The waypoint, route or track being read.
    std::optional<point_t> m_waypoint;
    std::string m_name;
    std::string m_symbol;
    uint32_t m_objectOffset = 0;
    uint32_t m_startTagEnd = 0;  // of the last element started
    uint32_t m_objectLine = 0;
    std::vector<point_t> m_points;
};

std::optional<point_t> CGpxReader::Position(const XML_Char** attributes) const {
    const XML_Char* lat = nullptr;
    const XML_Char* lon = nullptr;
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
        if (std::strcmp(a[0], "lat") == 0) lat = a[1];
        if (std::strcmp(a[0], "lon") == 0) lon = a[1];
    }
    double x = 0;
    double y = 0;
    if (!Number(lat, y) || !Number(lon, x)) {
        ErrorLog().WarningAt(Offset(), "Unexpected format of GPX point: lat and lon are required.");
        return std::nullopt;
    }
    if (!IsPossiblePosition(x, y)) {
        WarnImpossiblePosition(Offset(), "lat=" + std::string(lat) + " lon=" + std::string(lon));
        return std::nullopt;
    }
    return point_t{x, y};
}

void CGpxReader::Start(std::string_view name, const XML_Char** attributes) {
    if (IsStopRequested()) {
        XML_StopParser(m_parser, XML_FALSE);
        return;
    }
    m_stack.emplace_back(name);
    m_startTagEnd = Offset() + static_cast<uint32_t>(std::max(XML_GetCurrentByteCount(m_parser), 0));
    const std::string_view parent = Parent();
    if (name == "wpt" || name == "rte" || name == "trk") {
        m_name.clear();
        m_symbol.clear();
        m_points.clear();
        m_objectOffset = Offset();
        m_objectLine = Line();
        if (name == "wpt") m_waypoint = Position(attributes);
    } else if (name == "trkseg") {
        m_points.clear();
    } else if ((name == "rtept" && parent == "rte") || (name == "trkpt" && parent == "trkseg")) {
        if (const std::optional<point_t> p = Position(attributes)) m_points.push_back(*p);
    } else if ((name == "name" && (parent == "wpt" || parent == "rte" || parent == "trk")) ||
               (name == "sym" && parent == "wpt")) {
        m_collecting = true;
        m_text.clear();
    }
}

void CGpxReader::End(std::string_view name) {
    if (m_stack.empty()) return;
    const std::string_view parent = Parent();
    if (m_collecting && (name == "name" || name == "sym")) {
        (name == "name" ? m_name : m_symbol) = m_text;
        m_collecting = false;
    } else if (name == "wpt" && m_waypoint) {
        uint32_t value = 0;  // no symbol: kind 0, type 0
        if (!m_symbol.empty()) SymbolNameValue(m_symbol, value);
        CRgn& rgn = m_file.AddRegion(SymbolKind(value), SymbolTypeCode(value), m_file.TakeOrdinal());
        rgn.label = m_name;
        rgn.fileOffset = m_objectOffset;
        rgn.endOffset = EndOfTag();
        rgn.line = m_objectLine;
        CRgnOrigin& origin = rgn.Origins().emplace_back();
        origin.point = *m_waypoint;
        origin.level = 0;
        origin.line = m_objectLine;
        origin.offset = m_objectOffset;
        m_waypoint.reset();
        ++m_regions;
    } else if (name == "trkseg" && parent == "trk") {
        AddPolyline(m_points, m_name, m_objectOffset, m_objectLine);
    } else if (name == "rte") {
        AddPolyline(m_points, m_name, m_objectOffset, m_objectLine);
    }
    m_stack.pop_back();
    SetProgress(static_cast<int>(static_cast<double>(Offset()) * 50 / std::max<uint32_t>(m_size, 1)));
}

void CGpxReader::AddPolyline(std::vector<point_t>& points, const std::string& name, uint32_t offset, uint32_t line) {
    if (points.empty()) return;
    m_file.AddTrack(std::move(points), name, offset, EndOfTag(), line);
    points.clear();
    ++m_regions;
}

bool CGpxReader::Read() {
    m_parser = XML_ParserCreateNS(nullptr, ' ');
    if (m_parser == nullptr) {
        ErrorLog().Message("Not enough memory.");
        return false;
    }
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(m_parser, OnText);
    XML_SetUnknownEncodingHandler(m_parser, SingleByteEncoding, nullptr);
    XML_SetXmlDeclHandler(m_parser, OnDeclaration);
    const XML_Status status = XML_Parse(m_parser, m_data, static_cast<int>(m_size), XML_TRUE);
    bool ok = true;
    if (status == XML_STATUS_ERROR && XML_GetErrorCode(m_parser) != XML_ERROR_ABORTED) {
        ErrorLog().WarningAt(static_cast<uint32_t>(XML_GetCurrentByteIndex(m_parser)),
                             "GPX file is not well-formed XML: %s (line %lu).",
                             XML_ErrorString(XML_GetErrorCode(m_parser)),
                             static_cast<unsigned long>(XML_GetCurrentLineNumber(m_parser)));
        ok = m_regions > 0;
    }
    XML_ParserFree(m_parser);
    m_parser = nullptr;
    SetProgress(50);
    m_file.HandOver();
    m_map.noHeader = true;
    return ok && !IsStopRequested();
}

}  // namespace

bool CGpxLoader::Detect(const char* data, uint32_t size) {
    std::string_view text(data, std::min<size_t>(size, kSniffLength));
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) text.remove_prefix(kUtf8Mark.size());
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '<' && text.find("<gpx") != std::string_view::npos;
}

bool CGpxLoader::Load(const char* data, uint32_t size, const std::string& path, CMap& map) {
    SetProgress(0);
    return CGpxReader(map, path, data, size).Read();
}

CFileFormat& GpxFileFormat() {
    static CFileFormat format{
        .factory = []() -> std::unique_ptr<CFileLoader> { return std::make_unique<CGpxLoader>(); },
        .extension = "gpx",
        .displayName = "GPS exchange format (*.gpx)",
        .pattern = "*.gpx",
    };
    return format;
}
