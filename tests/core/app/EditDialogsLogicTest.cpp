#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ChangeTypeCommand.h"
#include "app/CTypeList.h"
#include "app/LabelEditorPlacement.h"
#include "app/SAffineDialogModel.h"
#include "core/edit/EditFixture.h"
#include "platform/JobFlags.h"

using ::testing::ElementsAre;

namespace {

std::vector<std::string> Codes(const CTypeList& list) {
    std::vector<std::string> out;
    for (const auto& row : list.Rows()) out.push_back(row.code);
    return out;
}

}  // namespace

TEST(TypeList, HoldsTheKindsEntriesInCatalogueOrder) {
    const struct {
        uint16_t kind;
        size_t rows;
        const char* first;
        const char* last;
    } cases[] = {{KIND_POI, 325, "0x0020", nullptr},
                 {KIND_POINT, 49, nullptr, nullptr},
                 {KIND_POLYLINE, 35, "0x0001", "0x002b"},
                 {KIND_POLYGON, 43, "0x0001", "0x0053"}};
    for (const auto& c : cases) {
        const CTypeList list(c.kind);
        EXPECT_EQ(list.Rows().size(), c.rows) << "kind " << c.kind;
        if (c.first) {
            EXPECT_EQ(list.Rows().front().code, c.first);
        }
        if (c.last) {
            EXPECT_EQ(list.Rows().back().code, c.last);
        }
        for (size_t i = 1; i < list.Rows().size(); ++i) EXPECT_LT(list.Rows()[i - 1].typeCode, list.Rows()[i].typeCode);
    }
    const CTypeList lines(KIND_POLYLINE);
    EXPECT_EQ(lines.Rows()[1].description, "Principal HWY, thick");
    EXPECT_EQ(lines.RowOfCode(0x1f), 22u);
    EXPECT_EQ(lines.RowOfCode(0x50), std::nullopt);
}

TEST(TypeList, SortsByTheColumnsTextKeepingEqualTextsInOrder) {
    CTypeList list(KIND_POLYLINE);
    list.Sort(CTypeList::kCode, true);
    EXPECT_EQ(list.Rows().front().code, "0x002b");
    EXPECT_EQ(list.Rows().back().code, "0x0001");
    list.Sort(CTypeList::kDescription, false);
    EXPECT_EQ(list.Rows().front().description, "Airport runway");
    // The two "Ferry" rows keep the order they had (descending codes), in either direction.
    const auto ferries = [&list] {
        std::vector<std::string> codes;
        for (const auto& row : list.Rows())
            if (row.description == "Ferry") codes.push_back(row.code);
        return codes;
    };
    EXPECT_THAT(ferries(), ElementsAre("0x001b", "0x001a"));
    list.Sort(CTypeList::kDescription, true);
    EXPECT_THAT(ferries(), ElementsAre("0x001b", "0x001a"));
    ASSERT_TRUE(list.RowOfCode(0x1f));
    EXPECT_EQ(list.Rows()[*list.RowOfCode(0x1f)].code, "0x001f");
    list.Sort(CTypeList::kCode, false);
    EXPECT_EQ(Codes(list), Codes(CTypeList(KIND_POLYLINE)));
}

class ChangeTypeCommand : public EditFixture {
protected:
    void TearDown() override { BusyFlag() = false; }
};

TEST_F(ChangeTypeCommand, EveryApplyRecordsAnActionOnTheFirstSelectedRegion) {
    selection.Assign({ItemOf(*road), ItemOf(*lake)});
    EXPECT_TRUE(ChangeSelectedType(history, selection, 0x16));
    EXPECT_EQ(road->type->name, std::string("Trail"));
    EXPECT_TRUE(ChangeSelectedType(history, selection, 0x16));
    EXPECT_EQ(history.UndoNames(10).size(), 2u);
    history.UndoLast();
    history.UndoLast();
    EXPECT_EQ(road->typeCode, 0x01);
    EXPECT_EQ(lake->typeCode, 0x3c);
}

TEST_F(ChangeTypeCommand, IsRefusedWithoutARegionOrWhileAJobRuns) {
    selection.Assign({ItemOf(*image)});
    EXPECT_FALSE(ChangeSelectedType(history, selection, 0x16));
    selection.Clear();
    EXPECT_FALSE(ChangeSelectedType(history, selection, 0x16));
    selection.Assign({ItemOf(*road)});
    BusyFlag() = true;
    EXPECT_FALSE(ChangeSelectedType(history, selection, 0x16));
    EXPECT_FALSE(history.HasUndo());
}

TEST(LabelEditorPlacement, BesideThePointAtLeastTwentyCharactersWideAndInsideTheView) {
    const struct {
        int text, minimum, view;
        int expected;
    } widths[] = {
        {0, 150, 800, 150},     // no label: room for twenty characters all the same
        {90, 150, 800, 150},
        {400, 150, 800, 400},   // a long label gets its room
        {2000, 150, 800, 800},  // but not more than the view
        {400, 150, 100, 150},   // a view narrower than twenty characters
    };
    for (const auto& c : widths)
        EXPECT_EQ(LabelEditorWidth(c.text, c.minimum, c.view), c.expected) << c.text << " in " << c.view;

    const struct {
        int x, y;
        int viewWidth, viewHeight;
        SLabelEditorRect expected;
    } places[] = {
        {100, 50, 800, 600, {108, 39, 150, 22}},
        {760, 590, 800, 600, {650, 578, 150, 22}},  // moved left and up to end inside
        {-30, -5, 800, 600, {0, 0, 150, 22}},
        {50, 5, 100, 10, {0, 0, 150, 22}},  // a view smaller than the editor: at 0
    };
    for (const auto& c : places)
        EXPECT_EQ(PlaceLabelEditor(c.x, c.y, 150, 22, c.viewWidth, c.viewHeight), c.expected) << c.x << "," << c.y;
}

TEST(AffineDialogModel, ApplyNeedsOneOrThreePairsAndEachSetPairItsButtons) {
    for (int mask = 0; mask < 8; ++mask) {
        CAffineState state;
        for (int i = 0; i < 3; ++i) state.pairs[i].set = (mask >> i & 1) != 0;
        state.current = mask % 3;
        const SAffineDialogModel model = SAffineDialogModel::Of(state);
        const int set = state.SetCount();
        EXPECT_EQ(model.applyEnabled, set == 1 || set == 3) << "pairs " << mask;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(model.pairSet[i], state.pairs[i].set);
        EXPECT_EQ(model.current, mask % 3);
    }
    EXPECT_EQ(SAffineDialogModel::StoredPosition(-4, 17), std::make_pair(0u, 17u));
    EXPECT_EQ(SAffineDialogModel::StoredPosition(30, -1), std::make_pair(30u, 0u));
}
