#pragma once

#include <QImage>
#include <QPoint>

#include <array>
#include <cstdint>

// The numbered 32 x 32 map icons with their hotspots, made once from the embedded
// Maki pictures. A number without a picture draws the default icon 135.
class CQtIconSet {
public:
    struct SIcon {
        QImage image;
        QPoint hotspot;
    };

    CQtIconSet();

    const SIcon& Icon(uint16_t number) const;
    bool Has(uint16_t number) const { return number < m_icons.size() && !m_icons[number].image.isNull(); }

    static constexpr int kSize = 32;
    static constexpr uint16_t kDefault = 135;

private:
    std::array<SIcon, 256> m_icons;
};
