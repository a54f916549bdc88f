#pragma once

#include <map>
#include <string>
#include <vector>

// One feature as GDAL's ogrinfo lists it: its fields as text and its geometry as WKT
// (empty for a feature without geometry).
struct SOgrFeature {
    std::map<std::string, std::string> fields;
    std::string geometry;
};

// GDAL's ogrinfo as an independent reader of the files we write.
class COgrInfo {
public:
    static bool Available();
    // "ogrinfo -ro -al -so": the summary, with "Feature Count: N" and "Geometry: ...".
    static std::string Summary(const std::string& path);
    // "ogrinfo -ro -al": every feature; ok is false when ogrinfo failed.
    static std::vector<SOgrFeature> Features(const std::string& path, bool& ok);
    // The number after "Feature Count: " in a summary, or -1.
    static long FeatureCount(const std::string& summary);
};
