#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/edit/EditFixture.h"
#include "edit/DeleteCommand.h"
#include "edit/RenameCommand.h"
#include "edit/actions/map/CAffineAction.h"
#include "edit/actions/map/CChangeCodePageAction.h"
#include "edit/actions/point/CAddPointAction.h"
#include "edit/actions/point/CDeletePointAction.h"
#include "edit/actions/point/CMovePointAction.h"
#include "edit/actions/region/CAddMapAction.h"
#include "edit/actions/region/CChangeTypeAction.h"
#include "edit/actions/region/CDeleteElementAction.h"
#include "edit/actions/region/CDeleteImageAction.h"
#include "edit/actions/region/CDeleteRgnAction.h"
#include "edit/actions/region/CDetachFileAction.h"
#include "edit/actions/region/CRenameAction.h"
#include "edit/actions/region/CVectorizeAction.h"
#include "model/TypeCatalogue.h"

namespace {

using EditActions = EditFixture;

enum class EUndo {
    Exact,
    KeepsGrownBounds,   // point edits extend bounds and never shrink them
    KeepsHiddenRegion,  // the traced region stays, deleted
};

struct SActionCase {
    const char* what;
    std::function<std::unique_ptr<CAction>(CEditDocument&)> make;
    const char* name;  // GetName after Do
    EUndo undo;
};

using Element = CDeleteElementAction::EPart;

const SActionCase kActions[] = {
    {"delete region", [](CEditDocument& f) { return std::make_unique<CDeleteRgnAction>(f.map.rgns[3], *f.lake); },
     "delete [Lake A (Lake)]", EUndo::Exact},
    {"delete hole",
     [](CEditDocument& f) { return std::make_unique<CDeleteElementAction>(f.map.rgns[3], *f.lake, Element::Element, 1); },
     "delete element of [Lake A (Lake)]", EUndo::Exact},
    {"delete origin",
     [](CEditDocument& f) { return std::make_unique<CDeleteElementAction>(f.map.rgns[0], *f.petrol, Element::Origin, 0); },
     "delete element of [Petrol]", EUndo::Exact},
    {"delete image", [](CEditDocument& f) { return std::make_unique<CDeleteImageAction>(*f.image); },
     "delete [scan.png]", EUndo::Exact},
    {"detach file", [](CEditDocument& f) { return std::make_unique<CDetachFileAction>(*f.track->file); },
     "delete [walk.plt]", EUndo::Exact},
    {"rename", [](CEditDocument& f) { return std::make_unique<CRenameAction>(f.map, f.map.rgns[2], *f.road, "E77"); },
     "rename [E77 (Major HWY, thick)]", EUndo::Exact},
    {"change type", [](CEditDocument& f) { return std::make_unique<CChangeTypeAction>(f.map.rgns[2], *f.road, 0x16); },
     "change type [A1 (Trail)]", EUndo::Exact},
    {"vectorize",
     [](CEditDocument& f) {
         return std::make_unique<CVectorizeAction>(f.map, std::vector<point_t>{{19.5f, 50}, {19.6f, 50.1f}});
     },
     "vectorize here", EUndo::KeepsHiddenRegion},
    {"move point",
     [](CEditDocument& f) { return std::make_unique<CMovePointAction>(f.map, *f.road, 0, 1, point_t{20.5f, 52}); },
     "move point [A1 (Major HWY, thick)]", EUndo::KeepsGrownBounds},
    {"delete point", [](CEditDocument& f) { return std::make_unique<CDeletePointAction>(f.map, *f.lake, 0, 2); },
     "delete point [Lake A (Lake)]", EUndo::KeepsGrownBounds},
    {"add point", [](CEditDocument& f) { return std::make_unique<CAddPointAction>(f.map, *f.lake, 0, 3); },
     "add point [Lake A (Lake)]", EUndo::KeepsGrownBounds},
    // Quarter degrees keep every coordinate exact, so the inverse restores them bit for bit.
    {"affine shift",
     [](CEditDocument& f) { return std::make_unique<CAffineAction>(f.map, f.affine, CAffineTransform::Shift(0.25f, -0.5f)); },
     "affine transformation", EUndo::Exact},
    {"code page", [](CEditDocument& f) { return std::make_unique<CChangeCodePageAction>(f.map, 1251); },
     "code page 1251", EUndo::Exact},
};

}  // namespace

TEST(EditActionTable, UndoThenRedoGivesBackTheStateBeforeTheUndo) {
    for (const SActionCase& c : kActions) {
        SCOPED_TRACE(c.what);
        CEditDocument doc;
        const SMapState before = Capture(doc.map);
        ASSERT_TRUE(doc.history.Perform(c.make(doc)));
        const SMapState done = Capture(doc.map);
        EXPECT_NE(FirstDifference(done, before), "");
        EXPECT_EQ(doc.UndoText(), std::string("Undo ") + c.name + "\tCtrl+Z");

        doc.history.UndoLast();
        const SMapState undone = Capture(doc.map);
        if (c.undo == EUndo::Exact) {
            EXPECT_EQ(FirstDifference(undone, before), "");
        }
        doc.history.RedoLast();
        EXPECT_EQ(FirstDifference(Capture(doc.map), done), "");
        // And once more: a second round trip lands on the same two states.
        doc.history.UndoLast();
        EXPECT_EQ(FirstDifference(Capture(doc.map), undone), "");
    }
}

TEST(EditActionTable, PointEditsUndoToTheSamePointsWithoutShrinkingBounds) {
    const auto allPoints = [](const CEditDocument& doc) {
        std::vector<std::vector<point_t>> points;
        for (const CRgn* r : {doc.lake, doc.road})
            for (const CRgnElement& e : r->Elements()) points.emplace_back(e.points.begin(), e.points.end());
        return points;
    };
    for (const SActionCase& c : kActions) {
        if (c.undo != EUndo::KeepsGrownBounds) continue;
        SCOPED_TRACE(c.what);
        CEditDocument doc;
        const auto points = allPoints(doc);
        ASSERT_TRUE(doc.history.Perform(c.make(doc)));
        const rect_t grown = doc.map.bounds;
        doc.history.UndoLast();
        EXPECT_EQ(allPoints(doc), points);
        EXPECT_EQ(doc.map.bounds, grown);
    }
}

TEST_F(EditActions, RemovalsSetTheirFlagsAndCounts) {
    history.Perform(std::make_unique<CDeleteRgnAction>(map.rgns[3], *lake));
    EXPECT_TRUE(lake->IsDeleted());
    EXPECT_EQ(map.rgns[3].DeletedCount(), 1u);
    history.UndoLast();
    EXPECT_FALSE(lake->IsDeleted());
    EXPECT_EQ(map.rgns[3].DeletedCount(), 0u);

    // A detached file deletes its regions without touching their own flag.
    history.Perform(std::make_unique<CDetachFileAction>(*track->file));
    EXPECT_TRUE(track->IsDeleted());
    EXPECT_EQ(track->flags & RGN_DELETED, 0u);
}

TEST_F(EditActions, RenamePlacesTheNewLabelAndUndoPlacesTheOldOne) {
    road->flags &= ~RGN_LABEL_PLACED;
    road->labelWidth = 0;
    // The headless measure gives 7 pixels a character.
    history.Perform(std::make_unique<CRenameAction>(map, map.rgns[2], *road, "E771"));
    EXPECT_EQ(road->label, "E771");
    EXPECT_NE(road->flags & RGN_LABEL_PLACED, 0u);
    EXPECT_EQ(road->labelWidth, 4u * 7u);
    history.UndoLast();
    EXPECT_EQ(road->label, "A1");
    EXPECT_EQ(road->labelWidth, 2u * 7u);
}

TEST_F(EditActions, ChangeTypeLooksTheCodeUpWithinTheRegionsKind) {
    history.Perform(std::make_unique<CChangeTypeAction>(map.rgns[2], *road, 0x16));
    EXPECT_EQ(road->typeCode, 0x16);
    EXPECT_STREQ(road->type->name, "Trail");
    // A code the catalogue lacks for this kind gives Unknown, and the region stays a polyline.
    history.Perform(std::make_unique<CChangeTypeAction>(map.rgns[2], *road, 0x3c));
    EXPECT_EQ(road->type, UnknownTypeDesc());
    EXPECT_TRUE(road->IsPolyline());
    history.UndoLast();
    history.UndoLast();
    EXPECT_EQ(road->typeCode, 0x01);
    EXPECT_EQ(road->type, FindTypeDesc(0x01, KIND_POLYLINE));
}

TEST_F(EditActions, VectorizeAddsAnUnknownPolylineThatUndoHidesAndRedoShowsAgain) {
    const uint32_t count = map.rgns[2].Count();
    auto action = std::make_unique<CVectorizeAction>(map, std::vector<point_t>{{19.5f, 50}, {19.75f, 50.5f}});
    CVectorizeAction& vectorize = *action;
    ASSERT_TRUE(history.Perform(std::move(action)));
    CRgn* rgn = vectorize.Region();
    ASSERT_NE(rgn, nullptr);
    EXPECT_EQ(map.rgns[2].Count(), count + 1);
    EXPECT_EQ(map.rgns[2].Last(), rgn);
    EXPECT_EQ(map.lastInFile, rgn);
    EXPECT_EQ(rgn->type, UnknownTypeDesc());
    EXPECT_EQ(rgn->typeCode, 0);
    EXPECT_EQ(rgn->file, nullptr);
    EXPECT_EQ(rgn->fileOffset, 0xffffffffu);
    EXPECT_EQ(rgn->line, 0xffffffffu);
    ASSERT_EQ(rgn->Elements().size(), 1u);
    EXPECT_EQ(rgn->Elements()[0].offset, 0xffffffffu);
    EXPECT_EQ(rgn->Bounds(), (rect_t{19.5f, 50, 19.75f, 50.5f}));
    EXPECT_GT(rgn->extent, 0);
    EXPECT_GT(rgn->Elements()[0].size, 0);

    history.UndoLast();
    EXPECT_TRUE(rgn->IsDeleted());
    EXPECT_EQ(map.rgns[2].DeletedCount(), 1u);
    history.RedoLast();
    EXPECT_FALSE(rgn->IsDeleted());
    EXPECT_EQ(map.rgns[2].DeletedCount(), 0u);
    EXPECT_EQ(map.rgns[2].Count(), count + 1);
    EXPECT_EQ(map.rgns[2].Last(), rgn);
}

TEST_F(EditActions, AddMapMergesAndEmptiesTheHistory) {
    history.Perform(std::make_unique<CDeleteRgnAction>(map.rgns[3], *lake));
    CMap loaded;
    CMapBuilder(loaded).Polyline({{30, 60}, {31, 61}});
    prompts.answerYes = true;
    ASSERT_TRUE(history.Perform(std::make_unique<CAddMapAction>(map, loaded)));
    EXPECT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(map.rgns[2].Count(), 3u);
    EXPECT_EQ(loaded.RegionCount(), 0u);
    EXPECT_FALSE(history.HasUndo());
}

// The Delete command -----------------------------------------------------------------

TEST_F(EditActions, DeletingSeveralObjectsIsOneStepThatComesBackWhole) {
    selection.Assign({ItemOf(*lake), ItemOf(*road), ItemOf(*petrol, -1, 0)});
    const SMapState before = Capture(map);
    DeleteSelection(history, selection, &view);
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(UndoText(), "Undo delete [multiple objects]\tCtrl+Z");
    EXPECT_TRUE(lake->IsDeleted());
    EXPECT_TRUE(road->IsDeleted());
    EXPECT_TRUE(petrol->Origins()[0].removed);
    EXPECT_FALSE(petrol->IsDeleted());
    const SMapState deleted = Capture(map);

    history.UndoLast();
    EXPECT_FALSE(history.HasUndo());
    EXPECT_EQ(FirstDifference(Capture(map), before), "");
    EXPECT_EQ(selection.Count(), 3u);
    history.RedoLast();
    EXPECT_EQ(FirstDifference(Capture(map), deleted), "");
}

TEST_F(EditActions, DeleteChoosesTheActionByWhatTheItemNames) {
    struct SCase {
        const char* what;
        std::function<CHitItem(EditActions&)> item;
        const char* undoName;
    };
    const SCase cases[] = {
        {"region", [](EditActions& f) { return f.ItemOf(*f.road); }, "delete [A1 (Major HWY, thick)]"},
        {"element", [](EditActions& f) { return f.ItemOf(*f.lake, 1); }, "delete element of [Lake A (Lake)]"},
        {"origin", [](EditActions& f) { return f.ItemOf(*f.petrol, -1, 0); }, "delete element of [Petrol]"},
        {"image", [](EditActions& f) { return f.ItemOf(*f.image); }, "delete [scan.png]"},
        {"track", [](EditActions& f) { return f.ItemOf(*f.track); }, "delete [walk.plt]"},
        {"track element", [](EditActions& f) { return f.ItemOf(*f.track, 0); }, "delete [walk.plt]"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        selection.Assign({c.item(*this)});
        DeleteSelection(history, selection, &view);
        EXPECT_EQ(UndoText(), std::string("Undo ") + c.undoName + "\tCtrl+Z");
        history.UndoLast();
        history.ClearHistory();
    }
    EXPECT_FALSE(lake->Elements()[1].removed);
    EXPECT_FALSE(track->IsDeleted());
}

TEST_F(EditActions, DeletingWhatIsAlreadyGoneRecordsNothing) {
    lake->Elements()[1].removed = true;
    image->removed = true;
    road->flags |= RGN_DELETED;
    petrol->Origins()[0].removed = true;
    selection.Assign({ItemOf(*lake, 1)});
    DeleteSelection(history, selection, &view);
    EXPECT_FALSE(history.HasUndo());
    for (const CHitItem& item : {ItemOf(*image), ItemOf(*road), ItemOf(*petrol, -1, 0)}) {
        selection.Assign({item});
        DeleteSelection(history, selection, &view);
    }
    EXPECT_FALSE(history.HasUndo());
    EXPECT_EQ(map.rgns[2].DeletedCount(), 0u);

    // Two objects of one track file: the first removes the file, the second finds it gone.
    selection.Assign({ItemOf(*track), ItemOf(*track, 0)});
    DeleteSelection(history, selection, &view);
    history.UndoLast();
    EXPECT_FALSE(track->IsDeleted());
    EXPECT_FALSE(history.HasUndo());
}

TEST_F(EditActions, DeletingAnElementOfARegionWithOriginsRemovesThatElement) {
    // A line may carry an OriginN= line as well; the item's element is what goes.
    road->Origins().push_back({{20, 50.5f}, 0, 0, 0, false});
    selection.Assign({ItemOf(*road, 0)});
    DeleteSelection(history, selection, &view);
    EXPECT_TRUE(road->Elements()[0].removed);
    EXPECT_FALSE(road->Origins()[0].removed);
}

// Rename -------------------------------------------------------------------------------

TEST_F(EditActions, RenameRecordsOnlyANewSixBitLabel) {
    selection.Assign({ItemOf(*road)});
    EXPECT_FALSE(CommitRename(history, map, selection, "A1"));
    EXPECT_FALSE(history.HasUndo());

    EXPECT_FALSE(CommitRename(history, map, selection, "A_1"));
    EXPECT_EQ(prompts.errors, (std::vector<std::string>{"The label includes symbols not allowed for 6-bit coding."}));
    EXPECT_EQ(road->label, "A1");
    EXPECT_FALSE(history.HasUndo());

    EXPECT_TRUE(CommitRename(history, map, selection, "~[0x2f]E77"));
    EXPECT_EQ(road->label, "~[0x2f]E77");
    EXPECT_EQ(UndoText(), "Undo rename [E77 (Major HWY, thick)]\tCtrl+Z");
    history.UndoLast();
    EXPECT_EQ(road->label, "A1");

    // Without a selected region there is nothing to rename.
    selection.Assign({ItemOf(*image)});
    EXPECT_FALSE(CommitRename(history, map, selection, "B2"));
}
