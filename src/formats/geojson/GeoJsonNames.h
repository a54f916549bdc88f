#pragma once

#include <string_view>

// The member names that the GeoJSON writer and reader share. name and type_name follow
// GIS habits: QGIS and JOSM label a feature by its "name".
namespace geojson {

inline constexpr const char* kKind = "kind";                // 0 POI, 1 point, 2 polyline, 3 polygon
inline constexpr const char* kType = "type";                // type code, "0x2f01"
inline constexpr const char* kTypeName = "type_name";      // the catalogue's name of the type
inline constexpr const char* kName = "name";                // the label
inline constexpr const char* kLevel = "level";
inline constexpr const char* kOldLabel = "label";  // the label in files of earlier versions, read only
inline constexpr const char* kAttached = "attached";        // from an attached track or waypoint file
inline constexpr const char* kRegion = "region";            // position of the region in the file
inline constexpr const char* kComment = "comment";          // comment lines before the section
inline constexpr const char* kDirIndicator = "dir_indicator";
inline constexpr const char* kReversedRings = "reversed_rings";  // rings turned for RFC 7946's winding
// What the Polish text needs to come back byte for byte: how the section was spelt, the
// region's kept lines with their places, and the places of the feature's geometry lines.
// Each kept key line is also a string property under its own name, for GIS tools.
inline constexpr const char* kSection = "polish_section";  // "modern" or "as_read"; absent for [RGNxx]
inline constexpr const char* kLines = "polish_lines";      // [[place, "line"], ...]
inline constexpr const char* kOrders = "polish_orders";    // one per ring, element or origin
// The Polish header, a foreign member of the FeatureCollection.
inline constexpr const char* kHeader = "polish_header";
inline constexpr const char* kHeaderLines = "lines";
inline constexpr const char* kRgnLimit = "rgn_limit";
inline constexpr const char* kLevels = "levels";
inline constexpr const char* kZooms = "zooms";
inline constexpr const char* kPrecision = "precision";

}  // namespace geojson

namespace geojson {

// True for the names above: a kept key of the same name is not written as a property.
inline bool IsOwnProperty(std::string_view name) {
    for (const char* own : {kKind, kType, kTypeName, kName, kLevel, kOldLabel, kAttached, kRegion, kComment, kDirIndicator,
                            kReversedRings, kSection, kLines, kOrders})
        if (name == own) return true;
    return false;
}

}  // namespace geojson
