#include "formats/ozi/COziMapLoader.h"

#include <climits>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "formats/TextMatch.h"
#include "formats/ozi/CFieldScanner.h"
#include "formats/ozi/CImageResampler.h"
#include "formats/ozi/HalfSizeImage.h"
#include "formats/ozi/OziMapImage.h"
#include "geo/PossiblePosition.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

namespace {

constexpr std::string_view kSignature = "OziExplorer Map Data File";

struct SProjectionName {
    std::string_view name;
    EProjection projection;
};

constexpr SProjectionName kProjections[] = {
    {"Mercator,", EProjection::Mercator},
    {"Latitude/Longitude,", EProjection::LatitudeLongitude},
    {"Lambert Conformal Conic,", EProjection::LambertConformalConic},
    {"Transverse Mercator,", EProjection::TransverseMercator},
};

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
    ReadLines(data, data + size);
    if (IsStopRequested()) return false;
    const std::optional<SImagePlacement> placement = m_calibration.Fit();
    return placement && AttachImage(*placement, path, map);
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
    for (const SProjectionName& known : kProjections) {
        if (HasPrefixNoCase(name, lineEnd, known.name)) {
            m_calibration.SetProjection(known.projection);
            return;
        }
    }
    ErrorLog().WarningAt(offset, "Unsupported projection type.");
    m_calibration.SetProjection(EProjection::LatitudeLongitude);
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
    const CImageResampler resampler(placement.fit, placement.rect, width, height);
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
