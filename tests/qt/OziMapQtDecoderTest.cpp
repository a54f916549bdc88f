#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/formats/ozi/OziMapTestFixture.h"
#include "formats/ozi/ImageSizeLimit.h"
#include "io/Printf.h"
#include "system/MachineMemory.h"
#include "qt/CQtImageDecoder.h"

using namespace ozitest;

namespace {

// Qt has no GIF writer: an uncompressed GIF, every pixel code after a clear code so
// that the code width stays 3 bits.
std::string GifOf(const QImage& image, const std::vector<QRgb>& palette) {
    std::string gif = "GIF89a";
    const auto word = [&gif](int v) {
        gif += static_cast<char>(v & 0xff);
        gif += static_cast<char>(v >> 8);
    };
    word(image.width());
    word(image.height());
    gif += static_cast<char>(0xF1);  // global table of 4 colours
    gif += '\0';
    gif += '\0';
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
        gif += static_cast<char>(qRed(c));
        gif += static_cast<char>(qGreen(c));
        gif += static_cast<char>(qBlue(c));
    }
    gif += ',';
    word(0);
    word(0);
    word(image.width());
    word(image.height());
    gif += '\0';
    gif += '\2';  // minimum code size: clear = 4, end = 5
    std::string codes;
    uint32_t bits = 0;
    int count = 0;
    const auto put = [&](uint32_t code) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            codes += static_cast<char>(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            put(4);
            int index = 0;
            while (index < static_cast<int>(palette.size()) && palette[index] != image.pixel(x, y)) ++index;
            put(static_cast<uint32_t>(index));
        }
    put(5);
    if (count > 0) codes += static_cast<char>(bits & 0xff);
    for (size_t i = 0; i < codes.size(); i += 255) {
        const std::string block = codes.substr(i, 255);
        gif += static_cast<char>(block.size());
        gif += block;
    }
    gif += '\0';
    gif += ';';
    return gif;
}

class OziMapQtDecoder : public COziMapTest {
protected:
    void SetUp() override {
        COziMapTest::SetUp();
        InstallImageDecoder(&m_qtDecoder);
    }

    // 40 x 30 in four flat quarters, so that even JPEG keeps the colours.
    static QImage Quarters() {
        QImage image(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) image.setPixel(x, y, Quarter(x, y));
        return image;
    }
    static QRgb Quarter(int x, int y) {
        static const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 160, 0), qRgb(255, 255, 0)};
        return colours[(x >= 20 ? 1 : 0) + (y >= 15 ? 2 : 0)];
    }

    std::string Encoded(const QImage& image, const char* format) {
        if (std::string(format) == "gif")
            return GifOf(image.convertToFormat(QImage::Format_RGB32),
                         {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 160, 0), qRgb(255, 255, 0)});
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        writer.setQuality(100);
        EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
        return bytes.toStdString();
    }

    bool LoadWithImage(const std::string& name, CMap& map) {
        SCalibrationFile file;
        file.image = "C:\\Scans\\" + name;
        return Load(Write("scan.map", file.Text()), map);
    }

private:
    CQtImageDecoder m_qtDecoder;
};

// A PNG that announces width x height grey pixels; its data holds only the first rows,
// which is all a reader sees before it asks for the pixels.
std::string PngHeaderOf(uint32_t width, uint32_t height) {
    const auto chunk = [](const std::string& type, const std::string& data) {
        const auto be32 = [](uint32_t v) {
            return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                               static_cast<char>(v)};
        };
        const QByteArray body = QByteArray::fromStdString(type + data);
        // CRC-32 of type and data, as PNG asks.
        uint32_t crc = 0xffffffffu;
        for (const char c : body) {
            crc ^= static_cast<uint8_t>(c);
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return be32(static_cast<uint32_t>(data.size())) + type + data + be32(~crc);
    };
    const auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const std::string header = be32(width) + be32(height) + std::string("\x08\x00\x00\x00\x00", 5);
    const QByteArray rows = qCompress(QByteArray(1024, '\0')).mid(4);  // zlib stream without Qt's length
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", rows.toStdString()) +
           chunk("IEND", "");
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Near(const SRgb& p, QRgb q, int tolerance) {
    return std::abs(p.r - qRed(q)) <= tolerance && std::abs(p.g - qGreen(q)) <= tolerance &&
           std::abs(p.b - qBlue(q)) <= tolerance;
}

}  // namespace

TEST_F(OziMapQtDecoder, DecodesEveryFormatOfTheMapScans) {
    struct SCase {
        const char* format;
        const char* name;
        int tolerance;
    };
    const SCase cases[] = {
        {"png", "scan.png", 0}, {"jpeg", "scan.jpg", 12}, {"bmp", "scan.bmp", 0},
        {"gif", "scan.gif", 0}, {"tiff", "scan.tif", 0},
        // The content decides, not the name.
        {"png", "scan.jpg", 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name + std::string(" as ") + c.format);
        ErrorLog().ClearLog();
        Write(c.name, Encoded(Quarters(), c.format));
        CMap map;
        ASSERT_TRUE(LoadWithImage(c.name, map)) << ErrorLog().Text();
        EXPECT_EQ(ErrorLog().GetWarningCount(), 0u) << ErrorLog().Text();
        const CImageBuffer& picture = *map.images[0]->picture;
        ASSERT_EQ(picture.width, 40);
        ASSERT_EQ(picture.height, 30);
        // The calibration is at the image corners: the output is the image, north-up.
        for (const auto& [x, y] : {std::pair{5, 5}, std::pair{35, 5}, std::pair{5, 25}, std::pair{35, 25}})
            EXPECT_TRUE(Near(PixelAt(picture, x, y), Quarter(x, y), c.tolerance)) << x << "," << y;
    }
}

TEST_F(OziMapQtDecoder, AFileNoDecoderTakesGetsThePictureLoadersMessages) {
    struct SCase {
        const char* name;
        std::string bytes;
        std::string last;  // before "Failed to render image file"
    };
    const SCase cases[] = {
        {"scan.png", "not a picture", "WARNING: Image type '.png' is not supported by LoadPicture() API."},
        {"scan.jpg", "not a picture", "WARNING: Failed to read map image: '" + Dir() + "scan.jpg'. Error code: 0x800a01e1."},
        {"scan", "not a picture", "WARNING: Map image type is not supported."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog().ClearLog();
        Write(c.name, c.bytes);
        CMap map;
        EXPECT_FALSE(LoadWithImage(c.name, map));
        const std::vector<std::string> lines = LogLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], c.last) << ErrorLog().Text();
        EXPECT_EQ(lines.back(), "WARNING: Failed to render image file: '" + Dir() + c.name + "'.");
    }
}

TEST_F(OziMapQtDecoder, ABrokenFileIsReportedByTheLibraryFirst) {
    const std::string png = Encoded(Quarters(), "png");
    std::string crcBroken = png;
    crcBroken[png.find("IDAT") + 10] ^= 0x55;
    struct SCase {
        const char* name;
        std::string bytes;
        std::string damage;
    };
    const SCase cases[] = {
        {"the header is cut", png.substr(0, 40), "the file ends before its IEND chunk"},
        {"the pixels are cut", png.substr(0, png.size() - 20), "the file ends inside chunk IDAT"},
        {"the pixels are damaged", crcBroken, "chunk IDAT fails its CRC"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog().ClearLog();
        Write("scan.png", c.bytes);
        CMap map;
        EXPECT_FALSE(LoadWithImage("scan.png", map));
        std::vector<std::string> lines = LogLines();
        lines.erase(lines.begin(), lines.end() - 5);
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "WARNING: The PNG image is damaged: " + c.damage + ".",
                             "WARNING: GDI+ failed to load image. Error code: 2.",
                             "Trying to load map image using LoadPicture() API...",
                             "WARNING: Image type '.png' is not supported by LoadPicture() API.",
                             "WARNING: Failed to render image file: '" + Dir() + "scan.png'.",
                         }));
    }
}

TEST_F(OziMapQtDecoder, ABrokenImageSaysNothingOnTheConsole) {
    // libpng and libjpeg print their complaints unless they are caught: they belong in the
    // error log, next to the file they are about.
    const std::string png = Encoded(Quarters(), "png");
    const std::string jpeg = Encoded(Quarters(), "jpeg");
    struct SCase {
        const char* name;
        std::string bytes;
        bool loads;
        std::string logged;
    };
    const SCase cases[] = {
        {"scan.png", png.substr(0, png.size() - 20), false, "WARNING: The PNG image is damaged"},
        {"scan.jpg", jpeg.substr(0, jpeg.size() / 2), false, "WARNING: Invalid JPEG file structure"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog().ClearLog();
        Write(c.name, c.bytes);
        CMap map;
        const std::string console = Dir() + "console.txt";
        std::fflush(stderr);
        const int saved = dup(2);
        const int captured = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(captured, 0);
        dup2(captured, 2);
        const bool loaded = LoadWithImage(c.name, map);
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        close(captured);
        EXPECT_EQ(loaded, c.loads) << ErrorLog().Text();
        EXPECT_EQ(ReadWhole(console), "");
        EXPECT_NE(ErrorLog().Text().find(c.logged), std::string::npos) << ErrorLog().Text();
    }
}

TEST_F(OziMapQtDecoder, AStopDuringDecodingEndsTheLoadWithoutAWord) {
    Write("scan.png", Encoded(Quarters(), "png"));
    // Progress 6 comes just before the pixels are read.
    status.onProgress = [](int percent) {
        if (percent == 6) StopRequestFlag() = true;
    };
    CMap map;
    EXPECT_FALSE(LoadWithImage("scan.png", map));
    EXPECT_EQ(ErrorLog().GetWarningCount(), 0u) << ErrorLog().Text();
    EXPECT_FALSE(LogHas("Trying to load map image using LoadPicture() API..."));
}

TEST_F(OziMapQtDecoder, TheReaderStopsWhenAskedWhileDecoding) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    const std::string path = Write("scan.png", Encoded(image, "png"));
    for (const bool stop : {false, true}) {
        SImageOpenResult opened = CQtImageDecoder().OpenFile(path);
        ASSERT_EQ(opened.status, EImageStatus::Ok);
        ASSERT_TRUE(opened.reader->Allocate());
        EXPECT_EQ(opened.reader->Decode([stop] { return stop; }), stop ? EImageStatus::Aborted : EImageStatus::Ok);
    }
}

TEST_F(OziMapQtDecoder, RowsAreConvertedAcrossTheBlocks) {
    // 250 rows, each with its own colour: the conversion goes in blocks of 100 rows, in
    // the decoded picture's memory; 37 pixels make 24-bit rows with a padding byte.
    QImage image(37, 250, QImage::Format_RGB32);
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 37; ++x) image.setPixel(x, y, qRgb(x, y, 255 - y));
    Write("scan.png", Encoded(image, "png"));
    SCalibrationFile file;
    file.image = "scan.png";
    file.points = {{0, 0, 37.0, 55.0}, {36, 0, 37.5625, 55.0}, {36, 249, 37.5625, 51.109375},
                   {0, 249, 37.0, 51.109375}};
    CMap map;
    ASSERT_TRUE(Load(Write("scan.map", file.Text()), map)) << ErrorLog().Text();
    const CImageBuffer& picture = *map.images[0]->picture;
    for (const int y : {0, 99, 100, 101, 199, 200, 249})
        for (const int x : {0, 17, 36})
            EXPECT_EQ(PixelAt(picture, x, y), (SRgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                                    static_cast<uint8_t>(255 - y)}))
                << x << "," << y;
}

TEST_F(OziMapQtDecoder, AnImageTooLargeForTheMachineIsRefusedBeforeDecoding) {
    // 30000 x 30000 pixels would take some 9 GB, beyond a quarter of most machines' memory;
    // on a larger machine, a side just past its limit.
    const auto limitSide = static_cast<uint32_t>(std::sqrt(static_cast<double>(ImagePixelLimit(MachineMemoryBytes()))));
    const uint32_t side = std::max<uint32_t>(30000, limitSide + 2);
    ASSERT_FALSE(ImageFitsInMemory(static_cast<int>(side), static_cast<int>(side)));
    Write("huge.png", PngHeaderOf(side, side));
    CMap map;
    EXPECT_FALSE(LoadWithImage("huge.png", map));
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), StrPrintf("WARNING: Image is too large (%u x %u).", side, side)) << ErrorLog().Text();
    EXPECT_TRUE(map.images.empty());
}
