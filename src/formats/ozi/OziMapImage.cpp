#include "formats/ozi/OziMapImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "formats/ozi/ImageSizeLimit.h"
#include "formats/ozi/OziImagePath.h"
#include "io/CErrorLog.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

namespace {

// Result codes that the picture loader's messages show ("Error code: 0x%08x").
constexpr uint32_t kInvalidPicture = 0x800A01E1;
constexpr uint32_t kOutOfMemoryResult = 0x8007000E;
constexpr uint32_t kAbortResult = 0x80004004;
constexpr uint32_t kFailResult = 0x80004005;

uint32_t PictureResult(EImageStatus status) {
    switch (status) {
    case EImageStatus::UnknownFormat:
    case EImageStatus::InvalidParameter: return kInvalidPicture;
    case EImageStatus::OutOfMemory: return kOutOfMemoryResult;
    case EImageStatus::Aborted: return kAbortResult;
    default: return kFailResult;
    }
}

// Only a regular file: opening a FIFO would wait for a writer that may never come.
bool CanOpen(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    return regular;
}

// Refuses an image that would not fit in memory before its pixels are asked for.
bool RefuseHugeImage(const IImageReader& image) {
    if (ImageFitsInMemory(image.Width(), image.Height())) return false;
    ErrorLog().Warning("Image is too large (%d x %d).", image.Width(), image.Height());
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::unique_ptr<IImageReader> DecodeWithImageLibrary(const std::string& path, bool& tooLarge) {
    SImageOpenResult opened = ImageDecoder().OpenFile(path);
    if (opened.status == EImageStatus::UnknownFormat) {
        ErrorLog().Warning("Unknown image format.");
        return nullptr;
    }
    if (opened.status != EImageStatus::Ok) {
        ErrorLog().Warning("GDI+ failed to load image. Error code: %d.", static_cast<int>(opened.status));
        return nullptr;
    }
    if (RefuseHugeImage(*opened.reader)) {
        tooLarge = true;
        return nullptr;
    }
    SetProgress(5);
    if (!opened.reader->Allocate()) {
        ErrorLog().Warning("Not enough memory to render image.");
        ErrorLog().Message("Try to change current video mode to diminish color depth.");
        return nullptr;
    }
    SetProgress(6);
    const EImageStatus status = opened.reader->Decode(IsStopRequested);
    if (status == EImageStatus::Aborted && IsStopRequested()) return nullptr;
    if (status != EImageStatus::Ok) {
        ErrorLog().Warning("Failed to render image (error code=%d).", static_cast<int>(status));
        return nullptr;
    }
    return std::move(opened.reader);
}

std::unique_ptr<IImageReader> DecodeWithPictureLoader(const std::string& path) {
    ErrorLog().Message("Trying to load map image using LoadPicture() API...");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        ErrorLog().Warning("Map image type is not supported.");
        return nullptr;
    }
    const std::string extension = path.substr(dot + 1);
    if (!EqualsNoCase(extension, "bmp") && !EqualsNoCase(extension, "jpg") && !EqualsNoCase(extension, "gif")) {
        ErrorLog().Warning("Image type '.%s' is not supported by LoadPicture() API.", extension.c_str());
        return nullptr;
    }

    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file.is_open()) {
        ErrorLog().Warning("Can't open map image fule: %s.", path.c_str());
        return nullptr;
    }
    const std::streamoff size = file.tellg();
    std::vector<char> data(size > 0 ? static_cast<size_t>(size) : 0);
    file.seekg(0);
    if (size < 0 || !file.read(data.data(), static_cast<std::streamsize>(data.size()))) {
        ErrorLog().Warning("Can't read map image file: %s.", path.c_str());
        return nullptr;
    }

    SImageOpenResult opened = ImageDecoder().OpenData(std::move(data));
    if (opened.status != EImageStatus::Ok) {
        ErrorLog().Warning("Failed to read map image: '%s'. Error code: 0x%08x.", path.c_str(),
                           PictureResult(opened.status));
        return nullptr;
    }
    if (RefuseHugeImage(*opened.reader)) return nullptr;
    SetProgress(5);
    EImageStatus status = EImageStatus::OutOfMemory;
    if (opened.reader->Allocate()) {
        SetProgress(6);
        status = opened.reader->Decode(IsStopRequested);
    }
    if (status == EImageStatus::Aborted && IsStopRequested()) return nullptr;
    if (status != EImageStatus::Ok) {
        ErrorLog().Warning("Failed to render map image: '%s'. Error code: 0x%08x.", path.c_str(),
                           PictureResult(status));
        return nullptr;
    }
    return std::move(opened.reader);
}

}  // namespace

std::optional<std::string> FindMapImage(const std::string& written, const std::string& calibrationPath) {
    ErrorLog().Message("Loading map image '%s'...", written.c_str());
    const std::string asWritten = ResolveImagePath(calibrationPath, written);
    if (CanOpen(asWritten)) return asWritten;
    ErrorLog().Message("Failed to open '%s'.", written.c_str());
    const std::string beside = ImagePathBesideCalibration(calibrationPath, written);
    ErrorLog().Message("Trying '%s'...", beside.c_str());
    if (CanOpen(beside)) return beside;
    ErrorLog().Warning("Can't open map image: %s.", written.c_str());
    return std::nullopt;
}

std::unique_ptr<IImageReader> DecodeMapImage(const std::string& path) {
    bool tooLarge = false;
    if (auto image = DecodeWithImageLibrary(path, tooLarge)) return image;
    if (IsStopRequested() || tooLarge) return nullptr;
    if (auto image = DecodeWithPictureLoader(path)) return image;
    if (!IsStopRequested()) ErrorLog().Warning("Failed to render image file: '%s'.", path.c_str());
    return nullptr;
}

EConversion ConvertDecodedImage(IImageReader& image) {
    constexpr int kBlockRows = 100;
    const int height = image.Height();
    for (int first = 0; first < height; first += kBlockRows) {
        if (IsStopRequested()) return EConversion::Stopped;
        SetProgress(10 + static_cast<int>(static_cast<int64_t>(first) * 10 / height));
        if (!image.ConvertRows(first, std::min(kBlockRows, height - first))) return EConversion::OutOfMemory;
    }
    return IsStopRequested() ? EConversion::Stopped : EConversion::Done;
}
