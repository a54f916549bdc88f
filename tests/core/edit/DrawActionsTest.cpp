#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/edit/EditFixture.h"
#include "core/formats/polish/CStringSink.h"
#include "edit/actions/region/CAddElementAction.h"
#include "edit/actions/region/CAddRgnAction.h"
#include "edit/actions/region/CJoinLinesAction.h"
#include "edit/actions/region/CSplitLineAction.h"
#include "formats/polish/CPolishWriter.h"
#include "model/Labels.h"

namespace {

class DrawActions : public EditFixture {
protected:
    DrawActions() { map.levels = {24, 20}; }

    // What a save would write: the map as the user and the compiler see it. The writer
    // points the written regions at a file record of its own; they get their old ones
    // back so that the map is as it was.
    std::string Saved() {
        std::vector<std::pair<CRgn*, CMapFile*>> files;
        for (CRgn* rgn = map.firstInFile; rgn != nullptr; rgn = rgn->nextInFile) files.emplace_back(rgn, rgn->file);
        CStringSink sink;
        CPolishWriter writer(sink);
        writer.Write(map, "saved.txt");
        for (const auto& [rgn, file] : files) rgn->file = file;
        map.files.pop_back();
        return sink.bytes;
    }

    // Performs the action, then checks that undo gives back the saved text from before
    // and that redo gives back the state the action made.
    void PerformUndoRedo(std::unique_ptr<CAction> action) {
        const std::string before = Saved();
        ASSERT_TRUE(history.Perform(std::move(action)));
        const std::string done = Saved();
        const SMapState doneState = Capture(map);
        EXPECT_NE(done, before);
        history.UndoLast();
        EXPECT_EQ(Saved(), before);
        history.RedoLast();
        EXPECT_EQ(Saved(), done);
        EXPECT_EQ(FirstDifference(Capture(map), doneState), "");
    }
};

TEST_F(DrawActions, ADrawnRegionGoesToTheEndOfTheFileOrderOnItsLevel) {
    auto action = std::make_unique<CAddRgnAction>(
        map, CAddRgnAction::SShape{KIND_POLYLINE, 0x06, 1, {{20.1f, 50.1f}, {20.2f, 50.2f}, {20.3f, 50.1f}}});
    CAddRgnAction& add = *action;
    PerformUndoRedo(std::move(action));
    const CRgn& rgn = *add.Region();
    EXPECT_EQ(map.lastInFile, &rgn);
    EXPECT_EQ(rgn.typeCode, 0x06);
    ASSERT_EQ(rgn.Elements().size(), 1u);
    EXPECT_EQ(rgn.Elements()[0].level, 1u);
    EXPECT_FALSE(rgn.Bounds().IsEmpty());
    EXPECT_NE(Saved().find("[RGN40]\r\nType=0x6\r\nData1=(50.10000,20.10000),(50.20000,20.20000),(50.10000,20.30000)\r\n"),
              std::string::npos);
    EXPECT_EQ(UndoText(), "Undo draw [" + RegionDescription(rgn) + "]\tCtrl+Z");
}

TEST_F(DrawActions, ADrawnRegionIsWrittenInTheMapsDialect) {
    map.dialect = ERgnSection::Modern;
    history.Perform(std::make_unique<CAddRgnAction>(
        map, CAddRgnAction::SShape{KIND_POLYLINE, 0x06, 0, {{20.1, 50.1}, {20.2, 50.2}}}));
    const std::string saved = Saved();
    EXPECT_NE(saved.find("[POLYLINE]\r\nType=0x6\r\nData0=(50.10000,20.10000),(50.20000,20.20000)\r\n[END]\r\n"),
              std::string::npos)
        << saved;
}

TEST_F(DrawActions, AnElementDrawnInsideAPolygonIsItsHole) {
    auto action = std::make_unique<CAddElementAction>(
        map, *lake, 0, std::vector<point_t>{{20.1f, 50.1f}, {20.2f, 50.1f}, {20.2f, 50.2f}});
    PerformUndoRedo(std::move(action));
    ASSERT_EQ(lake->Elements().size(), 3u);
    EXPECT_TRUE(lake->Elements()[2].hole);
    EXPECT_EQ(UndoText(), "Undo add element [" + RegionDescription(*lake) + "]\tCtrl+Z");
    history.UndoLast();
    EXPECT_TRUE(lake->Elements()[2].removed);
}

TEST_F(DrawActions, AnElementAddedToARegionOfOneValueKeepsThatValueThroughUndoAndRedo) {
    // A lone origin or element is held in the region; the second value moves it out.
    struct SCase {
        const char* what;
        uint16_t kind;
        std::vector<std::vector<point_t>> elements;
        std::vector<point_t> origins;
        const char* kept;  // its line in the saved text
    };
    const SCase cases[] = {
        {"an old POI's origin", KIND_POI, {}, {{20.125f, 50.125f}}, "\r\nOrigin0=(50.12500,20.12500)\r\n"},
        {"today's POI", KIND_POI, {{{20.125f, 50.125f}}}, {}, "\r\nData0=(50.12500,20.12500)\r\n"},
        {"a two-point line", KIND_POLYLINE, {{{20.125f, 50.125f}, {20.25f, 50.25f}}}, {},
         "\r\nData0=(50.12500,20.12500),(50.25000,20.25000)\r\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CRgn& rgn = build.Region(c.kind, c.kind == KIND_POI ? 0x2f01 : 0x01, c.elements, c.origins);
        const size_t elements = rgn.Elements().size();
        PerformUndoRedo(std::make_unique<CAddElementAction>(map, rgn, 0, std::vector<point_t>{{20.75f, 50.875f}}));
        ASSERT_EQ(rgn.Elements().size(), elements + 1);
        ASSERT_EQ(rgn.Origins().size(), c.origins.size());
        if (!c.origins.empty()) {
            EXPECT_EQ(rgn.Origins()[0].point, c.origins[0]);
        } else {
            EXPECT_TRUE(rgn.Elements()[0].points == c.elements[0]);
        }
        const std::string saved = Saved();
        EXPECT_NE(saved.find(c.kept), std::string::npos) << saved;
        EXPECT_NE(saved.find("=(50.87500,20.75000)\r\n"), std::string::npos) << saved;
        // The region's bounds hold both, and keep the new one after an undo, as an edit's do.
        const rect_t both{20.125f, 50.125f, 20.75f, 50.875f};
        const auto covers = [&](const rect_t& r) {
            return r.x0 <= both.x0 && r.y0 <= both.y0 && r.x1 >= both.x1 && r.y1 >= both.y1;
        };
        EXPECT_TRUE(covers(rgn.Bounds()));
        history.UndoLast();
        EXPECT_TRUE(rgn.Elements().back().removed);
        EXPECT_TRUE(covers(rgn.Bounds()));
        history.RedoLast();
    }
}

TEST_F(DrawActions, SplitMakesTwoRoadsWithTheSameTypeLabelAndDirection) {
    road->flags |= RGN_HAS_DIR_INDICATOR | RGN_DIR_INDICATOR;
    road->keys.Append(0, "RoadID=17");
    road->keys.Append(CRgnKeys::kAtEnd, "CityName=Karteo");
    CRgn* const after = road->nextInFile;
    auto action = std::make_unique<CSplitLineAction>(map, *road, 0, 1);
    CSplitLineAction& split = *action;
    PerformUndoRedo(std::move(action));
    const CRgn& second = *split.NewRegion();
    EXPECT_EQ(road->Elements()[0].points, (std::vector<point_t>{{20, 50.5f}, {20.5f, 50.5f}}));
    EXPECT_EQ(second.Elements()[0].points, (std::vector<point_t>{{20.5f, 50.5f}, {21, 50.75f}}));
    EXPECT_EQ(second.typeCode, road->typeCode);
    EXPECT_EQ(second.label, "A1");
    EXPECT_EQ(second.flags & (RGN_HAS_DIR_INDICATOR | RGN_DIR_INDICATOR), RGN_HAS_DIR_INDICATOR | RGN_DIR_INDICATOR);
    EXPECT_EQ(second.keys, road->keys);
    EXPECT_EQ(second.keys.Get("RoadID"), std::optional<std::string_view>("17"));
    // Right after the original in the file order.
    EXPECT_EQ(road->nextInFile, &second);
    EXPECT_EQ(second.nextInFile, after);
    EXPECT_EQ(UndoText(), "Undo split [" + RegionDescription(*road) + "]\tCtrl+Z");
}

TEST_F(DrawActions, OnlyInnerPointsOfALineSplitIt) {
    EXPECT_FALSE(CSplitLineAction::CanSplit(*road, 0, 0));
    EXPECT_TRUE(CSplitLineAction::CanSplit(*road, 0, 1));
    EXPECT_FALSE(CSplitLineAction::CanSplit(*road, 0, 2));
    EXPECT_FALSE(CSplitLineAction::CanSplit(*lake, 0, 1));
    EXPECT_FALSE(CSplitLineAction::CanSplit(*road, 1, 1));
}

TEST_F(DrawActions, JoinTakesTheSecondLineTurnedToFollowTheFirst) {
    struct SCase {
        const char* what;
        std::vector<point_t> second;
        std::vector<point_t> joined;
    };
    const std::vector<point_t> first{{1, 1}, {2, 1}};
    const SCase cases[] = {
        {"end to start", {{2, 1}, {3, 2}}, {{1, 1}, {2, 1}, {3, 2}}},
        {"end to end", {{3, 2}, {2, 1}}, {{1, 1}, {2, 1}, {3, 2}}},
        {"start to end", {{0, 2}, {1, 1}}, {{0, 2}, {1, 1}, {2, 1}}},
        {"start to start", {{1, 1}, {0, 2}}, {{0, 2}, {1, 1}, {2, 1}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CRgn& a = build.Polyline(first, 0x06);
        CRgn& b = build.Polyline(c.second, 0x06);
        EXPECT_EQ(CJoinLinesAction::Joined(a, b), c.joined);
    }
    CRgn& a = build.Polyline(first, 0x06);
    EXPECT_FALSE(CJoinLinesAction::Joined(a, build.Polyline({{5, 5}, {6, 6}}, 0x06)));  // apart
    EXPECT_FALSE(CJoinLinesAction::Joined(a, build.Polyline({{2, 1}, {3, 3}}, 0x01)));  // another type
    EXPECT_FALSE(CJoinLinesAction::Joined(a, a));
}

TEST_F(DrawActions, JoinIsOneUndoStep) {
    CRgn& next = build.Polyline({{21, 50.75f}, {21.5f, 51}}, road->typeCode);
    PerformUndoRedo(std::make_unique<CJoinLinesAction>(map, *road, next));
    EXPECT_EQ(road->Elements()[0].points.size(), 4u);
    EXPECT_TRUE(next.IsDeleted());
    EXPECT_EQ(UndoText(), "Undo join [" + RegionDescription(*road) + "]\tCtrl+Z");
}

}  // namespace
