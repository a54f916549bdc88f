#pragma once

#include "platform/IImageDecoder.h"

// Decodes map images with Qt's image reader and the format plugins installed (PNG,
// JPEG, BMP, GIF, and TIFF with the extra image-format plugins).
class CQtImageDecoder final : public IImageDecoder {
public:
    CQtImageDecoder();
    SImageOpenResult OpenFile(const std::string& path) override;
    SImageOpenResult OpenData(std::vector<char> data) override;
};
