#include "qt/CQtImageReader.h"

#include <QBuffer>
#include <QFile>

#include <cstring>

#include "model/CRasterImage.h"
#include "qt/CStoppableDevice.h"

CQtImageReader::CQtImageReader() = default;

CQtImageReader::~CQtImageReader() = default;

SImageOpenResult CQtImageReader::OpenFile(const QString& path) {
    auto reader = std::make_unique<CQtImageReader>();
    auto file = std::make_unique<CStoppableDevice<QFile>>([r = reader.get()] { return r->StopRequested(); });
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly)) return {EImageStatus::FileNotFound, nullptr};
    SImageOpenResult result = reader->ReadHeader(std::move(file));
    if (result.status == EImageStatus::Ok) result.reader = std::move(reader);
    return result;
}

SImageOpenResult CQtImageReader::OpenData(QByteArray data) {
    auto reader = std::make_unique<CQtImageReader>();
    auto buffer = std::make_unique<CStoppableDevice<QBuffer>>([r = reader.get()] { return r->StopRequested(); });
    buffer->setData(std::move(data));
    buffer->open(QIODevice::ReadOnly);
    SImageOpenResult result = reader->ReadHeader(std::move(buffer));
    if (result.status == EImageStatus::Ok) result.reader = std::move(reader);
    return result;
}

SImageOpenResult CQtImageReader::ReadHeader(std::unique_ptr<QIODevice> device) {
    m_device = std::move(device);
    m_reader.setDevice(m_device.get());
    // Pixel positions of a calibration count in the stored image, as other programs read it.
    m_reader.setAutoTransform(false);
    if (!m_reader.canRead()) return {EImageStatus::UnknownFormat, nullptr};
    m_size = m_reader.size();
    if (!m_size.isValid()) {
        // A format that tells its size only by decoding.
        if (!m_reader.read(&m_image)) return {ErrorStatus(), nullptr};
        m_size = m_image.size();
        m_decoded = true;
    }
    return {EImageStatus::Ok, nullptr};
}

bool CQtImageReader::Allocate() {
    if (!m_image.isNull()) return true;
    // In the format the plugin decodes into, so that it decodes in place.
    QImage::Format format = m_reader.imageFormat();
    if (format == QImage::Format_Invalid) format = QImage::Format_RGB32;
    m_image = QImage(m_size, format);
    return !m_image.isNull();
}

EImageStatus CQtImageReader::Decode(const std::function<bool()>& stopRequested) {
    if (m_decoded) return EImageStatus::Ok;
    m_stopRequested = stopRequested;
    const bool decoded = m_reader.read(&m_image);
    const bool stopped = StopRequested();
    m_stopRequested = nullptr;
    if (decoded && m_image.size() == m_size) {
        m_decoded = true;
        return EImageStatus::Ok;
    }
    if (stopped) return EImageStatus::Aborted;
    return decoded ? EImageStatus::InvalidParameter : ErrorStatus();
}

EImageStatus CQtImageReader::ErrorStatus() const {
    switch (m_reader.error()) {
    case QImageReader::FileNotFoundError: return EImageStatus::FileNotFound;
    case QImageReader::DeviceError: return EImageStatus::Win32Error;
    case QImageReader::UnsupportedFormatError: return EImageStatus::UnknownFormat;
    case QImageReader::InvalidDataError: return EImageStatus::InvalidParameter;
    case QImageReader::UnknownError: break;
    }
    return EImageStatus::GenericError;
}

void CQtImageReader::CopyRows(int first, int count, CImageBuffer& target) const {
    // A view of the rows, converted by Qt whatever the decoded format is.
    QImage rows(m_image.constScanLine(first), m_image.width(), count, m_image.bytesPerLine(), m_image.format());
    if (m_image.format() == QImage::Format_Indexed8 || m_image.format() == QImage::Format_Mono ||
        m_image.format() == QImage::Format_MonoLSB)
        rows.setColorTable(m_image.colorTable());
    const QImage bgr = rows.convertToFormat(QImage::Format_BGR888);
    const size_t rowBytes = static_cast<size_t>(target.width) * 3;
    for (int y = 0; y < count; ++y) std::memcpy(target.Row(first + y), bgr.constScanLine(y), rowBytes);
}
