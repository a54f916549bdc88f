#include "core/app/ToolFixture.h"

#include "app/CommandIds.h"
#include "model/CRasterImage.h"

namespace {

class ToolSelect : public ToolFixture {
protected:
    ToolSelect() { tools.Select(CToolBox::kSelect); }

    const SScreenPoint poi = At({20.25f, 50.25f});
    const SScreenPoint onRoad = At({20.25f, 50.5f});
    const SScreenPoint onLake = At({20.8f, 50.2f});
    const SScreenPoint onTrack = At({19.25f, 49.25f});
    const SScreenPoint onImageOnly = At({21.5f, 51.5f});
};

TEST_F(ToolSelect, ShiftAddsAndControlKeepsTheHitPart) {
    struct SCase {
        const char* name;
        SMouseKeys keys;
        int origin;
        size_t count;
    };
    for (const SCase c : {SCase{"plain", {}, -1, 1}, SCase{"ctrl", {false, true}, 0, 1},
                          SCase{"shift", {true, false}, -1, 2}, SCase{"shift+ctrl", {true, true}, 0, 2}}) {
        SCOPED_TRACE(c.name);
        selection.Assign({ItemOf(*road)});
        Click(poi, c.keys);
        ASSERT_EQ(selection.Count(), c.count);
        EXPECT_EQ(selection[c.count - 1], ItemOf(*petrol, -1, c.origin));
    }
}

TEST_F(ToolSelect, ClickingASelectedObjectKeepsTheSelectionAndShiftTakesItOut) {
    Click(poi);
    Click(onRoad, {true, false});
    ASSERT_EQ(selection.Count(), 2u);
    Click(poi);
    EXPECT_EQ(selection.Count(), 2u);
    Click(poi, {true, false});
    ASSERT_EQ(selection.Count(), 1u);
    EXPECT_EQ(selection[0], ItemOf(*road));
    EXPECT_EQ(host.cursor, EToolCursor::Arrow);
}

TEST_F(ToolSelect, ADoubleClickOpensThePropertiesOfTheFirstItem) {
    Click(onRoad);
    tools.LButtonDblClk(poi.x, poi.y, {true, false});
    ASSERT_EQ(dialogs.properties.size(), 1u);
    EXPECT_EQ(dialogs.properties[0], ItemOf(*road));

    // Far from everything: the selection empties and nothing opens.
    tools.LButtonDblClk(799, 0, {});
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(dialogs.properties.size(), 1u);
}

TEST_F(ToolSelect, TheContextMenuFollowsTheFirstSelectedItem) {
    struct SCase {
        const char* name;
        SScreenPoint first;
        bool secondWithShift;
        const char* menu;
        std::vector<int> disabled;
    };
    const std::vector<SCase> cases{
        {"one region", onRoad, false, "<RGN>", {}},
        {"two regions", onRoad, true, "<RGN>", {ID_RENAME, ID_CHANGE_TYPE, ID_TOOL_FIRST + 3, ID_ADD_ELEMENT, ID_PROPERTIES}},
        {"image", onImageOnly, false, "<IMAGE>", {}},
        {"image and region", onImageOnly, true, "<IMAGE>", {}},
        {"track", onTrack, false, "<WPT-or-TRACK>", {ID_CONVERT}},
        {"track and region", onTrack, true, "<WPT-or-TRACK>", {ID_CONVERT, ID_PROPERTIES}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        selection.Clear();
        host.popups.clear();
        if (c.secondWithShift) {
            Click(c.first);
            RightClick(onLake, {true, false});
        } else {
            RightClick(c.first);
        }
        ASSERT_EQ(host.popups.size(), 1u);
        const SPopupMenu& menu = host.popups[0].first;
        EXPECT_EQ(menu.name, c.menu);
        EXPECT_EQ(menu.defaultId, ID_PROPERTIES);
        ASSERT_NE(menu.Find(ID_PROPERTIES), nullptr);
        ASSERT_NE(menu.Find(ID_DELETE), nullptr);
        for (const SPopupItem& item : menu.items) {
            if (item.id == 0) continue;
            const bool off = std::find(c.disabled.begin(), c.disabled.end(), item.id) != c.disabled.end();
            EXPECT_EQ(item.enabled, !off) << item.text;
        }
        const SScreenPoint at = c.secondWithShift ? onLake : c.first;
        EXPECT_EQ(host.popups[0].second, at);
    }
}

TEST_F(ToolSelect, ARightClickOnNothingOpensNoMenu) {
    Click(poi);
    RightClick({799, 0});
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_TRUE(host.popups.empty());
}

TEST_F(ToolSelect, RenameAndChangeTypeActOnOneRegionOnlyButAreAlwaysTaken) {
    Click(onRoad);
    EXPECT_TRUE(tools.Command(ID_RENAME));
    EXPECT_TRUE(tools.Command(ID_CHANGE_TYPE));
    EXPECT_EQ(dialogs.renames, 1);
    EXPECT_EQ(dialogs.changeTypes, 1);

    Click(poi, {true, false});
    EXPECT_TRUE(tools.Command(ID_RENAME));
    EXPECT_TRUE(tools.Command(ID_CHANGE_TYPE));
    selection.Assign({ItemOf(*image)});
    EXPECT_TRUE(tools.Command(ID_RENAME));
    EXPECT_EQ(dialogs.renames, 1);
    EXPECT_EQ(dialogs.changeTypes, 1);

    EXPECT_FALSE(tools.Command(ID_PROPERTIES));
    EXPECT_FALSE(tools.Command(ID_DELETE));
}

TEST_F(ToolSelect, VectorizeHereTracesFromWhereTheMenuOpened) {
    // A white picture: the trace stops after its first point, and the line is added.
    image->picture = std::make_shared<CImageBuffer>(60, 60);

    const uint32_t lines = map.rgns[KIND_POLYLINE].Count();
    RightClick(onImageOnly);
    ASSERT_EQ(selection.Count(), 1u);
    ASSERT_EQ(selection[0].image, image);
    EXPECT_TRUE(tools.Command(ID_VECTORIZE_HERE));
    EXPECT_EQ(map.rgns[KIND_POLYLINE].Count(), lines + 1);
    EXPECT_EQ(UndoText(), "Undo vectorize here\tCtrl+Z");
}

}  // namespace
