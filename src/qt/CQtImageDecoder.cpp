#include "qt/CQtImageDecoder.h"

#include <QFile>
#include <QImageReader>

#include "qt/CQtImageReader.h"

CQtImageDecoder::CQtImageDecoder() {
    // Scanned maps are far beyond Qt's default cap of 256 MB per image; a picture that
    // does not fit in memory still fails, at its allocation.
    QImageReader::setAllocationLimit(0);
}

SImageOpenResult CQtImageDecoder::OpenFile(const std::string& path) {
    return CQtImageReader::OpenFile(QFile::decodeName(QByteArray::fromStdString(path)));
}

SImageOpenResult CQtImageDecoder::OpenData(std::vector<char> data) {
    return CQtImageReader::OpenData(QByteArray(data.data(), static_cast<qsizetype>(data.size())));
}
