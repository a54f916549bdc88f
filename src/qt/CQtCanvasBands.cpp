#include "qt/CQtCanvasBands.h"

#include <algorithm>
#include <cmath>

#include "qt/CQtStyles.h"

namespace {

// The first logical row from wanted on (up to limit) that starts on a whole device row.
int WholeDeviceRow(int wanted, int limit, qreal ratio) {
    for (int row = wanted; row < limit; ++row) {
        const qreal device = row * ratio;
        if (std::abs(device - std::round(device)) < 1e-9) return row;
    }
    return limit;
}

}  // namespace

CQtCanvasBands::CQtCanvasBands(QImage& picture, CQtStyles& styles, int count) : m_picture(picture), m_styles(styles) {
    const qreal ratio = picture.devicePixelRatio();
    const QSize logical = picture.deviceIndependentSize().toSize();
    const int width = logical.width();
    const int height = logical.height();
    count = std::clamp(count, 1, std::max(1, height));
    std::vector<int> tops;
    for (int i = 0; i < count; ++i) {
        const int top = i == 0 ? 0 : WholeDeviceRow(height * i / count, height, ratio);
        if (top < height && (tops.empty() || top > tops.back())) tops.push_back(top);
    }
    for (std::size_t i = 0; i < tops.size(); ++i) {
        SBand& band = m_bands.emplace_back();
        // The last band also takes a device row that a fractional ratio leaves below the
        // last whole logical row.
        band.rows = {0, tops[i], width, i + 1 < tops.size() ? tops[i + 1] : height + 1};
    }
}

ICanvas& CQtCanvasBands::Band(int index) {
    SBand& band = m_bands[static_cast<std::size_t>(index)];
    if (!band.canvas) {
        // Icons for this ratio are made now, before threads ask for them.
        m_styles.Icons().Icon(0, m_picture.devicePixelRatio());
        band.image = QImage(m_picture.bits(), m_picture.width(), m_picture.height(), m_picture.bytesPerLine(),
                            m_picture.format());
        band.image.setDevicePixelRatio(m_picture.devicePixelRatio());
        band.canvas = std::make_unique<CQtCanvas>(band.image, m_styles, band.rows);
    }
    return *band.canvas;
}

CQtCanvasBands::~CQtCanvasBands() = default;
