#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// Read-only 24-bit pixels: rows from the top, 3 bytes per pixel in the order blue,
// green, red, each row padded to a multiple of 4 bytes.
struct SImageRows {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes per row

    const uint8_t* Row(int y) const { return data + static_cast<size_t>(y) * stride; }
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
    // Turns decoded rows [first, first + count) into 24-bit rows. Blocks come in order
    // from the top, so that a reader may convert in the decoded picture's own memory.
    // False when there is not enough memory for it.
    virtual bool ConvertRows(int first, int count) = 0;
    // The rows converted so far.
    virtual SImageRows Rows() const = 0;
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
