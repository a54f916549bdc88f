#include <gtest/gtest.h>

#include <vector>

#include "core/edit/EditTestSupport.h"
#include "edit/CSelection.h"

namespace {

class Selection : public ::testing::Test {
public:
    Selection() { selection.SetView(&view); }

    // Items that stand for distinct objects; only their identity matters here.
    CHitItem Part(int region, int element = -1, int origin = -1) {
        return {&lists[0], &regions[region], element, origin, nullptr};
    }
    CHitItem Image(int i) { return {nullptr, nullptr, -1, -1, &images[i]}; }
    std::vector<CHitItem> Items() const { return selection.Snapshot(); }

    CRgnList lists[1];
    CRgn regions[3];
    CRasterImage images[2];
    CCountingView view;
    CSelection selection;
};

}  // namespace

TEST_F(Selection, EqualityFollowsImagesFirstThenTheNamedPart) {
    EXPECT_EQ(CHitItem{}, CHitItem{});
    EXPECT_EQ(Part(0, 1), Part(0, 1));
    EXPECT_NE(Part(0, 1), Part(0, 2));
    EXPECT_NE(Part(0, -1, 0), Part(0));
    EXPECT_NE(Part(0), Part(1));
    EXPECT_EQ(Image(0), Image(0));
    EXPECT_NE(Image(0), Image(1));
    EXPECT_NE(Image(0), Part(0));
    EXPECT_NE(Image(0), CHitItem{});
}

TEST_F(Selection, AClickSelectsTheWholeRegionUnlessPartsAreKept) {
    selection.Pick(Part(0, 2), false, false);
    EXPECT_EQ(Items(), std::vector<CHitItem>{Part(0)});
    selection.Pick(Part(1, -1, 0), false, true);
    EXPECT_EQ(Items(), std::vector<CHitItem>{Part(1, -1, 0)});
    EXPECT_EQ(view.repaints, 2);
    EXPECT_EQ(view.menuUpdates, 2);
}

TEST_F(Selection, ClickingASelectedObjectKeepsTheSelectionAndAddingItAgainTakesItOut) {
    selection.Pick(Part(0), false, false);
    selection.Pick(Part(1), true, false);
    selection.Pick(Image(0), true, false);
    EXPECT_EQ(Items(), (std::vector<CHitItem>{Part(0), Part(1), Image(0)}));

    const int repaints = view.repaints;
    selection.Pick(Part(1), false, false);
    EXPECT_EQ(Items(), (std::vector<CHitItem>{Part(0), Part(1), Image(0)}));
    EXPECT_EQ(view.repaints, repaints);

    selection.Pick(Part(1), true, false);
    EXPECT_EQ(Items(), (std::vector<CHitItem>{Part(0), Image(0)}));
    // Without add, a new object replaces everything.
    selection.Pick(Part(2), false, false);
    EXPECT_EQ(Items(), std::vector<CHitItem>{Part(2)});
}

TEST_F(Selection, ClickingNothingClearsUnlessAdding) {
    selection.Pick(Part(0), false, false);
    selection.Pick(CHitItem{}, true, false);
    EXPECT_EQ(selection.Count(), 1u);
    selection.Pick(CHitItem{}, false, false);
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(view.repaints, 2);

    // Unselect repaints only when there was something to clear.
    selection.Unselect();
    EXPECT_EQ(view.repaints, 2);
    selection.Pick(Image(1), false, false);
    selection.Unselect();
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(view.repaints, 4);
}
