// The labels of the sample map at its opening view: none covers another, each box holds
// the label's ink, and the town's name is drawn once.

#include <algorithm>

#include "qt/MapViewFixture.h"

namespace {

class MapViewLabels : public MapViewTest {};

bool Meet(const SScreenRect& a, const SScreenRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(MapViewLabels, NoTwoLabelsOverlapAtTheOpeningView) {
    LoadSampleIn800x600();
    const std::vector<SScreenRect>& boxes = MapView().Renderer().DrawnLabels();
    ASSERT_GE(boxes.size(), 15u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Meet(boxes[i], boxes[j]))
                << "label " << i << " (" << boxes[i].left << "," << boxes[i].top << ") meets label " << j << " ("
                << boxes[j].left << "," << boxes[j].top << ")";

    // Each box is where a label was drawn: dark text pixels inside it.
    const QImage& picture = MapView().BackBuffer();
    for (const SScreenRect& box : boxes) {
        int dark = 0;
        for (int y = std::max(0, box.top); y < std::min(picture.height(), box.bottom); ++y)
            for (int x = std::max(0, box.left); x < std::min(picture.width(), box.right); ++x)
                dark += qGray(picture.pixel(x, y)) < 110;
        EXPECT_GT(dark, 5) << "no ink in the label box at " << box.left << "," << box.top;
    }
}

TEST_F(MapViewLabels, PointLabelsSitBesideTheirIconsWithAHalo) {
    LoadSampleIn800x600();
    // The hospital's icon and its label: the label's box lies clear of the icon's middle.
    CRgn* hospital = Labelled(KIND_POI, "Szpital");
    ASSERT_NE(hospital, nullptr);
    const QPoint icon = ScreenOfOrigin(*hospital);
    const std::vector<SScreenRect>& boxes = MapView().Renderer().DrawnLabels();
    const auto near = std::find_if(boxes.begin(), boxes.end(), [&](const SScreenRect& b) {
        return std::abs((b.left + b.right) / 2 - icon.x()) < 60 && std::abs((b.top + b.bottom) / 2 - icon.y()) < 20;
    });
    ASSERT_NE(near, boxes.end());
    EXPECT_FALSE(Meet(*near, {icon.x() - 6, icon.y() - 6, icon.x() + 6, icon.y() + 6}));
    // White pixels right beside dark ones inside the box: the halo around the glyphs.
    const QImage& picture = MapView().BackBuffer();
    int haloed = 0;
    for (int y = near->top + 1; y < near->bottom - 1; ++y)
        for (int x = near->left + 1; x < near->right - 1; ++x)
            if (qGray(picture.pixel(x, y)) < 80 && qGray(picture.pixel(x + 1, y + 1)) > 240) ++haloed;
    EXPECT_GT(haloed, 5);
}

TEST_F(MapViewLabels, TheTownsAreaAndCityPointShowItsNameOnce) {
    LoadSampleIn800x600();
    // Both the built-up area and the city point are called Karteo Dolne and lie at one place.
    ASSERT_NE(Labelled(KIND_POLYGON, "Karteo Dolne"), nullptr);
    ASSERT_TRUE(Labelled(KIND_POINT, "Karteo Dolne") != nullptr || Labelled(KIND_POI, "Karteo Dolne") != nullptr);
    const CMapRenderer& renderer = MapView().Renderer();
    int named = 0;
    for (std::size_t i = 0; i < renderer.DrawnLabels().size(); ++i) named += renderer.DrawnLabelText(i) == "Karteo Dolne";
    EXPECT_EQ(named, 1);
}

}  // namespace
