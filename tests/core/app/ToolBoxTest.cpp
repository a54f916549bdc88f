#include "core/app/ToolFixture.h"

#include "app/CommandIds.h"
#include "app/tools/CZoomTool.h"
#include "core/app/AppFakes.h"

namespace {

class ToolBox : public ToolFixture {
protected:
    ToolBox() { settings.OpenSettings(&store); }
    CMemorySettingsStore store;
};

TEST_F(ToolBox, SwitchingDeactivatesTheOldToolStoresTheNewAndRedraws) {
    tools.Select(CToolBox::kAffine);
    EXPECT_EQ(tools.Current(), CToolBox::kAffine);
    EXPECT_TRUE(affineDialog.visible);
    EXPECT_EQ(host.cursor, EToolCursor::AffinePair1);
    EXPECT_EQ(settings.Get(kSelectMode), 4u);
    EXPECT_EQ(host.redraws, 1);

    tools.Select(CToolBox::kZoom);
    EXPECT_FALSE(affineDialog.visible);
    EXPECT_EQ(host.cursor, EToolCursor::Zoom);
    EXPECT_EQ(settings.Get(kSelectMode), 1u);
    EXPECT_EQ(host.redraws, 2);

    // The current tool again: only the menus.
    const int menus = host.menuUpdates;
    tools.Select(CToolBox::kZoom);
    EXPECT_EQ(host.redraws, 2);
    EXPECT_EQ(host.menuUpdates, menus + 1);
}

TEST_F(ToolBox, AStoredToolBeyondTheLastMakesDragMapCurrent) {
    tools.Select(CToolBox::kCount);
    EXPECT_EQ(tools.Current(), CToolBox::kDragMap);
    EXPECT_EQ(settings.Get(kSelectMode), 0u);
    EXPECT_EQ(host.cursor, EToolCursor::Hand);
}

TEST_F(ToolBox, WhileAJobRunsOnlyReleasesAndRightPressesReachTheTool) {
    tools.Select(CToolBox::kZoom);
    const float scale = mapView.Scale();
    BusyFlag() = true;

    tools.LButtonDown(100, 100, {});
    tools.LButtonDblClk(100, 100, {});
    EXPECT_FALSE(tools.Drag().IsDragging());
    EXPECT_EQ(host.cursor, EToolCursor::Zoom);

    tools.RButtonDown(100, 100, {});
    EXPECT_EQ(host.cursor, EToolCursor::ZoomOut);
    tools.RButtonUp(100, 100, {});
    EXPECT_EQ(host.cursor, EToolCursor::ZoomOut);
    EXPECT_EQ(mapView.Scale(), scale);
    EXPECT_FALSE(tools.Command(ID_RENAME));

    // A drag begun before the job: moves are dropped, the release ends it.
    BusyFlag() = false;
    tools.LButtonDown(100, 100, {});
    BusyFlag() = true;
    tools.MouseMove(300, 300, {});
    EXPECT_EQ(host.cursor, EToolCursor::ZoomPressed);
    tools.LButtonUp(100, 100, {});
    EXPECT_FALSE(tools.Drag().IsDragging());
}

TEST_F(ToolBox, ARightReleaseDuringADragIsDropped) {
    tools.Select(CToolBox::kZoom);
    tools.LButtonDown(100, 100, {});
    tools.RButtonDown(100, 100, {});
    tools.RButtonUp(100, 100, {});
    EXPECT_EQ(host.cursor, EToolCursor::ZoomOut);
    tools.LButtonUp(100, 100, {});
    tools.RButtonUp(100, 100, {});
    EXPECT_EQ(host.cursor, EToolCursor::Zoom);
}

TEST_F(ToolBox, CommandsGoToTheCurrentToolOnly) {
    tools.Select(CToolBox::kZoom);
    EXPECT_FALSE(tools.Command(ID_RENAME));
    tools.Select(CToolBox::kSelect);
    EXPECT_TRUE(tools.Command(ID_RENAME));
    EXPECT_FALSE(tools.Command(ID_ADD_POINT_AFTER));
    tools.Select(CToolBox::kMovePoints);
    EXPECT_TRUE(tools.Command(ID_ADD_POINT_AFTER));
    EXPECT_FALSE(tools.Command(ID_DELETE));
}

TEST_F(ToolBox, ResetClearsThePairsAndTheNetTransformation) {
    tools.Select(CToolBox::kAffine);
    Click({100, 100});
    tools.Affine().current = 2;
    tools.Affine().net.b1 = 0.5f;
    tools.Reset();
    EXPECT_EQ(tools.Affine().SetCount(), 0);
    EXPECT_EQ(tools.Affine().current, 0);
    EXPECT_EQ(tools.Affine().net, CAffineTransform{});
}

}  // namespace
