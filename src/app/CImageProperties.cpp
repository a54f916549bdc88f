#include "app/CImageProperties.h"

#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "io/Printf.h"
#include "model/CRasterImage.h"

namespace {

constexpr int kPointCount = 4;

std::string Longitude(float x) { return StrPrintf("%s %.6f", x > 0 ? "E" : "W", std::fabs(x)); }
std::string Latitude(float y) { return StrPrintf("%s %.6f", y > 0 ? "N" : "S", std::fabs(y)); }

// The fields of "MMPXY,n,x,y" or "MMPLL,n,lon,lat" after the tag, blanks allowed.
std::optional<std::array<double, 3>> ReadFields(const std::string& rest) {
    std::array<double, 3> values{};
    std::istringstream in(rest);
    in.imbue(std::locale::classic());
    char comma = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!(in >> comma) || comma != ',' || !(in >> values[i])) return std::nullopt;
    }
    return values;
}

}  // namespace

CImageProperties::CImageProperties(const CRasterImage& image) : m_path(image.path) {
    const rect_t& r = image.rect;
    m_fields.push_back({"File name:", image.path.empty() ? "(no associated file)" : image.path});
    m_fields.push_back({"Size:", StrPrintf("%d x %d pixels", image.Width(), image.Height())});
    m_fields.push_back({"Left:", Longitude(r.x0)});
    m_fields.push_back({"Right:", Longitude(r.x1)});
    m_fields.push_back({"Top:", Latitude(r.y1)});
    m_fields.push_back({"Bottom:", Latitude(r.y0)});
    if (image.Width() > 0 && image.Height() > 0)
        m_fields.push_back({"Pixel size:", StrPrintf("%.8f x %.8f degrees", (r.x1 - r.x0) / image.Width(),
                                                     (r.y1 - r.y0) / image.Height())});
    if (image.unavailable) m_fields.push_back({"State:", "the picture could not be loaded"});
}

std::string CImageProperties::ReadCalibrationPoints() const {
    if (m_path.empty()) return "(No associated file)";
    std::ifstream in(m_path, std::ios::binary);
    if (!in) return "(Can't open the file)";
    struct SPoint {
        std::optional<std::array<double, 3>> pixel, position;
    };
    std::array<SPoint, kPointCount> points;
    for (std::string line; std::getline(in, line);) {
        const bool pixel = line.rfind("MMPXY", 0) == 0;
        if (!pixel && line.rfind("MMPLL", 0) != 0) continue;
        const auto fields = ReadFields(line.substr(5));
        if (!fields || (*fields)[0] < 1 || (*fields)[0] > kPointCount) continue;
        SPoint& point = points[static_cast<std::size_t>((*fields)[0]) - 1];
        (pixel ? point.pixel : point.position) = fields;
    }
    std::string text;
    for (int i = 0; i < kPointCount; ++i) {
        const SPoint& p = points[static_cast<std::size_t>(i)];
        if (!p.pixel && !p.position) continue;
        text += StrPrintf("Point %d:", i + 1);
        if (p.pixel) text += StrPrintf(" pixel (%.0f, %.0f)", (*p.pixel)[1], (*p.pixel)[2]);
        if (p.position) text += StrPrintf(" at %.6f, %.6f", (*p.position)[1], (*p.position)[2]);
        text += '\n';
    }
    return text.empty() ? "(No calibration points in the file)" : text;
}
