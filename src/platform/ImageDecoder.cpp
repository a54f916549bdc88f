#include <atomic>

#include "platform/IImageDecoder.h"

namespace {

// Without an image library every file is of an unknown format.
class CNoImageDecoder final : public IImageDecoder {
public:
    SImageOpenResult OpenFile(const std::string&) override { return {EImageStatus::UnknownFormat, nullptr}; }
    SImageOpenResult OpenData(std::vector<char>) override { return {EImageStatus::UnknownFormat, nullptr}; }
};

CNoImageDecoder g_noDecoder;
std::atomic<IImageDecoder*> g_decoder{&g_noDecoder};

}  // namespace

IImageDecoder& ImageDecoder() { return *g_decoder.load(); }

IImageDecoder* InstallImageDecoder(IImageDecoder* decoder) {
    return g_decoder.exchange(decoder ? decoder : &g_noDecoder);
}
