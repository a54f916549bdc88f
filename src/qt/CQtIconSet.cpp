#include "qt/CQtIconSet.h"

#include <QColor>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

// How an icon is made from its picture.
enum class ELook {
    Badge,   // white picture on a coloured disc, hotspot in the middle
    Glyph,   // the picture itself in the colour, hotspot in the middle
    Marker,  // a pin whose tip is the hotspot
};

struct SIconLook {
    uint16_t number;
    QRgb color;
    ELook look;
};

// Colours by theme: water blue, nature green, transport slate, food orange,
// health red, culture purple, settlements dark grey.
constexpr SIconLook kLooks[] = {
    {134, 0x6b5b95, ELook::Badge}, {135, 0x505050, ELook::Glyph}, {136, 0x1f6fb5, ELook::Badge},
    {137, 0x8d6e63, ELook::Badge}, {138, 0x616161, ELook::Badge}, {139, 0x424242, ELook::Badge},
    {140, 0x8a5a2b, ELook::Glyph}, {141, 0x2e7d32, ELook::Badge}, {142, 0x455a9e, ELook::Badge},
    {143, 0x455a64, ELook::Badge}, {144, 0x616161, ELook::Badge}, {145, 0x4e6e4e, ELook::Badge},
    {146, 0x8a5a2b, ELook::Badge}, {147, 0x558b2f, ELook::Badge}, {148, 0xd32f2f, ELook::Badge},
    {149, 0x558b2f, ELook::Badge}, {150, 0xa1662f, ELook::Badge}, {151, 0x2e7d32, ELook::Badge},
    {154, 0x616161, ELook::Badge}, {155, 0x1976d2, ELook::Badge}, {156, 0xc49a3a, ELook::Badge},
    {157, 0x556b2f, ELook::Badge}, {158, 0x505050, ELook::Glyph}, {159, 0x1976d2, ELook::Badge},
    {160, 0x8a5a2b, ELook::Glyph}, {161, 0xe65100, ELook::Badge}, {162, 0x1976d2, ELook::Badge},
    {166, 0x424242, ELook::Badge}, {167, 0x303030, ELook::Badge}, {168, 0x202020, ELook::Badge},
    {169, 0xe65100, ELook::Badge}, {170, 0x6a1b9a, ELook::Badge}, {171, 0x00695c, ELook::Badge},
    {172, 0x1565c0, ELook::Badge}, {173, 0x1565c0, ELook::Badge}, {174, 0x6a1b9a, ELook::Badge},
    {175, 0xc62828, ELook::Badge}, {177, 0x3949ab, ELook::Badge}, {178, 0x6d4c41, ELook::Badge},
    {179, 0x37474f, ELook::Badge}, {180, 0x2e7d32, ELook::Badge}, {181, 0xc49000, ELook::Badge},
    {182, 0x37474f, ELook::Badge}, {183, 0x558b2f, ELook::Badge}, {184, 0x0288d1, ELook::Badge},
    {185, 0x455a64, ELook::Badge}, {186, 0x6a1b9a, ELook::Badge}, {187, 0x1565c0, ELook::Badge},
    {188, 0x0288d1, ELook::Badge}, {189, 0x0288d1, ELook::Badge}, {190, 0x8e24aa, ELook::Badge},
    {191, 0x0288d1, ELook::Badge}, {192, 0x37474f, ELook::Badge}, {193, 0x1565c0, ELook::Badge},
    {194, 0x6d4c41, ELook::Badge}, {195, 0x1a237e, ELook::Badge}, {196, 0x455a64, ELook::Badge},
    {197, 0x8a5a2b, ELook::Badge}, {198, 0x37474f, ELook::Badge}, {208, 0xd50000, ELook::Marker},
};

// The picture alone, in one colour, in a square of the given logical side.
QImage Picture(QSvgRenderer& svg, int side, QColor color, int ratio) {
    QImage image(side * ratio, side * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, side, side));
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    return image;
}

CQtIconSet::SIcon MakeIcon(QSvgRenderer& svg, const SIconLook& look, int ratio) {
    constexpr int n = CQtIconSet::kSize;
    const QColor color = QColor::fromRgb(look.color);
    // Drawn in logical pixels onto an image of the ratio's resolution.
    QImage image(n * ratio, n * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPoint hotspot(n / 2, n / 2);
    switch (look.look) {
        case ELook::Badge:
            p.setPen(QPen(Qt::white, 1.5));
            p.setBrush(color);
            p.drawEllipse(QRectF(5.5, 5.5, 21, 21));
            p.drawImage(QPoint(9, 9), Picture(svg, 14, Qt::white, ratio));
            break;
        case ELook::Glyph:
            p.drawImage(QPoint(10, 10), Picture(svg, 12, color, ratio));
            break;
        case ELook::Marker: {
            // A white rim under the pin keeps it visible on dark areas.
            const QImage rim = Picture(svg, 30, Qt::white, ratio);
            p.drawImage(QPoint(1, 0), rim);
            p.drawImage(QPoint(2, 1), Picture(svg, 28, color, ratio));
            hotspot = QPoint(n / 2, 28);  // the tip of the pin
            break;
        }
    }
    return {image, hotspot};
}

}  // namespace

CQtIconSet::CQtIconSet() {
    // The resources live in a static library: make sure they are linked and registered.
    Q_INIT_RESOURCE(KarteoIcons);
    Build(m_icons, 1);
}

void CQtIconSet::Build(CSet& set, int ratio) {
    for (const SIconLook& look : kLooks) {
        QSvgRenderer svg(QStringLiteral(":/karteo/icons/%1.svg").arg(look.number));
        if (!svg.isValid()) continue;
        set[look.number] = MakeIcon(svg, look, ratio);
    }
}

const CQtIconSet::SIcon& CQtIconSet::Icon(uint16_t number, double ratio) const {
    const uint16_t n = Has(number) ? number : kDefault;
    if (ratio <= 1) return m_icons[n];
    const int wanted = static_cast<int>(std::ceil(ratio));
    if (!m_sharp || m_sharpRatio != wanted) {
        auto sharp = std::make_unique<CSet>();
        Build(*sharp, wanted);
        m_sharp = std::move(sharp);
        m_sharpRatio = wanted;
    }
    return (*m_sharp)[n];
}
