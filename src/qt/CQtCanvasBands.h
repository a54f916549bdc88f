#pragma once

#include <QImage>

#include <memory>
#include <vector>

#include "platform/ICanvasBands.h"
#include "qt/CQtCanvas.h"

class CQtStyles;

// A picture cut into horizontal bands of about equal height, so that threads can draw the
// bands at the same time: each band has a QImage over the whole picture's pixels (no
// copy; one painter per image) and a canvas clipped to its rows. Qt places a line's pixels
// by where it meets the device's edges, so the whole picture is every band's device.
// Band edges fall on whole device pixels; where the device pixel ratio allows none, the
// picture is one band. The picture must outlive the bands and keep its size; it may have
// a painter of its own, used between the bands' drawing.
class CQtCanvasBands final : public ICanvasBands {
public:
    CQtCanvasBands(QImage& picture, CQtStyles& styles, int count);
    ~CQtCanvasBands() override;
    CQtCanvasBands(const CQtCanvasBands&) = delete;
    CQtCanvasBands& operator=(const CQtCanvasBands&) = delete;

    int Count() const override { return static_cast<int>(m_bands.size()); }
    SScreenRect Rect(int band) const override { return m_bands[static_cast<std::size_t>(band)].rows; }
    // Makes the band's painter on first call: a pass that draws on one thread costs none.
    // The renderer asks for every band on its own thread before the bands' threads start.
    ICanvas& Band(int band) override;

private:
    struct SBand {
        SScreenRect rows;  // logical pixels of the picture
        QImage image;      // the whole picture
        std::unique_ptr<CQtCanvas> canvas;
    };
    std::vector<SBand> m_bands;
    QImage& m_picture;
    CQtStyles& m_styles;
};
