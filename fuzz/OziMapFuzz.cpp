#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "formats/ozi/COziMapLoader.h"
#include "platform/IImageDecoder.h"

namespace {

// Every file decodes to a small gradient, so that inputs reach the fit and the
// resampling without a real image library.
class CGradientReader final : public IImageReader {
public:
    int Width() const override { return kWidth; }
    int Height() const override { return kHeight; }
    bool Allocate() override {
        m_pixels.assign(static_cast<size_t>(kStride) * kHeight, 0);
        return true;
    }
    EImageStatus Decode(const std::function<bool()>& stopRequested) override {
        if (stopRequested()) return EImageStatus::Aborted;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint8_t* p = m_pixels.data() + static_cast<size_t>(y) * kStride + static_cast<size_t>(x) * 3;
                p[0] = static_cast<uint8_t>(x * 30);
                p[1] = static_cast<uint8_t>(y * 40);
                p[2] = 128;
            }
        return EImageStatus::Ok;
    }
    bool ConvertRows(int, int) override { return true; }
    SImageRows Rows() const override { return {m_pixels.data(), kWidth, kHeight, kStride}; }

private:
    static constexpr int kWidth = 8;
    static constexpr int kHeight = 6;
    static constexpr int kStride = 24;
    std::vector<uint8_t> m_pixels;
};

class CGradientDecoder final : public IImageDecoder {
public:
    SImageOpenResult OpenFile(const std::string&) override {
        return {EImageStatus::Ok, std::make_unique<CGradientReader>()};
    }
    SImageOpenResult OpenData(std::vector<char>) override { return {EImageStatus::UnknownFormat, nullptr}; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static CGradientDecoder decoder;
    InstallImageDecoder(&decoder);
    // The image the seeds name beside the calibration file.
    std::ofstream(FuzzScratchFolder() + "/scan.png") << "image";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzLoader(std::make_unique<COziMapLoader>(), data, size, "fuzz.map");
    return 0;
}
