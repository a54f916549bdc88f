#pragma once

// The member names that the GeoJSON writer and reader share. name and type_name follow
// GIS habits: QGIS and JOSM label a feature by its "name".
namespace geojson {

inline constexpr const char* kKind = "kind";                // 0 POI, 1 point, 2 polyline, 3 polygon
inline constexpr const char* kType = "type";                // type code, "0x2f01"
inline constexpr const char* kTypeName = "type_name";      // the catalogue's name of the type
inline constexpr const char* kName = "name";                // the label
inline constexpr const char* kLevel = "level";
inline constexpr const char* kAttached = "attached";        // from an attached track or waypoint file
inline constexpr const char* kRegion = "region";            // position of the region in the file
inline constexpr const char* kComment = "comment";          // comment lines before the section
inline constexpr const char* kDirIndicator = "dir_indicator";
inline constexpr const char* kReversedRings = "reversed_rings";  // rings turned for RFC 7946's winding
// The Polish header, a foreign member of the FeatureCollection.
inline constexpr const char* kHeader = "polish_header";
inline constexpr const char* kHeaderLines = "lines";
inline constexpr const char* kRgnLimit = "rgn_limit";
inline constexpr const char* kLevels = "levels";
inline constexpr const char* kZooms = "zooms";
inline constexpr const char* kPrecision = "precision";

}  // namespace geojson
