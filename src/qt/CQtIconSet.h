#pragma once

#include <QImage>
#include <QPoint>

#include <array>
#include <cstdint>
#include <memory>

// The numbered 32 x 32 map icons with their hotspots, made once from the embedded
// Maki pictures. A number without a picture draws the default icon 135. For a screen of
// a higher device pixel ratio a second set is drawn from the pictures at that resolution
// when first asked for, so that icons are as sharp as the lines around them.
class CQtIconSet {
public:
    struct SIcon {
        QImage image;
        QPoint hotspot;
    };

    CQtIconSet();

    // The image has the device pixel ratio of the set (1, or the ratio rounded up); the
    // hotspot is in logical pixels.
    const SIcon& Icon(uint16_t number, double ratio = 1) const;
    bool Has(uint16_t number) const { return number < m_icons.size() && !m_icons[number].image.isNull(); }

    static constexpr int kSize = 32;
    static constexpr uint16_t kDefault = 135;

private:
    using CSet = std::array<SIcon, 256>;
    static void Build(CSet& set, int ratio);

    CSet m_icons;
    // Made on the window thread when a canvas of a higher ratio first draws an icon.
    mutable std::unique_ptr<CSet> m_sharp;
    mutable int m_sharpRatio = 0;
};
