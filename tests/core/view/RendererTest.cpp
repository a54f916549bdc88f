#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/view/CRecordingCanvas.h"
#include "core/view/MapBuilder.h"
#include "io/CErrorLog.h"
#include "platform/IStatusSink.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"

namespace fs = fixed_styles;
using EOp = CRecordingCanvas::EOp;

namespace {

class CRecordingSink : public IStatusSink {
public:
    void SetStatusText(std::string_view t) override { texts.emplace_back(t); }
    void SetProgress(int p) override { progress.push_back(p); }
    std::vector<std::string> texts;
    std::vector<int> progress;
};

// A map around the equator shown at 0.5 degrees per 111 pixels: one degree is about
// 222.6 pixels at scale 500.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSink = InstallStatusSink(&sink);
        ErrorLog().ClearLog();
    }
    void TearDown() override { InstallStatusSink(m_previousSink); }

    // Finishes the map and shows it with its south-west corner at the window's bottom left.
    void Show(int width = 800, int height = 600) {
        build.Finish();
        view.SetClientSize(width, height);
        view.Recompute();
        sink.texts.clear();
        sink.progress.clear();
    }
    // Zooms with the map's middle in the middle of the window.
    void ZoomTo(float scale) {
        view.ZoomAtCenter(scale);
        view.CenterOn({(map.bounds.x0 + map.bounds.x1) / 2, (map.bounds.y0 + map.bounds.y1) / 2});
    }
    bool Render(bool labels = true, bool transparent = false) {
        canvas = std::make_unique<CRecordingCanvas>(view.ClientWidth(), view.ClientHeight());
        return renderer.Render(*canvas, {labels, transparent});
    }

    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
    std::atomic<bool> stop{false};
    CMapRenderer renderer{map, view, stop};
    CRecordingSink sink;
    std::unique_ptr<CRecordingCanvas> canvas;

private:
    IStatusSink* m_previousSink = nullptr;
};

TEST_F(RendererTest, EmptyMapIsTheBlackCrossHatchOnly) {
    view.SetClientSize(300, 200);
    EXPECT_TRUE(Render());
    ASSERT_EQ(canvas->ops.size(), 1u);
    EXPECT_EQ(canvas->ops[0].op, EOp::FillRect);
    EXPECT_EQ(canvas->ops[0].brush, fs::kBlackCrossHatch);
    EXPECT_EQ(canvas->ops[0].rect.right, 300);
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_TRUE(sink.progress.empty());
}

TEST_F(RendererTest, ListsAreDrawnPolygonsFirstPointsOfInterestLast) {
    build.Poi(0x2f01, {0.5f, 0.5f});
    build.Region(KIND_POLYLINE, 0x0006, {{{0.1f, 0.1f}, {0.9f, 0.9f}}});
    build.Region(KIND_POLYGON, 0x003c, {CMapBuilder::Square(0, 0, 1)});
    Show();
    EXPECT_TRUE(Render());
    std::vector<EOp> order;
    for (const auto& o : canvas->ops) order.push_back(o.op);
    // The lake's outline comes with its polygon; the road is the one line.
    const std::vector<EOp> expected{EOp::FillRect, EOp::Polygon, EOp::Polyline, EOp::Icon};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(canvas->ops[0].brush, fs::kWhiteBrush);
    EXPECT_EQ(canvas->ops[1].brush, (SBrushStyle{EBrushStyle::Solid, {0, 0, 255}}));
    EXPECT_EQ(canvas->ops[1].pen, (SPenStyle{EPenStyle::Solid, 1, {0, 0, 192}}));
    EXPECT_EQ(canvas->ops[3].icon, 179);
    EXPECT_EQ(sink.texts.front(), "Rendering...");
    EXPECT_EQ(sink.texts.back(), "Ready");
    EXPECT_EQ(sink.progress.front(), 0);
    EXPECT_EQ(sink.progress.back(), 100);
}

TEST_F(RendererTest, PointsAreTransformedByTheView) {
    build.Region(KIND_POLYLINE, 0x0006, {{{0, 0}, {1, 1}}});
    Show();
    Render();
    const auto lines = canvas->Of(EOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0], (SScreenPoint{view.ToScreenX(0), view.ToScreenY(0)}));
    EXPECT_EQ(lines[0].points[1], (SScreenPoint{view.ToScreenX(1), view.ToScreenY(1)}));
}

// Points a pixel or less apart on a straight line are dropped before drawing; points
// several pixels apart are drawn as they are, even on a straight line: dropping them would
// change no pixel and costs more than drawing them.
TEST_F(RendererTest, OnlyDenseLinesAreSimplifiedOnScreen) {
    const float px = 1 / 222.639f;  // a pixel at scale 500
    std::vector<point_t> dense, sparse;
    // Fewer points than a simplified list is kept for: only the screen simplification acts.
    for (int i = 0; i < 15; ++i) dense.push_back({0.1f + 1.0f * i * px, 0.1f});
    for (int i = 0; i < 15; ++i) sparse.push_back({0.1f + 5.0f * i * px, 0.5f});
    build.Region(KIND_POLYLINE, 0x0006, {dense});
    build.Region(KIND_POLYLINE, 0x0006, {sparse});
    Show();
    Render();
    const auto lines = canvas->Of(EOp::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points.size(), 2u);
    EXPECT_EQ(lines[1].points.size(), 15u);
}

TEST_F(RendererTest, BrushOriginFollowsTheScroll) {
    build.Region(KIND_POLYGON, 0x003c, {CMapBuilder::Square(0, 0, 10)});
    Show(400, 300);
    view.SetScrollPosX(13);
    view.SetScrollPosY(7);
    Render();
    const auto polygons = canvas->Of(EOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].brushOrigin, (SScreenPoint{-13, 7}));
}

TEST_F(RendererTest, SmallPolygonsAndShortLinesAreNotDrawn) {
    // At scale 500 a degree is 222.6 pixels: a square of side s pixels is s / 222.6 degrees.
    const float px = 1 / 222.639f;
    build.Region(KIND_POLYGON, 0x003c, {CMapBuilder::Square(0, 0, std::sqrt(3.0f) * px)});  // 3 px²
    build.Region(KIND_POLYGON, 0x003c, {CMapBuilder::Square(1, 1, std::sqrt(5.0f) * px)});  // 5 px²
    // A two-point line's size counts the segment twice: sqrt(2) times its length.
    build.Region(KIND_POLYLINE, 0x0006, {{{2, 2}, {2 + 1.3f * px, 2}}});  // size 1.84 px
    build.Region(KIND_POLYLINE, 0x0006, {{{3, 3}, {3 + 1.5f * px, 3}}});  // size 2.12 px
    Show(2000, 2000);
    map.aspect = 1;
    view.Recompute();
    Render();
    EXPECT_EQ(canvas->Of(EOp::Polygon).size(), 1u);
    // The long line; nothing of the rest.
    EXPECT_EQ(canvas->Of(EOp::Polyline).size(), 1u);
}

TEST_F(RendererTest, PolygonFillsByModeAndHole) {
    CRgn& lake = build.Region(KIND_POLYGON, 0x003c, {CMapBuilder::Square(0, 0, 1), CMapBuilder::Square(0.2f, 0.2f, 0.3f)});
    Show();
    ASSERT_TRUE(lake.Elements()[1].hole);
    struct SCase {
        bool transparent;
        SBrushStyle outer, hole;
    };
    const SCase cases[] = {
        {false, {EBrushStyle::Solid, {0, 0, 255}}, fs::kWhiteBrush},
        {true, {EBrushStyle::DiagonalCrossHatch, {0, 0, 255}}, fs::kWhiteCrossHatch},
    };
    for (const SCase& c : cases) {
        Render(true, c.transparent);
        const auto polygons = canvas->Of(EOp::Polygon);
        ASSERT_EQ(polygons.size(), 2u);
        EXPECT_EQ(polygons[0].brush, c.outer);
        EXPECT_EQ(polygons[1].brush, c.hole);
    }
}

TEST_F(RendererTest, RoadsGetTheirExtraPen) {
    build.Region(KIND_POLYLINE, 0x0001, {{{0, 0}, {1, 1}}});
    Show();
    Render();
    const auto lines = canvas->Of(EOp::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen, (SPenStyle{EPenStyle::Solid, 4, {100, 50, 50}}));
    EXPECT_EQ(lines[1].pen, (SPenStyle{EPenStyle::Solid, 2, {196, 100, 66}}));
}

TEST_F(RendererTest, TracksAndWaypointsUseTheirOwnPenAndIcon) {
    map.levels = {22, 20, 18};
    map.zooms = {0, 1, 2};
    CRgn& track = build.Region(KIND_POLYLINE, 0x0001, {{{0, 0}, {1, 1}}}, 1);
    track.flags |= RGN_ATTACHED;
    CRgn& waypoint = build.Poi(0x2f01, {0.5f, 0.5f}, "", 1);
    waypoint.flags |= RGN_ATTACHED;
    build.Poi(0x2f01, {0.6f, 0.6f}, "", 1);  // a map point on the same hidden level
    Show();
    ZoomTo(20);  // only level 0 is visible
    Render();
    const auto lines = canvas->Of(EOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen, fs::kTrackPen);
    const auto icons = canvas->Of(EOp::Icon);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].icon, fs::kWaypointIcon);
}

TEST_F(RendererTest, LevelsAreShownByScaleOrSelection) {
    map.levels = {22, 20, 18};
    map.zooms = {0, 1, 2};
    build.Region(KIND_POLYLINE, 0x0006, {{{0, 0}, {0.01f, 0.01f}}}, 0);
    build.Region(KIND_POLYLINE, 0x0004, {{{0, 0}, {0.01f, 0.01f}}}, 1);
    Show();
    struct SCase {
        float scale;
        int selected;
        std::vector<uint8_t> widths;  // pen widths drawn: 1 for level 0, 2 for level 1
    };
    const SCase cases[] = {{20, kAllLevels, {1}}, {50, kAllLevels, {2}}, {20, 1, {2}}, {50, 0, {1}}};
    for (const SCase& c : cases) {
        view.SelectLevel(c.selected);
        ZoomTo(c.scale);
        Render();
        std::vector<uint8_t> widths;
        for (const auto& o : canvas->Of(EOp::Polyline)) widths.push_back(o.pen.width);
        EXPECT_EQ(widths, c.widths) << c.scale << " " << c.selected;
    }
}

// A road with an element of its own on some levels: EndLevel= lifts each element up to
// the next level the road has an element for, so every level draws one geometry.
TEST_F(RendererTest, EndLevelLiftsAnElementOnlyUpToTheRoadsNextElement) {
    struct SCase {
        uint8_t endLevel;
        std::vector<uint32_t> levels;  // the road's elements; element i lies at y = i / 100
        int removed;                   // an element removed by an edit, or -1
        std::vector<std::vector<int>> drawn;  // the elements drawn on levels 0 to 3
    };
    const SCase cases[] = {
        {0, {0, 1}, -1, {{0}, {1}, {}, {}}},
        {1, {0}, -1, {{0}, {0}, {}, {}}},
        {1, {0, 1}, -1, {{0}, {1}, {}, {}}},
        {3, {0, 2}, -1, {{0}, {0}, {1}, {1}}},
        {3, {0, 0, 1}, -1, {{0, 1}, {2}, {2}, {2}}},  // two parts on level 0
        {1, {0, 1}, 1, {{0}, {0}, {}, {}}},           // Data1 gone: Data0 shows again
        {1, {1, 0}, -1, {{1}, {0}, {}, {}}},          // file order does not matter
    };
    for (const SCase& c : cases) {
        CMap roadMap;
        CMapBuilder roadBuild{roadMap};
        roadMap.levels = {24, 22, 20, 18, 16};
        roadMap.zooms = {0, 1, 2, 3, 4};
        std::vector<std::vector<point_t>> lines;
        for (size_t i = 0; i < c.levels.size(); ++i) lines.push_back({{0, i / 100.0f}, {0.01f, i / 100.0f}});
        CRgn& road = roadBuild.Region(KIND_POLYLINE, 0x0006, lines);
        road.endLevel = c.endLevel;
        for (size_t i = 0; i < c.levels.size(); ++i) road.Elements()[i].level = c.levels[i];
        roadBuild.Finish();
        if (c.removed >= 0) road.Elements()[static_cast<size_t>(c.removed)].removed = true;
        CMapView roadView{roadMap};
        roadView.SetClientSize(800, 600);
        roadView.Recompute();
        roadView.ZoomAtCenter(20);
        roadView.CenterOn({0.005f, 0.01f});
        CMapRenderer roadRenderer{roadMap, roadView, stop};
        for (int level = 0; level < 4; ++level) {
            roadView.SelectLevel(level);
            CRecordingCanvas roadCanvas(800, 600);
            ASSERT_TRUE(roadRenderer.Render(roadCanvas, {false, false}));
            std::vector<int> drawn;
            for (const auto& o : roadCanvas.Of(EOp::Polyline))
                for (size_t i = 0; i < c.levels.size(); ++i)
                    if (o.points.front().y == roadView.ToScreenY(i / 100.0f)) drawn.push_back(static_cast<int>(i));
            EXPECT_EQ(drawn, c.drawn[static_cast<size_t>(level)]) << "case " << (&c - cases) << ", level " << level;
        }
    }
}

TEST_F(RendererTest, WithoutZoomsEveryLevelIsDrawn) {
    build.Region(KIND_POLYLINE, 0x0006, {{{0, 0}, {1, 1}}}, 0);
    build.Region(KIND_POLYLINE, 0x0006, {{{0, 0}, {1, 1}}}, 5);
    Show();
    for (const float scale : {0.25f, 500.0f, 75000.0f}) {
        ZoomTo(scale);
        Render();
        EXPECT_EQ(canvas->Of(EOp::Polyline).size(), 2u) << scale;
    }
}

TEST_F(RendererTest, RegionsOutsideTheWindowAndDeletedOnesAreSkipped) {
    build.Region(KIND_POLYLINE, 0x0006, {{{0, 0}, {1, 1}}});
    build.Region(KIND_POLYLINE, 0x0006, {{{20, 0}, {21, 1}}});  // far east of the window
    CRgn& deleted = build.Region(KIND_POLYLINE, 0x0006, {{{0, 0}, {1, 0.5f}}});
    Show(400, 300);
    deleted.flags |= RGN_DELETED;
    Render();
    EXPECT_EQ(canvas->Of(EOp::Polyline).size(), 1u);
}

TEST_F(RendererTest, LabelsOfDrawnRegionsThatFit) {
    build.Poi(0x2f01, {0.2f, 0.3f}, "Fuel");                                        // icon only
    build.Region(KIND_POLYGON, 0x003c, {CMapBuilder::Square(0, 0, 1)}, 0, "Lake");  // wide enough
    build.Region(KIND_POLYLINE, 0x0006, {{{0.1f, 0.1f}, {0.1005f, 0.1f}}}, 0, "A long road name");  // too short
    Show();
    Render();
    const auto texts = canvas->Texts();
    EXPECT_EQ(texts, (std::vector<std::string>{"Lake", "Fuel"}));
    Render(false);
    EXPECT_TRUE(canvas->Texts().empty());
}

TEST_F(RendererTest, LabelsAreThinnedByWindowArea) {
    for (int i = 0; i < 400; ++i) build.Poi(0x2f01, {0.002f * i, 0.5f}, "P");
    Show(200, 100);  // room for 10 labels
    Render();
    const std::size_t drawn = canvas->Texts().size();
    EXPECT_GT(drawn, 0u);
    EXPECT_LT(drawn, 30u);
    // The same labels come back in the next pass.
    const auto first = canvas->Of(EOp::Text);
    Render();
    const auto second = canvas->Of(EOp::Text);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].x, second[i].x);
}

TEST_F(RendererTest, StopFlagEndsThePassWithoutReady) {
    build.Region(KIND_POLYLINE, 0x0006, {{{0, 0}, {1, 1}}}, 0, "Road");
    Show();
    stop = true;
    EXPECT_FALSE(Render());
    EXPECT_TRUE(canvas->Of(EOp::Polyline).empty());
    EXPECT_TRUE(canvas->Texts().empty());
    EXPECT_NE(sink.texts.back(), "Ready");
}

TEST_F(RendererTest, ProgressCoversLabelsInTheSecondHalf) {
    for (int i = 0; i < 8; ++i) build.Poi(0x2f01, {0.1f * i, 0.5f}, "P");
    Show();
    Render(true);
    for (const int p : sink.progress) EXPECT_LE(p, 100);
    EXPECT_TRUE(std::is_sorted(sink.progress.begin(), sink.progress.end()));
    // Eight POIs in the fourth list: 37.5 + 12.5 * i / 8, then the labels from 50.
    EXPECT_NE(std::find(sink.progress.begin(), sink.progress.end(), 38), sink.progress.end());
    EXPECT_NE(std::find(sink.progress.begin(), sink.progress.end(), 50), sink.progress.end());
    sink.progress.clear();
    Render(false);  // without labels the lists share the whole range
    EXPECT_NE(std::find(sink.progress.begin(), sink.progress.end(), 75), sink.progress.end());
}

struct SImageCase {
    const char* name;
    int boxSide;  // pixels the image covers on screen
    bool unavailable;
    bool failStretch;
    EOp op;  // Image or FillRect (grey placeholder); FrameRect for nothing at all
    EStretchMode mode;
    bool fromHalf;
};

class RendererImageTest : public RendererTest, public ::testing::WithParamInterface<SImageCase> {};

TEST_P(RendererImageTest, SizeRulesAndPlaceholders) {
    const SImageCase& c = GetParam();
    auto& image = map.NewImage();
    auto picture = std::make_shared<CImageBuffer>(200, 200);
    auto half = std::make_shared<CImageBuffer>(100, 100);
    image.picture = picture;
    image.half = half;
    image.unavailable = c.unavailable;
    // A square of boxSide pixels at scale 500 and aspect 1.
    const float side = c.boxSide / 222.63898f;
    image.rect = {0, 0, side, side};
    build.Poi(0x2f01, {0, 0});
    Show(4000, 4000);
    map.aspect = 1;
    view.Recompute();
    canvas = std::make_unique<CRecordingCanvas>(4000, 4000);
    canvas->failImages = c.failStretch;
    renderer.Render(*canvas, {false, false});

    ASSERT_EQ(canvas->ops[0].op, EOp::FillRect);  // the white background
    const auto images = canvas->Of(EOp::Image);
    const auto fills = canvas->Of(EOp::FillRect);
    if (c.op == EOp::Image) {
        ASSERT_EQ(images.size(), 1u) << c.name;
        EXPECT_EQ(images[0].stretch, c.mode) << c.name;
        EXPECT_EQ(images[0].picture, c.fromHalf ? half.get() : picture.get()) << c.name;
        EXPECT_EQ(images[0].rect.Width(), c.boxSide) << c.name;
        EXPECT_EQ(fills.size(), 1u) << c.name;
    } else if (c.op == EOp::FillRect) {
        ASSERT_EQ(fills.size(), 2u) << c.name;
        EXPECT_EQ(fills[1].brush, fs::kGreyBrush) << c.name;
        EXPECT_EQ(fills[1].rect.Width(), c.boxSide) << c.name;
    } else {
        EXPECT_EQ(fills.size(), 1u) << c.name;
        EXPECT_TRUE(images.empty()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RendererImageTest,
    ::testing::Values(SImageCase{"enlarged 14 times", 2800, false, false, EOp::FillRect, EStretchMode::Fast, false},
                      SImageCase{"enlarged", 400, false, false, EOp::Image, EStretchMode::Fast, false},
                      SImageCase{"full size", 200, false, false, EOp::Image, EStretchMode::Fast, false},
                      SImageCase{"shrunk", 150, false, false, EOp::Image, EStretchMode::Smooth, false},
                      SImageCase{"from the half copy", 60, false, false, EOp::Image, EStretchMode::Smooth, true},
                      SImageCase{"small", 40, false, false, EOp::FillRect, EStretchMode::Fast, false},
                      SImageCase{"tiny", 4, false, false, EOp::FrameRect, EStretchMode::Fast, false},
                      SImageCase{"failed stretch", 150, false, true, EOp::FillRect, EStretchMode::Fast, false},
                      SImageCase{"unavailable and small", 40, true, false, EOp::FrameRect, EStretchMode::Fast, false},
                      SImageCase{"unavailable half copy", 60, true, false, EOp::FrameRect, EStretchMode::Fast, false}),
    [](const ::testing::TestParamInfo<SImageCase>& info) {
        // "full size" -> "FullSize"
        std::string name;
        bool wordStart = true;
        for (const char* c = info.param.name; *c != '\0'; ++c) {
            if (*c == ' ') {
                wordStart = true;
                continue;
            }
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            wordStart = false;
        }
        return name;
    });

}  // namespace
