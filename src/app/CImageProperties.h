#pragma once

#include <string>
#include <vector>

struct CRasterImage;

// What the image properties dialog shows of one raster image: its calibration file, its
// size, the rectangle the fit placed it in and the size of a pixel there, and the
// calibration points read back from the file. Made under the map lock; reading the points
// needs none, as it works on the copied path.
class CImageProperties {
public:
    struct SField {
        std::string label;
        std::string value;
    };

    explicit CImageProperties(const CRasterImage& image);

    const std::vector<SField>& Fields() const { return m_fields; }
    // One line per calibration point of the file, "Point N: pixel (X, Y) at LON, LAT" as
    // far as the file gives them, or why there are none.
    std::string ReadCalibrationPoints() const;

private:
    std::vector<SField> m_fields;
    std::string m_path;
};
