#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "formats/ozi/COziCalibration.h"
#include "formats/ozi/SPixelFit.h"
#include "io/CFileFormat.h"

struct CFileFormat;
struct SImagePlacement;

// An OziExplorer calibration file (.map): finds and decodes the raster image it names,
// resamples it north-up and attaches it to the map.
class COziMapLoader final : public CFileLoader {
public:
    bool Detect(const char* data, uint32_t size) override;
    bool Load(const char* data, uint32_t size, const std::string& path, CMap& map) override;

    // The calibration's lines read and fitted, without the image: where the image goes.
    std::optional<SImagePlacement> ReadCalibration(const char* data, uint32_t size);

private:
    void ReadLines(const char* data, const char* end);
    void ReadLine(const char* line, const char* lineEnd, uint32_t offset);
    void ReadProjection(const char* name, const char* lineEnd, uint32_t offset);
    void ReadProjectionSetup(const char* fields, const char* lineEnd);
    void ReadCalibrationPoint(const char* line, const char* lineEnd);
    void ReadPixelPoint(const char* fields, const char* lineEnd, uint32_t offset);
    void ReadGeoPoint(const char* fields, const char* lineEnd, uint32_t offset);
    bool AttachImage(const SImagePlacement& placement, const std::string& calibrationPath, CMap& map) const;

    uint32_t m_line = 1;
    std::string m_imagePath;  // line 3 as written
    COziCalibration m_calibration;
};

CFileFormat& OziMapFileFormat();
