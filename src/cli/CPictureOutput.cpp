#include "cli/CPictureOutput.h"

#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <filesystem>
#include <string_view>

#include "KarteoVersion.h"
#include "cli/PngWriter.h"

namespace {

struct SFormat {
    std::string_view extension;
    CPictureOutput::EKind kind;
    const char* qtFormat;
};

constexpr SFormat kFormats[] = {
    {".png", CPictureOutput::EKind::Raster, "png"},   {".jpg", CPictureOutput::EKind::Raster, "jpeg"},
    {".jpeg", CPictureOutput::EKind::Raster, "jpeg"}, {".bmp", CPictureOutput::EKind::Raster, "bmp"},
    {".tif", CPictureOutput::EKind::Raster, "tiff"},  {".tiff", CPictureOutput::EKind::Raster, "tiff"},
    {".webp", CPictureOutput::EKind::Raster, "webp"}, {".svg", CPictureOutput::EKind::Svg, ""},
    {".pdf", CPictureOutput::EKind::Pdf, ""},
};

std::string LowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

}  // namespace

bool CPictureOutput::SetPath(const std::string& path, std::string& error) {
    const std::string extension = LowerExtension(path);
    for (const SFormat& format : kFormats) {
        if (format.extension != extension) continue;
        if (format.kind == EKind::Raster && !QImageWriter::supportedImageFormats().contains(format.qtFormat)) {
            error = "this system cannot write " + std::string(format.qtFormat) +
                    " pictures (Qt's image format plugins are missing)";
            return false;
        }
        m_path = path;
        m_kind = format.kind;
        m_rasterFormat = format.qtFormat;
        return true;
    }
    error = "cannot tell the picture format of '" + path + "': use .png, .jpg, .bmp, .tif, .webp, .svg or .pdf";
    return false;
}

bool CPictureOutput::Write(int width, int height, const std::function<void(QPaintDevice&)>& draw,
                           std::string& error) const {
    QSaveFile file(QString::fromStdString(m_path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot write '" + m_path + "': " + file.errorString().toStdString();
        return false;
    }
    switch (m_kind) {
        case EKind::Raster: {
            QImage picture(width, height, QImage::Format_RGB32);
            draw(picture);
            if (m_rasterFormat == "png") {
                std::string reason;
                if (!WritePng(picture, file, m_compression, reason)) {
                    error = "cannot write '" + m_path + "': " + reason;
                    file.cancelWriting();
                    return false;
                }
                break;
            }
            QImageWriter writer(&file, m_rasterFormat.c_str());
            if (!writer.write(picture)) {
                error = "cannot write '" + m_path + "': " + writer.errorString().toStdString();
                file.cancelWriting();
                return false;
            }
            break;
        }
        case EKind::Svg: {
            QSvgGenerator svg;
            svg.setOutputDevice(&file);
            // At the 96 dots per inch of CSS pixels a viewer shows the picture at its size.
            svg.setResolution(96);
            svg.setSize(QSize(width, height));
            svg.setViewBox(QRect(0, 0, width, height));
            svg.setTitle(QStringLiteral("Map"));
            svg.setDescription(QStringLiteral("Drawn by karteo-cli " KARTEO_VERSION));
            draw(svg);
            break;
        }
        case EKind::Pdf: {
            // One point per pixel, so that the page has the picture's size.
            QPdfWriter pdf(&file);
            pdf.setResolution(72);
            pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setCreator(QStringLiteral("karteo-cli " KARTEO_VERSION));
            draw(pdf);
            break;
        }
    }
    if (!file.commit()) {
        error = "cannot write '" + m_path + "': " + file.errorString().toStdString();
        return false;
    }
    return true;
}
