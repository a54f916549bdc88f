#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/IImageDecoder.h"

// The path of the image that line 3 of a calibration file names, where it can be
// opened: as written, else beside the calibration file. Logs each try.
std::optional<std::string> FindMapImage(const std::string& written, const std::string& calibrationPath);

// The decoded image: by the image library, else by the picture loader. None, with the
// reasons logged, when neither takes the file; none without a word when the job stops.
std::unique_ptr<IImageReader> DecodeMapImage(const std::string& path);

enum class EConversion { Done, Stopped, OutOfMemory };

// Turns the decoded image into 24-bit rows a block of rows at a time, moving the
// progress from 10 towards 20.
EConversion ConvertDecodedImage(IImageReader& image);
