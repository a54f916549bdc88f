#include "app/CObjectProperties.h"

#include "app/CReadOnlyFile.h"
#include "app/TextLines.h"
#include "geo/Geodesic.h"
#include "io/Printf.h"
#include "model/CRgn.h"
#include "model/CodePage.h"
#include "model/TypeCatalogue.h"

CObjectProperties::CObjectProperties(const CRgn& rgn, unsigned codePage)
    : m_hasFile(rgn.file != nullptr),
      m_path(rgn.file != nullptr ? rgn.file->path : std::string()),
      m_fileOffset(rgn.fileOffset),
      m_endOffset(rgn.endOffset),
      m_codePage(codePage) {
    if ((rgn.flags & RGN_ATTACHED) == 0)
        m_title = "Object properties";
    else
        m_title = rgn.kind == KIND_POI ? "Waypoint properties" : "Track properties";

    uint32_t elements = 0;
    uint64_t points = 0;
    for (const CRgnElement& e : rgn.Elements()) {
        if (e.removed) continue;
        ++elements;
        points += e.points.size();
    }
    // As signed numbers: a region made by an edit has all ones (-1) for its place.
    const auto asInt = [](uint32_t v) { return static_cast<int>(static_cast<int32_t>(v)); };
    // A section that was never closed ends before it begins: its size is unknown.
    const std::string size =
        rgn.endOffset < rgn.fileOffset ? std::string() : StrPrintf("%u", rgn.endOffset - rgn.fileOffset);
    m_fields = {
        {"Type:", StrPrintf("%s (0x%x, %s)", rgn.type->name, rgn.typeCode, KindName(rgn.kind))},
        {"Label:", DecodeLabel(rgn.label, codePage)},
        {"Ordinal:", StrPrintf("%d", asInt(rgn.ordinal))},
        {"Elements:", StrPrintf("%u", elements)},
        {"Points:", StrPrintf("%llu", static_cast<unsigned long long>(points))},
        {"File line:", StrPrintf("%d", asInt(rgn.line))},
        {"File offset:", StrPrintf("%d", asInt(rgn.fileOffset))},
        {"Size, byte(s):", size},
        {"File name:", m_hasFile ? m_path : "(no associated file)"},
    };
    // Measured on the WGS 84 ellipsoid: a line's length, a polygon's area without its holes.
    if (rgn.IsPolyline()) {
        double length = 0;
        for (const CRgnElement& e : rgn.Elements())
            if (!e.removed) length += GeodesicLength(e.points, false);
        m_fields.push_back({"Length:", FormatLength(length)});
    } else if (rgn.IsPolygon()) {
        double area = 0;
        double perimeter = 0;
        for (const CRgnElement& e : rgn.Elements()) {
            if (e.removed) continue;
            area += (e.hole ? -1 : 1) * GeodesicArea(e.points);
            perimeter += GeodesicLength(e.points, true);
        }
        m_fields.push_back({"Area:", FormatArea(area < 0 ? 0 : area)});
        m_fields.push_back({"Perimeter:", FormatLength(perimeter)});
    }
}

std::string CObjectProperties::ReadSourceText() const {
    if (!m_hasFile) return "(No associated file)";
    const CReadOnlyFile file(m_path);
    if (!file.IsOpen()) return "(Can't open the file)";
    if (m_endOffset < m_fileOffset) return {};
    std::string bytes;
    if (!file.Read(m_fileOffset, m_endOffset - m_fileOffset, bytes)) return "(Can't read the file)";
    return DecodeFileText(bytes, m_codePage);
}
