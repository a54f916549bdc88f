#include "formats/ozi/COziMapLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/TextMatch.h"
#include "formats/ozi/CFieldScanner.h"
#include "formats/ozi/CImageResampler.h"
#include "formats/ozi/HalfSizeImage.h"
#include "formats/ozi/OziMapImage.h"
#include "formats/ozi/OziProjection.h"
#include "geo/PossiblePosition.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

namespace {

constexpr std::string_view kSignature = "OziExplorer Map Data File";

// The comma-separated fields after a key, blanks around them removed.
std::vector<std::string_view> SplitFields(const char* pos, const char* end) {
    std::vector<std::string_view> fields;
    for (;;) {
        const char* comma = std::find(pos, end, ',');
        std::string_view field(pos, static_cast<size_t>(comma - pos));
        while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
        fields.push_back(field);
        if (comma == end) return fields;
        pos = comma + 1;
    }
}

std::optional<double> FieldNumber(std::string_view field) {
    double value = 0;
    CFieldScanner scan(field.data(), field.data() + field.size());
    if (field.empty() || !scan.Double(value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A 24-bit buffer of the image's size, or none when the memory is not there.
std::optional<CImageBuffer> AllocateBuffer(int width, int height) {
    if (static_cast<int64_t>(width) * 3 + 3 > INT_MAX) return std::nullopt;  // a row's bytes must fit an int
    try {
        return CImageBuffer(width, height);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace

bool COziMapLoader::Detect(const char* data, uint32_t size) {
    return CheckTextEncoding(data, size, true) && HasPrefixNoCase(data, data + size, kSignature);
}

bool COziMapLoader::Load(const char* data, uint32_t size, const std::string& path, CMap& map) {
    if (!CheckTextEncoding(data, size, false)) return false;
    const std::optional<SImagePlacement> placement = ReadCalibration(data, size);
    return placement && AttachImage(*placement, path, map);
}

std::optional<SImagePlacement> COziMapLoader::ReadCalibration(const char* data, uint32_t size) {
    ReadLines(data, data + size);
    if (IsStopRequested()) return std::nullopt;
    return m_calibration.Fit();
}

void COziMapLoader::ReadLines(const char* data, const char* end) {
    for (const char* pos = data; pos < end && !IsStopRequested();) {
        const char* const next = NextLine(pos, end);
        if (*pos != '\r' && *pos != '\n') {
            const bool broken = next[-1] == '\r' || next[-1] == '\n';
            ReadLine(pos, broken ? next - 1 : next, static_cast<uint32_t>(pos - data));
        }
        if (next[-1] == '\n') ++m_line;
        pos = next;
    }
}

void COziMapLoader::ReadLine(const char* line, const char* lineEnd, uint32_t offset) {
    if (m_line == 3) {
        m_imagePath.assign(line, lineEnd);
    } else if (m_line == 5) {
        if (HasPrefixNoCase(line, lineEnd, "WGS 84,"))
            m_calibration.SetDatum(EDatum::Wgs84);
        else if (HasPrefixNoCase(line, lineEnd, "Pulkovo 1942"))
            m_calibration.SetDatum(EDatum::Pulkovo1942);
        else
            m_calibration.SetDatum(EDatum::Unsupported);
    } else if (constexpr std::string_view key = "Map Projection,"; HasPrefixNoCase(line, lineEnd, key)) {
        ReadProjection(line + key.size(), lineEnd, offset);
    } else if (constexpr std::string_view key = "Projection Setup,"; HasPrefixNoCase(line, lineEnd, key)) {
        ReadProjectionSetup(line + key.size(), lineEnd);
    } else if (HasPrefixNoCase(line, lineEnd, "Point")) {
        ReadCalibrationPoint(line, lineEnd);
    } else if (constexpr std::string_view key = "MMPNUM,"; HasPrefixNoCase(line, lineEnd, key)) {
        int count = 0;
        if (!CFieldScanner(line + key.size(), lineEnd).Int(count))
            ErrorLog().WarningAt(offset, "Unexpected format of MMPNUM.");
        else if (count != COziCalibration::kPointCount)
            ErrorLog().WarningAt(offset, "Unexpected value of MMPNUM. Only 4 is supported.");
    } else if (constexpr std::string_view key = "MMPXY,"; HasPrefixNoCase(line, lineEnd, key)) {
        ReadPixelPoint(line + key.size(), lineEnd, offset);
    } else if (constexpr std::string_view key = "MMPLL,"; HasPrefixNoCase(line, lineEnd, key)) {
        ReadGeoPoint(line + key.size(), lineEnd, offset);
    }
}

void COziMapLoader::ReadProjection(const char* name, const char* lineEnd, uint32_t offset) {
    SOziProjection& current = m_calibration.Projection();
    if (const std::optional<SOziProjection> known = OziProjectionByName(std::string_view(name, lineEnd - name))) {
        current.projection = known->projection;
        current.grid = known->grid;
        return;
    }
    ErrorLog().WarningAt(offset, "Unsupported projection type.");
    current.projection = EProjection::LatitudeLongitude;
}

// Origin latitude, central meridian, scale, false easting and northing, standard parallels.
void COziMapLoader::ReadProjectionSetup(const char* fields, const char* lineEnd) {
    const std::vector<std::string_view> values = SplitFields(fields, lineEnd);
    auto& setup = m_calibration.Projection().setup;
    for (size_t i = 0; i < setup.size() && i < values.size(); ++i) setup[i] = FieldNumber(values[i]);
}

// A Point line's grid part names the UTM zone (field 13) and hemisphere (field 16).
void COziMapLoader::ReadCalibrationPoint(const char* line, const char* lineEnd) {
    SOziProjection& projection = m_calibration.Projection();
    if (projection.utmZone != 0) return;
    const std::vector<std::string_view> fields = SplitFields(line, lineEnd);
    if (fields.size() < 17 || fields[13].empty() || fields[16].empty()) return;
    const std::optional<double> zone = FieldNumber(fields[13]);
    if (!zone || *zone < 1 || *zone > 60) return;
    projection.utmZone = static_cast<int>(*zone);
    projection.utmSouth = fields[16] == "S" || fields[16] == "s";
    projection.utmHemisphereGiven = true;
}

void COziMapLoader::ReadPixelPoint(const char* fields, const char* lineEnd, uint32_t offset) {
    CFieldScanner scan(fields, lineEnd);
    int number = 0;
    int x = 0;
    int y = 0;
    if (!(scan.Int(number) && scan.Literal(',') && scan.Int(x) && scan.Literal(',') && scan.Int(y))) {
        ErrorLog().WarningAt(offset, "Unexpected format of MMPXY line.");
        return;
    }
    m_calibration.SetPixel(number, x, y);
}

void COziMapLoader::ReadGeoPoint(const char* fields, const char* lineEnd, uint32_t offset) {
    CFieldScanner scan(fields, lineEnd);
    int number = 0;
    double lon = 0;
    double lat = 0;
    if (!(scan.Int(number) && scan.Literal(',') && scan.Double(lon) && scan.Literal(',') && scan.Double(lat))) {
        ErrorLog().WarningAt(offset, "Unexpected format of MMPLL line.");
        return;
    }
    if (!IsPossiblePosition(lon, lat)) {
        WarnImpossiblePosition(offset, std::string_view(fields, lineEnd));
        return;
    }
    m_calibration.SetPosition(number, lon, lat);
}

bool COziMapLoader::AttachImage(const SImagePlacement& placement, const std::string& calibrationPath,
                                CMap& map) const {
    const std::optional<std::string> imagePath = FindMapImage(m_imagePath, calibrationPath);
    if (!imagePath) return false;
    std::unique_ptr<IImageReader> decoded = DecodeMapImage(*imagePath);
    if (!decoded) return false;
    const int width = decoded->Width();
    const int height = decoded->Height();
    if (width < 2 || height < 2) {
        ErrorLog().Warning("Image should have dimensions > 1 pixel.");
        return false;
    }

    // The decoded picture becomes the 24-bit source of the transform in its own memory:
    // no second full-size copy.
    switch (ConvertDecodedImage(*decoded)) {
    case EConversion::Done: break;
    case EConversion::Stopped: return false;
    case EConversion::OutOfMemory: ErrorLog().Warning("Not enough memory."); return false;
    }

    std::optional<CImageBuffer> output = AllocateBuffer(width, height);
    if (!output) {
        ErrorLog().Warning("Not enough memory to transform image.");
        ErrorLog().Message("Try to change current video mode to diminish color depth.");
        return false;
    }
    ErrorLog().Message("Performing image transform...");
    const CImageResampler resampler(placement.fit, placement.rect, width, height, placement.projected.get());
    if (!resampler.Resample(decoded->Rows(), *output)) return false;
    decoded.reset();  // before the half-size copy: the decoded picture is the largest buffer

    auto picture = std::make_shared<const CImageBuffer>(std::move(*output));
    auto half = std::make_shared<const CImageBuffer>(HalfSizeImage(*picture));
    CRasterImage& image = map.NewImage();
    image.rect = resampler.PlacedRect();
    image.picture = std::move(picture);
    image.half = std::move(half);
    // The calibration file, not the picture: a saved map names its images by the file
    // that the loader can read back.
    image.path = calibrationPath;
    map.noHeader = true;
    SetProgress(100);
    return true;
}

CFileFormat& OziMapFileFormat() {
    static CFileFormat format{
        .factory = []() -> std::unique_ptr<CFileLoader> { return std::make_unique<COziMapLoader>(); },
        .extension = "map",
        .displayName = "OziExplorer map (*.map)",
        .pattern = "*.map",
    };
    return format;
}
