#include "qt/CQtImageReader.h"

#include <QBuffer>
#include <QFile>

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

bool CQtImageReader::ConvertRows(int first, int count) {
    const int width = m_image.width();
    const QImage::Format format = m_image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
        // In place, the alpha byte dropped: a 24-bit row ends before the 32-bit rows not
        // yet converted begin, and each pixel is read before its bytes are written.
        static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "32-bit pixels are blue, green, red, alpha in memory");
        uchar* const base = m_image.bits();
        const qsizetype from = m_image.bytesPerLine();
        const int to = (width * 3 + 3) & ~3;
        for (int y = first; y < first + count; ++y) {
            const uchar* in = base + y * from;
            uchar* out = base + static_cast<qsizetype>(y) * to;
            for (int x = 0; x < width; ++x, in += 4, out += 3) {
                const uchar blue = in[0];
                const uchar green = in[1];
                const uchar red = in[2];
                out[0] = blue;
                out[1] = green;
                out[2] = red;
            }
        }
        m_rows = {base, width, m_image.height(), to};
        return true;
    }
    // Palettes, grey levels and the rest are converted whole, the first time.
    if (m_rows.data == nullptr) {
        QImage bgr = m_image.convertToFormat(QImage::Format_BGR888);
        if (bgr.isNull()) return false;
        m_image = std::move(bgr);
        m_rows = {m_image.constBits(), width, m_image.height(), static_cast<int>(m_image.bytesPerLine())};
    }
    return true;
}
