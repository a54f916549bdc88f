#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/view/MapBuilder.h"
#include "view/CMapView.h"
#include "view/ScreenTransform.h"

namespace {

// The drawer's transform must put every point on the pixel the view's own conversion
// gives: hit tests, the selection and the overlays use that one.
TEST(ScreenTransformTest, GivesTheViewsPixels) {
    CMap map;
    CMapBuilder build{map};
    build.Region(KIND_POLYLINE, 0x01, {{{19.0, 49.0}, {21.5, 50.7}}});
    ASSERT_TRUE(build.Finish());
    CMapView view{map};
    view.SetClientSize(1920, 1080);

    struct SCase {
        float scale;  // metres per pixel; 0 for the whole map
        point_t centre;
    };
    const SCase cases[] = {{0, {}}, {618, {20.1, 49.9}}, {50, {19.3, 49.2}}, {7.5, {20.0, 50.0}}, {1.5, {21.4, 50.6}}, {0.2, {19.0, 49.0}}};
    std::mt19937 random(3);
    std::uniform_real_distribution<double> x(18, 23), y(48, 52);
    for (const SCase& c : cases) {
        view.ZoomToFullMap();
        if (c.scale > 0) {
            view.CenterOn(c.centre);
            view.ZoomAtCenter(c.scale);
        }
        const CScreenTransform transform(view);
        for (int i = 0; i < 20000; ++i) {
            // Points on the grid of the stored coordinates, as the drawer reads them.
            const point_t p{std::round(x(random) * 1e7) * 1e-7, std::round(y(random) * 1e7) * 1e-7};
            const SScreenPoint s = transform(p);
            ASSERT_EQ(s.x, view.ToScreenX(p.x)) << "scale " << c.scale << " x " << p.x;
            ASSERT_EQ(s.y, view.ToScreenY(p.y)) << "scale " << c.scale << " y " << p.y;
        }
        // Far outside the window both clamp alike.
        EXPECT_EQ(transform.X(1e12), view.ToScreenX(1e12));
        EXPECT_EQ(transform.Y(-1e12), view.ToScreenY(-1e12));
    }
}

}  // namespace
