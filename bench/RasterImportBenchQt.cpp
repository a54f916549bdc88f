// Importing a calibrated 100-megapixel JPEG against decoding the same file alone, with
// the peak memory of each (resident set growth over the run, per pixel).
//   build/bin/RasterImportBenchQt [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "platform/IImageDecoder.h"
#include "qt/CQtImageDecoder.h"

namespace {

constexpr int kSide = 10000;  // 100 megapixels
constexpr double kPixels = static_cast<double>(kSide) * kSide;

struct SScan {
    std::string image;
    std::string calibration;
};

// A scanned map of sorts: smooth colour with a dark grid, slightly rotated in its calibration.
const SScan& Scan() {
    static const SScan scan = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("karteo-rasterbench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        SScan s{(dir / "scan.jpg").string(), (dir / "scan.map").string()};
        {
            QImage image(kSide, kSide, QImage::Format_RGB32);
            for (int y = 0; y < kSide; ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < kSide; ++x) {
                    const bool line = x % 250 < 3 || y % 250 < 3;
                    row[x] = line ? qRgb(40, 40, 40) : qRgb(200 + x % 50, 180 + y % 70, 150 + (x + y) % 100);
                }
            }
            QImageWriter writer(QString::fromStdString(s.image), "jpeg");
            writer.setQuality(85);
            if (!writer.write(image)) std::fprintf(stderr, "cannot write %s\n", s.image.c_str());
        }
        // Corners of the image turned by about one degree about its centre.
        const double angle = 1.0 * M_PI / 180;
        const double degreesPerPixel = 1e-5;
        std::string text =
            "OziExplorer Map Data File Version 2.2\r\nscan\r\nscan.jpg\r\n1 ,Map Code,\r\n"
            "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\nReserved 1\r\nReserved 2\r\nMagnetic Variation,,,E\r\n"
            "Map Projection,Latitude/Longitude,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\nMMPNUM,4\r\n";
        const int corners[4][2] = {{0, 0}, {kSide - 1, 0}, {kSide - 1, kSide - 1}, {0, kSide - 1}};
        char line[120];
        for (int i = 0; i < 4; ++i) {
            std::snprintf(line, sizeof line, "MMPXY,%d,%d,%d\r\n", i + 1, corners[i][0], corners[i][1]);
            text += line;
        }
        for (int i = 0; i < 4; ++i) {
            const double dx = corners[i][0] - kSide / 2.0;
            const double dy = kSide / 2.0 - corners[i][1];
            const double lon = 37.0 + degreesPerPixel * (dx * std::cos(angle) - dy * std::sin(angle));
            const double lat = 55.0 + degreesPerPixel * (dx * std::sin(angle) + dy * std::cos(angle));
            std::snprintf(line, sizeof line, "MMPLL,%d, %12.6f, %12.6f\r\n", i + 1, lon, lat);
            text += line;
        }
        std::ofstream(s.calibration, std::ios::binary) << text;
        return s;
    }();
    return scan;
}

long StatusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string name;
    long value = 0;
    while (status >> name) {
        if (name == key) {
            status >> value;
            return value;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// The peak resident set from here on, relative to now.
class CPeakMemory {
public:
    CPeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";  // restarts the high-water mark
        m_base = StatusKiB("VmRSS:");
    }
    double BytesPerPixel() const { return static_cast<double>(StatusKiB("VmHWM:") - m_base) * 1024 / kPixels; }

private:
    long m_base = 0;
};

double g_decodeSeconds = 0;
double g_importSeconds = 0;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_DecodeJpeg(benchmark::State& state) {
    const SScan& scan = Scan();
    QImageReader::setAllocationLimit(0);
    double peak = 0;
    for (auto _ : state) {
        const CPeakMemory memory;
        const auto start = std::chrono::steady_clock::now();
        QImageReader reader(QString::fromStdString(scan.image));
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
        g_decodeSeconds = Seconds(start);
        peak = memory.BytesPerPixel();
        if (image.isNull()) state.SkipWithError("decoding failed");
    }
    state.counters["peak_bytes_per_pixel"] = peak;
}

void BM_ImportJpeg(benchmark::State& state) {
    const SScan& scan = Scan();
    RegisterAllFileFormats();
    CQtImageDecoder decoder;
    IImageDecoder* const previous = InstallImageDecoder(&decoder);
    double peak = 0;
    for (auto _ : state) {
        const CPeakMemory memory;
        const auto start = std::chrono::steady_clock::now();
        ErrorLog().ClearLog();
        bool loaded = false;
        {
            CMap map;
            bool native = false;
            loaded = LoadFile(scan.calibration, map, native);
            g_importSeconds = Seconds(start);
            peak = memory.BytesPerPixel();
        }
        if (!loaded) state.SkipWithError(ErrorLog().Text().c_str());
    }
    InstallImageDecoder(previous);
    state.counters["peak_bytes_per_pixel"] = peak;
}

BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportJpeg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_decodeSeconds > 0 && g_importSeconds > 0)
        std::printf("last import / last decode: %.2f s / %.2f s = %.2f\n", g_importSeconds, g_decodeSeconds,
                    g_importSeconds / g_decodeSeconds);
    std::filesystem::remove_all(std::filesystem::path(Scan().image).parent_path());
    return 0;
}
