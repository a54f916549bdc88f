#include "qt/CQtImageDecoder.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "io/CErrorLog.h"
#include "qt/CQtImageDecoderMessages.h"
#include "qt/CQtImageDecoderPngCheck.h"
#include "qt/CQtImageDecoderReader.h"
#include "qt/CQtImageReader.h"
#include "system/MachineMemory.h"

namespace {

SImageOpenResult Routed(SImageOpenResult result) {
    if (result.reader) result.reader = std::make_unique<CQtImageDecoderReader>(std::move(result.reader));
    return result;
}

}  // namespace

CQtImageDecoder::CQtImageDecoder() {
    // Scanned maps are far beyond Qt's default cap of 256 MB per image. The import
    // refuses what will not fit before decoding; Qt's own cap, a quarter of the
    // machine's memory, backs that up for any other picture.
    const uint64_t memory = MachineMemoryBytes();
    QImageReader::setAllocationLimit(memory == 0 ? 0 : static_cast<int>(std::min<uint64_t>(memory / 4 >> 20, INT_MAX)));
    CQtImageDecoderMessages::Install();
}

SImageOpenResult CQtImageDecoder::OpenFile(const std::string& path) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    if (QFile file(name); file.open(QIODevice::ReadOnly)) {
        if (const std::optional<std::string> damage = FindPngDamage(file)) {
            ErrorLog().Warning("The PNG image is damaged: %s.", damage->c_str());
            return {EImageStatus::InvalidParameter, nullptr};
        }
    }
    const CQtImageDecoderMessages routed;
    return Routed(CQtImageReader::OpenFile(name));
}

SImageOpenResult CQtImageDecoder::OpenData(std::vector<char> data) {
    const CQtImageDecoderMessages routed;
    return Routed(CQtImageReader::OpenData(QByteArray(data.data(), static_cast<qsizetype>(data.size()))));
}
