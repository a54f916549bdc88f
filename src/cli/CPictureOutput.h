#pragma once

#include <functional>
#include <string>

class QPaintDevice;

// The picture render writes, in the format its file's extension names: raster formats
// through Qt's image writers, SVG through QSvgGenerator and PDF through QPdfWriter. The
// same drawing function paints every one of them. The target is replaced only once the
// whole picture is written.
class CPictureOutput {
public:
    enum class EKind { Raster, Svg, Pdf };

    // False with a reason when the name's extension is no format we write.
    bool SetPath(const std::string& path, std::string& error);
    bool IsVector() const { return m_kind != EKind::Raster; }
    bool IsPng() const { return m_kind == EKind::Raster && m_rasterFormat == "png"; }
    // PNG's zlib level, 0 to 9.
    void SetCompression(int level) { m_compression = level; }

    // Has draw paint the picture of the size, background included (one painter from
    // start to end: a vector document is complete when its painter ends), and writes it.
    bool Write(int width, int height, const std::function<void(QPaintDevice&)>& draw, std::string& error) const;

private:
    std::string m_path;
    EKind m_kind = EKind::Raster;
    std::string m_rasterFormat;  // Qt's name of the raster format
    int m_compression = 1;       // zlib's fastest level: at the default 6, encoding outlasted the render pass
};
