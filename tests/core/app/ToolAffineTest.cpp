#include "core/app/ToolFixture.h"

#include "app/tools/CAffineTool.h"
#include "core/view/CRecordingCanvas.h"

namespace {

class ToolAffine : public ToolFixture {
protected:
    ToolAffine() { tools.Select(CToolBox::kAffine); }
    CAffineState& State() { return tools.Affine(); }
    CAffineTool& Tool() { return tools.AffineTool(); }
};

TEST_F(ToolAffine, TheDialogIsShownOnlyWhileTheToolIsCurrent) {
    EXPECT_TRUE(affineDialog.visible);
    tools.Select(CToolBox::kSelect);
    EXPECT_FALSE(affineDialog.visible);
    tools.Select(CToolBox::kAffine);
    EXPECT_TRUE(affineDialog.visible);
}

TEST_F(ToolAffine, PressSetsTheSourceAndTheReleaseTheTargetOfTheCurrentPair) {
    Tool().SelectPair(1);
    EXPECT_EQ(host.cursor, EToolCursor::AffinePair2);
    const int refreshes = affineDialog.refreshes;
    tools.LButtonDown(100, 200, {});
    EXPECT_EQ(State().pairs[1].source, mapView.ToMap(100, 200));
    EXPECT_EQ(State().pairs[1].target, mapView.ToMap(100, 200));
    EXPECT_TRUE(State().pairs[1].set);
    EXPECT_GT(affineDialog.refreshes, refreshes);
    tools.MouseMove(150, 220, {});
    EXPECT_EQ(State().pairs[1].target, mapView.ToMap(150, 220));
    tools.LButtonUp(160, 230, {});
    EXPECT_EQ(State().pairs[1].source, mapView.ToMap(100, 200));
    EXPECT_EQ(State().pairs[1].target, mapView.ToMap(160, 230));
    EXPECT_FALSE(State().pairs[0].set);
    EXPECT_FALSE(State().dragging);

    // A release without its press (the press came during a job) changes nothing.
    tools.LButtonUp(300, 300, {});
    EXPECT_EQ(State().pairs[1].target, mapView.ToMap(160, 230));
}

TEST_F(ToolAffine, EscapeClearsOnlyTheCurrentPair) {
    Click({100, 100});
    Tool().SelectPair(2);
    Click({200, 200});
    tools.Cancel();
    EXPECT_TRUE(State().pairs[0].set);
    EXPECT_FALSE(State().pairs[2].set);
    Tool().ClearPair(0);
    EXPECT_EQ(State().SetCount(), 0);
}

TEST_F(ToolAffine, EverySetPairIsDrawnFromSourceToTarget) {
    Drag({100, 100}, {140, 120});
    Tool().SelectPair(2);
    Drag({300, 300}, {310, 280});
    CRecordingCanvas canvas(800, 600);
    tools.Draw(canvas);
    std::vector<std::pair<SScreenPoint, SScreenPoint>> links;
    std::vector<std::string> numbers;
    for (const CRecordingCanvas::SOp& op : canvas.ops) {
        if (op.op == CRecordingCanvas::EOp::Polyline && op.pen.width == 1) links.emplace_back(op.points[0], op.points[1]);
        if (op.op == CRecordingCanvas::EOp::Text && op.textStyle.color != rgb_t{255, 255, 255}) numbers.push_back(op.text);
    }
    const auto screen = [&](point_t p) { return At(p); };
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].first, screen(State().pairs[0].source));
    EXPECT_EQ(links[0].second, screen(State().pairs[0].target));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "3"}));
}

TEST_F(ToolAffine, ApplyShiftsTheMapByOnePairAndRedraws) {
    const point_t before = road->Elements()[0].points[0];
    Drag({400, 300}, {420, 300});
    const float dx = State().pairs[0].target.x - State().pairs[0].source.x;
    const int redraws = host.redraws;
    EXPECT_TRUE(Tool().Apply());
    EXPECT_FLOAT_EQ(road->Elements()[0].points[0].x, before.x + dx);
    EXPECT_FLOAT_EQ(road->Elements()[0].points[0].y, before.y);
    EXPECT_GT(host.redraws, redraws);
    EXPECT_EQ(UndoText(), "Undo affine transformation\tCtrl+Z");

    // Two pairs cannot be applied.
    Tool().SelectPair(1);
    Click({100, 100});
    EXPECT_FALSE(Tool().Apply());
}

TEST_F(ToolAffine, CentringOnAPairScrollsTheViewToItsSource) {
    mapView.ZoomAtCenter(100);
    Click({100, 100});
    const point_t source = State().pairs[0].source;
    const int redraws = host.redraws;
    Tool().CentreOnPair(0);
    EXPECT_EQ(host.redraws, redraws + 1);
    EXPECT_NEAR(mapView.ToScreenX(source.x), 400, 1);
    EXPECT_NEAR(mapView.ToScreenY(source.y), 300, 1);
    // A pair not set only repaints.
    Tool().CentreOnPair(1);
    EXPECT_EQ(host.redraws, redraws + 1);
}

}  // namespace
