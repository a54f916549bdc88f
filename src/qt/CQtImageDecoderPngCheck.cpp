#include "qt/CQtImageDecoderPngCheck.h"

#include <QIODevice>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 kSignatureSize = 8;

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t UpdateCrc(uint32_t crc, const char* data, qint64 size) {
    const auto& table = CrcTable();
    for (qint64 i = 0; i < size; ++i) crc = table[(crc ^ static_cast<uint8_t>(data[i])) & 0xff] ^ (crc >> 8);
    return crc;
}

uint32_t BigEndian(const char* p) {
    const auto* u = reinterpret_cast<const uint8_t*>(p);
    return static_cast<uint32_t>(u[0]) << 24 | static_cast<uint32_t>(u[1]) << 16 | static_cast<uint32_t>(u[2]) << 8 | u[3];
}

std::optional<std::string> WalkChunks(QIODevice& device) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        char header[8];
        if (device.read(header, 8) != 8) return "the file ends before its IEND chunk";
        const uint32_t length = BigEndian(header);
        const std::string type(header + 4, 4);
        if (length > 0x7fffffffu) return "chunk " + type + " has an impossible length";
        uint32_t crc = UpdateCrc(0xffffffffu, header + 4, 4);
        for (qint64 left = length; left > 0;) {
            const qint64 part = std::min<qint64>(left, static_cast<qint64>(buffer.size()));
            if (device.read(buffer.data(), part) != part) return "the file ends inside chunk " + type;
            crc = UpdateCrc(crc, buffer.data(), part);
            left -= part;
        }
        char stored[4];
        if (device.read(stored, 4) != 4) return "the file ends inside chunk " + type;
        if ((crc ^ 0xffffffffu) != BigEndian(stored)) return "chunk " + type + " fails its CRC";
        if (type == "IEND") return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> FindPngDamage(QIODevice& device) {
    const QByteArray start = device.peek(kSignatureSize);
    if (start != QByteArray(kSignature, kSignatureSize)) return std::nullopt;
    device.seek(kSignatureSize);
    std::optional<std::string> damage = WalkChunks(device);
    device.seek(0);
    return damage;
}
