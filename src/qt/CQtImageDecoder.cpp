#include "qt/CQtImageDecoder.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "qt/CQtImageReader.h"
#include "system/MachineMemory.h"

CQtImageDecoder::CQtImageDecoder() {
    // Scanned maps are far beyond Qt's default cap of 256 MB per image. The import
    // refuses what will not fit before decoding; Qt's own cap, a quarter of the
    // machine's memory, backs that up for any other picture.
    const uint64_t memory = MachineMemoryBytes();
    QImageReader::setAllocationLimit(memory == 0 ? 0 : static_cast<int>(std::min<uint64_t>(memory / 4 >> 20, INT_MAX)));
}

SImageOpenResult CQtImageDecoder::OpenFile(const std::string& path) {
    return CQtImageReader::OpenFile(QFile::decodeName(QByteArray::fromStdString(path)));
}

SImageOpenResult CQtImageDecoder::OpenData(std::vector<char> data) {
    return CQtImageReader::OpenData(QByteArray(data.data(), static_cast<qsizetype>(data.size())));
}
