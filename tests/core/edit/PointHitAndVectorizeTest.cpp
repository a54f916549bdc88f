#include <gtest/gtest.h>

#include <memory>

#include "core/edit/EditTestSupport.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/PointHitTest.h"
#include "edit/VectorizeCommand.h"
#include "model/CRasterImage.h"
#include "view/CMapView.h"

namespace {

class PointHits : public ::testing::Test {
public:
    PointHits() {
        map.levels = {24, 22, 20};
        map.zooms = {0, 1, 2};
        road = &build.Region(KIND_POLYLINE, 0x01, {{{20, 50}, {20.01f, 50}, {20.02f, 50.01f}}, {{20, 50}}});
        road->Elements()[1].level = 1;
        map.UpdateAspect();
        view.SetClientSize(800, 600);
        view.ZoomToFullMap();
        view.ZoomAtCenter(20);  // level 0 is edited at 20 metres a pixel
        selection.Assign({{&map.rgns[KIND_POLYLINE], road, -1, -1, nullptr}});
    }
    int X(size_t i) const { return view.ToScreenX(road->Elements()[0].points[i].x); }
    int Y(size_t i) const { return view.ToScreenY(road->Elements()[0].points[i].y); }

    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
    CSelection selection;
    CRgn* road = nullptr;
};

}  // namespace

TEST_F(PointHits, APointIsHitCloserThanFourPixelsBothWays) {
    const SPointHit second{road, 0, 1};
    EXPECT_EQ(HitTestPoint(selection, view, X(1) + 3, Y(1) - 3), second);
    EXPECT_EQ(HitTestPoint(selection, view, X(1) - 3, Y(1) + 3), second);
    EXPECT_FALSE(HitTestPoint(selection, view, X(1) + 4, Y(1)));
    EXPECT_FALSE(HitTestPoint(selection, view, X(1), Y(1) - 4));
}

TEST_F(PointHits, OnlyTheEditedLevelOfTheOneSelectedRegionCounts) {
    // The first point has a twin on level 1, which is not edited at this scale.
    EXPECT_EQ(HitTestPoint(selection, view, X(0), Y(0)), (SPointHit{road, 0, 0}));
    road->Elements()[0].removed = true;
    EXPECT_FALSE(HitTestPoint(selection, view, X(0), Y(0)));
    view.SelectLevel(1);
    EXPECT_EQ(HitTestPoint(selection, view, X(0), Y(0)), (SPointHit{road, 1, 0}));

    selection.Assign({selection[0], selection[0]});
    EXPECT_FALSE(HitTestPoint(selection, view, X(0), Y(0)));
    CRasterImage image;
    selection.Assign({{nullptr, nullptr, -1, -1, &image}});
    EXPECT_FALSE(HitTestPoint(selection, view, X(0), Y(0)));
}

TEST_F(PointHits, AMapWithoutZoomsHasNoLevelToEdit) {
    map.zooms.clear();
    map.levels.clear();
    EXPECT_FALSE(HitTestPoint(selection, view, X(1), Y(1)));
}

namespace {

// A picture of 100 by 100 pixels with a dark vertical line in columns 49 to 51, placed
// on one degree.
class Vectorize : public ::testing::Test {
public:
    Vectorize() {
        auto picture = std::make_shared<CImageBuffer>(100, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 49; x <= 51; ++x) {
                uint8_t* p = picture->Row(y) + 3 * x;
                p[0] = p[1] = p[2] = 0;
            }
        image = &build.Image({10, 40, 11, 41}, "scan.png");
        image->picture = picture;
        map.UpdateAspect();
        view.SetClientSize(800, 600);
        view.ZoomToFullMap();
        selection.Assign({{nullptr, nullptr, -1, -1, image}});
    }
    // The window position of pixel (column, row) of the picture.
    int X(int column) const {
        const int west = view.ToScreenX(10);
        return west + (view.ToScreenX(11) - west) * column / 100 + 1;
    }
    int Y(int row) const {
        const int north = view.ToScreenY(41);
        return north + (view.ToScreenY(40) - north) * row / 100 + 1;
    }

    CScriptedPrompts prompts;
    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
    CSelection selection;
    CUndoStack history{selection};
    CRasterImage* image = nullptr;
};

}  // namespace

TEST_F(Vectorize, TracesTheLineUnderTheClickIntoANewPolyline) {
    ASSERT_TRUE(VectorizeHere(history, map, view, selection, X(50), Y(30)));
    CRgn* line = map.rgns[KIND_POLYLINE].Last();
    ASSERT_NE(line, nullptr);
    const auto& points = line->Elements()[0].points;
    // North along the line in steps of 3 pixels until the top edge: about ten points.
    ASSERT_GE(points.size(), 9u);
    ASSERT_LE(points.size(), 11u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, 10.5f, 0.011f);
        if (i > 0) {
            EXPECT_NEAR(points[i].y - points[i - 1].y, 0.03f, 1e-5f);
        }
    }
    EXPECT_EQ(history.UndoMenuEntry(false).text, "Undo vectorize here\tCtrl+Z");
    history.UndoLast();
    EXPECT_TRUE(line->IsDeleted());
}

TEST_F(Vectorize, ActsOnlyOnOneSelectedImageWithPixelsUnderTheClick) {
    // Left of the image: no pixel to start from, so nothing is added.
    EXPECT_FALSE(VectorizeHere(history, map, view, selection, view.ToScreenX(10) - 20, Y(30)));
    selection.Assign({selection[0], selection[0]});
    EXPECT_FALSE(VectorizeHere(history, map, view, selection, X(50), Y(30)));
    selection.Assign({selection[0]});
    image->picture.reset();
    EXPECT_FALSE(VectorizeHere(history, map, view, selection, X(50), Y(30)));
    EXPECT_FALSE(history.HasUndo());
    EXPECT_EQ(map.rgns[KIND_POLYLINE].Count(), 0u);
}
