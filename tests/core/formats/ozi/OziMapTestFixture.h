#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "io/CErrorLog.h"
#include "core/support/LogLines.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "model/CRasterImage.h"
#include "platform/IImageDecoder.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

namespace ozitest {

struct SRgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(const SRgb&, const SRgb&) = default;
};

inline SRgb PixelAt(const CImageBuffer& image, int x, int y) {
    const uint8_t* p = image.Row(y) + 3 * x;
    return {p[2], p[1], p[0]};
}

// The stand-in image library of the headless tests: it reads binary PPM files ("P6"),
// and each step can be made to fail.
struct SFakeDecoderBehaviour {
    EImageStatus fileStatus = EImageStatus::Ok;  // forced answer of OpenFile when not Ok
    bool dataDecodes = true;                     // OpenData takes PPM bytes
    bool allocates = true;
    EImageStatus decodeStatus = EImageStatus::Ok;
    bool converts = true;  // there is memory for the 24-bit rows
    bool stopWhileDecoding = false;  // the user presses Escape during the decode
};

class CFakeImageReader final : public IImageReader {
public:
    CFakeImageReader(int width, int height, std::vector<uint8_t> rgb, const SFakeDecoderBehaviour& behaviour)
        : m_width(width), m_height(height), m_rgb(std::move(rgb)), m_behaviour(behaviour) {}
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    bool Allocate() override { return m_behaviour.allocates; }
    EImageStatus Decode(const std::function<bool()>& stopRequested) override {
        if (m_behaviour.stopWhileDecoding) StopRequestFlag() = true;
        if (stopRequested()) return EImageStatus::Aborted;
        return m_behaviour.decodeStatus;
    }
    bool ConvertRows(int first, int count) override {
        if (!m_behaviour.converts) return false;
        const int stride = (m_width * 3 + 3) & ~3;
        m_bgr.resize(static_cast<size_t>(stride) * m_height);
        for (int y = first; y < first + count; ++y)
            for (int x = 0; x < m_width; ++x) {
                const uint8_t* in = &m_rgb[(static_cast<size_t>(y) * m_width + x) * 3];
                uint8_t* out = &m_bgr[static_cast<size_t>(y) * stride + 3 * x];
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
        return true;
    }
    SImageRows Rows() const override { return {m_bgr.data(), m_width, m_height, (m_width * 3 + 3) & ~3}; }

private:
    const int m_width;
    const int m_height;
    const std::vector<uint8_t> m_rgb;
    const SFakeDecoderBehaviour m_behaviour;
    std::vector<uint8_t> m_bgr;
};

class CFakeImageDecoder final : public IImageDecoder {
public:
    SImageOpenResult OpenFile(const std::string& path) override {
        ++fileOpens;
        if (behaviour.fileStatus != EImageStatus::Ok) return {behaviour.fileStatus, nullptr};
        std::ifstream file(path, std::ios::binary);
        if (!file) return {EImageStatus::FileNotFound, nullptr};
        return Parse(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    SImageOpenResult OpenData(std::vector<char> data) override {
        ++dataOpens;
        if (!behaviour.dataDecodes) return {EImageStatus::UnknownFormat, nullptr};
        return Parse(std::string(data.begin(), data.end()));
    }

    SFakeDecoderBehaviour behaviour;
    int fileOpens = 0;
    int dataOpens = 0;

private:
    SImageOpenResult Parse(const std::string& bytes) const {
        std::istringstream in(bytes);
        std::string magic;
        int width = 0;
        int height = 0;
        int maxValue = 0;
        if (!(in >> magic >> width >> height >> maxValue) || magic != "P6" || maxValue != 255)
            return {EImageStatus::UnknownFormat, nullptr};
        in.get();
        std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
        if (!in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size())))
            return {EImageStatus::InvalidParameter, nullptr};
        return {EImageStatus::Ok, std::make_unique<CFakeImageReader>(width, height, std::move(rgb), behaviour)};
    }
};

// Keeps every status text and progress value.
class CRecordingStatusSink final : public IStatusSink {
public:
    void SetStatusText(std::string_view text) override { texts.emplace_back(text); }
    void SetProgress(int percent) override {
        progress.push_back(percent);
        if (onProgress) onProgress(percent);
    }
    std::vector<std::string> texts;
    std::vector<int> progress;
    std::function<void(int)> onProgress;
};

struct SCalibrationPoint {
    int px;
    int py;
    double lon;
    double lat;
};

// An OziExplorer calibration file as OziExplorer writes it, with CR LF line ends.
struct SCalibrationFile {
    std::string image = "scan.ppm";
    std::string datum = "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84";
    std::string projection = "Latitude/Longitude";
    std::string mmpnum = "4";
    // A 40 x 30 image, 64 pixels to the degree, its corners calibrated. The degrees are
    // binary fractions, so that the fit is exact.
    std::vector<SCalibrationPoint> points{{0, 0, 37.0, 55.453125},
                                          {39, 0, 37.609375, 55.453125},
                                          {39, 29, 37.609375, 55.0},
                                          {0, 29, 37.0, 55.0}};

    std::string Text() const {
        std::string text = "OziExplorer Map Data File Version 2.2\r\nscan\r\n" + image +
                           "\r\n1 ,Map Code,\r\n" + datum +
                           "\r\nReserved 1\r\nReserved 2\r\nMagnetic Variation,,,E\r\nMap Projection," +
                           projection + ",PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n";
        text += "Projection Setup,,,,,,,,,,\r\nMM0,Yes\r\nMMPNUM," + mmpnum + "\r\n";
        for (size_t i = 0; i < points.size(); ++i)
            text += "MMPXY," + std::to_string(i + 1) + "," + std::to_string(points[i].px) + "," +
                    std::to_string(points[i].py) + "\r\n";
        char line[80];
        for (size_t i = 0; i < points.size(); ++i) {
            std::snprintf(line, sizeof line, "MMPLL,%zu, %12.6f, %12.6f\r\n", i + 1, points[i].lon, points[i].lat);
            text += line;
        }
        text += "MM1B,1.0\r\nIWH,Map Image Width/Height,40,30\r\n";
        return text;
    }
};

// A temporary folder with a fake decoder and a recording status sink installed.
class COziMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllFileFormats();
        ErrorLog().ClearLog();
        StopRequestFlag() = false;
        m_previousDecoder = InstallImageDecoder(&decoder);
        m_previousSink = InstallStatusSink(&status);
        m_dir = std::filesystem::temp_directory_path() /
                ("karteo-ozimap-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        InstallImageDecoder(m_previousDecoder);
        InstallStatusSink(m_previousSink);
        StopRequestFlag() = false;
        std::filesystem::remove_all(m_dir);
    }

    std::string Dir() const { return m_dir.string() + "/"; }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const auto path = (m_dir / name).string();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string WriteImage(const std::string& name, int width, int height, const std::function<SRgb(int, int)>& pixel) const {
        std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const SRgb c = pixel(x, y);
                bytes += static_cast<char>(c.r);
                bytes += static_cast<char>(c.g);
                bytes += static_cast<char>(c.b);
            }
        return Write(name, bytes);
    }

    // A 40 x 30 image in which every pixel names its position: red = x, green = y.
    std::string WriteGridImage(const std::string& name, int width = 40, int height = 30) const {
        return WriteImage(name, width, height, [](int x, int y) {
            return SRgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 200};
        });
    }

    bool Load(const std::string& calibrationPath, CMap& map) const {
        bool native = true;
        const bool loaded = LoadFile(calibrationPath, map, native);
        EXPECT_FALSE(native);
        return loaded;
    }

    // The log's lines, without the CR LF between them.
    static std::vector<std::string> LogLines() { return SplitLogLines(ErrorLog().Text()); }

    static bool LogHas(const std::string& line) {
        for (const std::string& l : LogLines())
            if (l == line) return true;
        return false;
    }

    CFakeImageDecoder decoder;
    CRecordingStatusSink status;

private:
    std::filesystem::path m_dir;
    IImageDecoder* m_previousDecoder = nullptr;
    IStatusSink* m_previousSink = nullptr;
};

}  // namespace ozitest
