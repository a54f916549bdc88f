#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <functional>
#include <memory>

#include "platform/IImageDecoder.h"

class QIODevice;

// One image decoded by Qt's image reader, through the format plugins installed.
class CQtImageReader final : public IImageReader {
public:
    // Reads the header of a file, or of the bytes of one.
    static SImageOpenResult OpenFile(const QString& path);
    static SImageOpenResult OpenData(QByteArray data);

    CQtImageReader();
    ~CQtImageReader() override;

    int Width() const override { return m_size.width(); }
    int Height() const override { return m_size.height(); }
    bool Allocate() override;
    EImageStatus Decode(const std::function<bool()>& stopRequested) override;
    bool ConvertRows(int first, int count) override;
    SImageRows Rows() const override { return m_rows; }

private:
    SImageOpenResult ReadHeader(std::unique_ptr<QIODevice> device);
    EImageStatus ErrorStatus() const;
    bool StopRequested() const { return m_stopRequested && m_stopRequested(); }

    std::unique_ptr<QIODevice> m_device;
    QImageReader m_reader;
    QSize m_size;
    QImage m_image;
    bool m_decoded = false;
    SImageRows m_rows;  // into m_image once converted
    std::function<bool()> m_stopRequested;  // set while Decode runs
};
