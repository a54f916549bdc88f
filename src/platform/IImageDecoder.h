#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct CImageBuffer;

// Outcome of a decoding step. The values are the status codes of the system image
// library whose messages the calibration import quotes ("Error code: %d").
enum class EImageStatus : int {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,  // the data is not a valid image of its format
    OutOfMemory = 3,
    Win32Error = 7,  // the file could not be read
    Aborted = 9,
    FileNotFound = 10,
    UnknownFormat = 13,
};

// One image being decoded: the header is read when the reader is made, the pixels
// when Decode runs, so that the caller can report each step.
class IImageReader {
public:
    virtual ~IImageReader() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Reserves the memory for the pixels; false when there is not enough.
    virtual bool Allocate() = 0;
    // Decodes the pixels. stopRequested is polled while it works; Aborted when it said yes.
    virtual EImageStatus Decode(const std::function<bool()>& stopRequested) = 0;
    // Writes decoded rows [first, first + count) as 24-bit BGR into the same rows of
    // target, which has the image's size.
    virtual void CopyRows(int first, int count, CImageBuffer& target) const = 0;
};

struct SImageOpenResult {
    EImageStatus status = EImageStatus::GenericError;
    std::unique_ptr<IImageReader> reader;  // set when status is Ok
};

// Turns image files into pixels. The window installs one built on the platform's image
// library; without it (the headless build) no file decodes.
class IImageDecoder {
public:
    virtual ~IImageDecoder() = default;
    // The image library: recognises the file by its content.
    virtual SImageOpenResult OpenFile(const std::string& path) = 0;
    // The picture loader: the bytes of a bmp, jpg or gif file read whole.
    virtual SImageOpenResult OpenData(std::vector<char> data) = 0;
};

IImageDecoder& ImageDecoder();
// Installs a decoder (nullptr restores the default); returns the previous one.
IImageDecoder* InstallImageDecoder(IImageDecoder* decoder);
