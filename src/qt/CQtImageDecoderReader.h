#pragma once

#include <memory>

#include "platform/IImageDecoder.h"

// A reader whose every step runs with the plugins' console messages routed into the
// error log (CQtImageDecoderMessages).
class CQtImageDecoderReader final : public IImageReader {
public:
    explicit CQtImageDecoderReader(std::unique_ptr<IImageReader> reader) : m_reader(std::move(reader)) {}

    int Width() const override { return m_reader->Width(); }
    int Height() const override { return m_reader->Height(); }
    bool Allocate() override;
    EImageStatus Decode(const std::function<bool()>& stopRequested) override;
    bool ConvertRows(int first, int count) override;
    SImageRows Rows() const override { return m_reader->Rows(); }

private:
    std::unique_ptr<IImageReader> m_reader;
};
