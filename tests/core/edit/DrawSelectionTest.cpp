#include <span>
#include <gtest/gtest.h>

#include <vector>

#include "core/edit/EditTestSupport.h"
#include "core/view/CRecordingCanvas.h"
#include "edit/CSelection.h"
#include "edit/DrawSelection.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"
#include "model/CPointList.h"

namespace {

using EOp = CRecordingCanvas::EOp;

class DrawingTheSelection : public ::testing::Test {
public:
    DrawingTheSelection() {
        // Level 0 is shown at the full-map scale of about 140 metres a pixel.
        map.levels = {24, 22, 20};
        map.zooms = {3, 3, 3};
        area = &build.Polygon({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.2f, 0.2f}, {0.4f, 0.2f}, {0.4f, 0.4f}}});
        road = &build.Region(KIND_POLYLINE, 0x01, {{{0, 0.5f}, {1, 0.5f}}, {{0.5f, 0}, {0.5f, 1}}});
        town = &build.Region(KIND_POINT, 0x0100, {}, {{0.25f, 0.75f}, {0.75f, 0.75f}});
        image = &build.Image({0, 0, 1, 1}, "scan.png");
        map.UpdateAspect();
        view.SetClientSize(800, 600);
        view.ZoomToFullMap();
    }
    CHitItem Item(CRgn& rgn, int element = -1, int origin = -1) {
        return {&map.rgns[rgn.kind], &rgn, element, origin, nullptr};
    }
    CRecordingCanvas& Draw(std::vector<CHitItem> items) {
        selection.Assign(std::move(items));
        canvas.ops.clear();
        DrawSelection(canvas, selection, view);
        return canvas;
    }
    std::vector<SScreenPoint> Screen(CPointView points) const {
        std::vector<SScreenPoint> out;
        for (const point_t& p : points) out.push_back({view.ToScreenX(p.x), view.ToScreenY(p.y)});
        return out;
    }

    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
    CSelection selection;
    CRecordingCanvas canvas{800, 600};
    CRgn* area = nullptr;
    CRgn* road = nullptr;
    CRgn* town = nullptr;
    CRasterImage* image = nullptr;
};

}  // namespace

// Every selected ring and line: a wide translucent highlight first, then the dotted line
// over it (a ring's closed); rings are also inverted; points get a ring outside the icon
// and the black circle.
TEST_F(DrawingTheSelection, RingsAreInvertedLinesDottedOverAHighlightAndPointsRinged) {
    Draw({Item(*area), Item(*road), Item(*town)});
    const auto rings = canvas.Of(EOp::XorPolygon);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].points, Screen(area->Elements()[0].points));
    EXPECT_EQ(rings[1].points, Screen(area->Elements()[1].points));

    const auto highlights = canvas.Of(EOp::Highlight);
    ASSERT_EQ(highlights.size(), 4u);
    EXPECT_EQ(highlights[0].points, Screen(area->Elements()[0].points));
    EXPECT_EQ(highlights[0].x, 1);  // closed
    EXPECT_EQ(highlights[3].points, Screen(road->Elements()[1].points));
    EXPECT_EQ(highlights[3].x, 0);
    EXPECT_GT(highlights[3].y, 0);  // translucent, not invisible
    EXPECT_LT(highlights[3].y, 255);
    EXPECT_GE(highlights[3].pen.width, 6);

    const auto lines = canvas.Of(EOp::Polyline);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<SScreenPoint> closed = Screen(area->Elements()[0].points);
    closed.push_back(closed.front());
    EXPECT_EQ(lines[0].points, closed);
    EXPECT_EQ(lines[3].points, Screen(road->Elements()[1].points));
    for (const auto& line : lines) EXPECT_EQ(line.pen, fixed_styles::kSelectionPen);
    // The highlight lies under the dotted line drawn after it.
    std::size_t highlightAt = 0, lineAt = 0;
    for (std::size_t i = 0; i < canvas.ops.size(); ++i) {
        if (canvas.ops[i].op == EOp::Highlight && canvas.ops[i].points == Screen(road->Elements()[1].points)) highlightAt = i;
        if (canvas.ops[i].op == EOp::Polyline && canvas.ops[i].points == Screen(road->Elements()[1].points)) lineAt = i;
    }
    EXPECT_LT(highlightAt, lineAt);

    const auto circles = canvas.Of(EOp::Ellipse);
    ASSERT_EQ(circles.size(), 4u);
    const int sx = view.ToScreenX(0.75f);
    const int sy = view.ToScreenY(0.75f);
    EXPECT_EQ(circles[3].rect.left, sx - 8);
    EXPECT_EQ(circles[3].rect.top, sy - 8);
    EXPECT_EQ(circles[3].rect.right, sx + 9);
    EXPECT_EQ(circles[3].rect.bottom, sy + 9);
    EXPECT_EQ(circles[3].pen, fixed_styles::kBlackPen);
    // The ring clears the 32 x 32 icon around the point.
    EXPECT_LT(circles[2].rect.left, sx - 16);
    EXPECT_GT(circles[2].rect.right, sx + 16);
    EXPECT_NE(circles[2].pen, fixed_styles::kBlackPen);
}

TEST_F(DrawingTheSelection, AnItemThatNamesAPartDrawsOnlyThatPart) {
    Draw({Item(*area, 1), Item(*road, 0), Item(*town, -1, 1)});
    ASSERT_EQ(canvas.Of(EOp::XorPolygon).size(), 1u);
    EXPECT_EQ(canvas.Of(EOp::XorPolygon)[0].points, Screen(area->Elements()[1].points));
    ASSERT_EQ(canvas.Of(EOp::Polyline).size(), 2u);  // the ring's dotted outline, the line
    EXPECT_EQ(canvas.Of(EOp::Polyline)[1].points, Screen(road->Elements()[0].points));
    EXPECT_EQ(canvas.Of(EOp::Ellipse).size(), 2u);  // the icon's ring and the circle
}

TEST_F(DrawingTheSelection, ImagesAreInvertedOverTheRenderersBox) {
    Draw({CHitItem{nullptr, nullptr, -1, -1, image}});
    ASSERT_EQ(canvas.Of(EOp::XorRect).size(), 1u);
    const SScreenRect box = CMapRenderer::ImageBox(*image, view);
    const SScreenRect drawn = canvas.Of(EOp::XorRect)[0].rect;
    EXPECT_EQ(drawn.left, box.left);
    EXPECT_EQ(drawn.top, box.top);
    EXPECT_EQ(drawn.right, box.right);
    EXPECT_EQ(drawn.bottom, box.bottom);
}

TEST_F(DrawingTheSelection, WhatIsGoneHiddenOrOutOfViewIsNotDrawn) {
    const std::vector<CHitItem> all{Item(*area), Item(*road), Item(*town), CHitItem{nullptr, nullptr, -1, -1, image}};
    area->flags |= RGN_DELETED;
    road->Elements()[0].removed = true;
    town->Origins()[0].removed = true;
    image->removed = true;
    Draw(all);
    EXPECT_TRUE(canvas.Of(EOp::XorPolygon).empty());
    EXPECT_EQ(canvas.Of(EOp::Polyline).size(), 1u);
    EXPECT_EQ(canvas.Of(EOp::Ellipse).size(), 2u);
    EXPECT_TRUE(canvas.Of(EOp::XorRect).empty());

    // Level 1 shown alone: the level-0 parts disappear.
    view.SelectLevel(1);
    EXPECT_TRUE(Draw(all).ops.empty());
    view.SelectLevel(-1);

    // Scrolled far away from everything.
    view.CenterOn({40, 40});
    EXPECT_TRUE(Draw(all).ops.empty());
}

TEST_F(DrawingTheSelection, TracksAreDrawnWhateverLevelIsShown) {
    CRgn& track = build.Track({{0.1f, 0.9f}, {0.9f, 0.9f}}, "walk.plt");
    track.Elements()[0].level = 2;
    EXPECT_EQ(Draw({Item(track)}).Of(EOp::Polyline).size(), 1u);
    road->Elements()[0].level = 2;
    road->Elements()[1].level = 2;
    EXPECT_TRUE(Draw({Item(*road)}).ops.empty());
}
