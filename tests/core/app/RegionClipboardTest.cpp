#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/RegionClipboard.h"
#include "core/edit/EditFixture.h"
#include "io/CErrorLog.h"
#include "model/Labels.h"

namespace {

class RegionClipboard : public EditFixture {
protected:
    RegionClipboard() {
        map.levels = {24, 20};
        target.levels = {24, 20};
        targetHistory.SetView(&view);
    }
    std::string CopyOf(std::vector<CHitItem> items) {
        selection.Assign(std::move(items));
        return SelectedRegionsAsPolishText(map, selection);
    }
    static std::vector<const CRgn*> InFileOrder(const CMap& m) {
        std::vector<const CRgn*> out;
        for (const CRgn* r = m.firstInFile; r != nullptr; r = r->nextInFile)
            if (!r->IsDeleted()) out.push_back(r);
        return out;
    }

    CMap target;
    CSelection targetSelection;
    CUndoStack targetHistory{targetSelection};
};

TEST_F(RegionClipboard, CopiedRegionsPasteIntoAnotherMapAsOneUndoStep) {
    const std::string text = CopyOf({ItemOf(*road), ItemOf(*lake, 1), ItemOf(*track)});
    // Polish text a text editor can show: a header, then the sections in selection order.
    EXPECT_EQ(text.find("[IMG ID]"), text.find('['));
    const size_t roadAt = text.find("[RGN40]\r\nType=0x1\r\nLabel=A1\r\n");
    const size_t lakeAt = text.find("[RGN80]\r\nType=0x3c\r\nLabel=Lake A\r\n");
    ASSERT_NE(roadAt, std::string::npos);
    ASSERT_NE(lakeAt, std::string::npos);
    EXPECT_LT(roadAt, lakeAt);
    EXPECT_EQ(text.find("[RGN", lakeAt + 1), std::string::npos);  // the track is left out

    ASSERT_TRUE(PasteRegions(targetHistory, targetSelection, target, ReadPolishRegions(text, target, false), {}));
    const std::vector<const CRgn*> pasted = InFileOrder(target);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0]->label, "A1");
    EXPECT_EQ(pasted[0]->Elements()[0].points, road->Elements()[0].points);
    EXPECT_EQ(pasted[1]->Elements().size(), 2u);  // the whole lake, with its hole
    // Through text with the map's five decimals.
    ASSERT_EQ(pasted[1]->Elements()[1].points.size(), lake->Elements()[1].points.size());
    for (size_t i = 0; i < lake->Elements()[1].points.size(); ++i) {
        EXPECT_NEAR(pasted[1]->Elements()[1].points[i].x, lake->Elements()[1].points[i].x, 1e-5);
        EXPECT_NEAR(pasted[1]->Elements()[1].points[i].y, lake->Elements()[1].points[i].y, 1e-5);
    }
    EXPECT_FALSE(target.bounds.IsEmpty());
    ASSERT_EQ(targetSelection.Count(), 2u);
    EXPECT_EQ(targetSelection[0].region, pasted[0]);
    EXPECT_EQ(targetHistory.UndoMenuEntry(false).text, "Undo paste [multiple objects]\tCtrl+Z");

    targetHistory.UndoLast();
    EXPECT_TRUE(InFileOrder(target).empty());
    targetHistory.RedoLast();
    EXPECT_EQ(InFileOrder(target), pasted);
}

TEST_F(RegionClipboard, KeptKeysGoAlongAndTheSectionFollowsTheTarget) {
    road->keys.Append(0, "RoadID=17");
    road->keys.Append(CRgnKeys::kAtEnd, "CityName=Karteo");
    target.dialect = ERgnSection::Modern;
    ASSERT_TRUE(PasteRegions(targetHistory, targetSelection, target,
                             ReadPolishRegions(CopyOf({ItemOf(*road)}), target, false), {}));
    const CRgn& copy = *target.lastInFile;
    EXPECT_EQ(copy.keys.Get("RoadID"), std::optional<std::string_view>("17"));
    EXPECT_EQ(copy.keys.Get("CityName"), std::optional<std::string_view>("Karteo"));
    EXPECT_EQ(copy.section, ERgnSection::Modern);
}

TEST_F(RegionClipboard, PasteAtThePointerPutsTheFirstPointThere) {
    const std::string text = CopyOf({ItemOf(*road)});
    const point_t pointer{20.25, 50.125};
    ASSERT_TRUE(PasteRegions(history, selection, map, ReadPolishRegions(text, map, false), pointer));
    const CRgn& copy = *map.lastInFile;
    ASSERT_EQ(copy.Elements()[0].points.size(), 3u);
    EXPECT_EQ(copy.Elements()[0].points[0], pointer);
    const point_t shift{pointer.x - road->Elements()[0].points[0].x, pointer.y - road->Elements()[0].points[0].y};
    EXPECT_DOUBLE_EQ(copy.Elements()[0].points[2].x, road->Elements()[0].points[2].x + shift.x);
    EXPECT_DOUBLE_EQ(copy.Elements()[0].points[2].y, road->Elements()[0].points[2].y + shift.y);
    EXPECT_EQ(UndoText(), "Undo paste [" + RegionDescription(copy) + "]\tCtrl+Z");
}

TEST_F(RegionClipboard, TextFromAnEditorWithoutHeaderIsReadQuietlyAndOpensNothing) {
    ErrorLog().ClearLog();
    ErrorLog().Warning("Earlier warning.");
    const std::string before = ErrorLog().Text();
    const std::string text =
        ";@FILE,\"/etc/hostname\",0,0\n"
        "[RGN10]\nType=0x2f01\nLabel=Fuel\nData0=(50.1,20.1)\n[END]\n"
        "[RGN40]\nType=0x99999\nData0=(50.1,20.1),(50.2,20.2)\n[END]\n";
    std::unique_ptr<CMap> read = ReadPolishRegions(text, target, true);
    ASSERT_TRUE(read);
    EXPECT_EQ(ErrorLog().Text(), before);  // the unknown type is not reported to the map's log
    const std::vector<const CRgn*> regions = InFileOrder(*read);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0]->label, "Fuel");
    ASSERT_EQ(regions[0]->Elements()[0].points.size(), 1u);
    EXPECT_NEAR(regions[0]->Elements()[0].points[0].x, 20.1, 1e-5);
    EXPECT_NEAR(regions[0]->Elements()[0].points[0].y, 50.1, 1e-5);
    for (const auto& file : read->files) EXPECT_FALSE(file->attached) << file->path;
    ErrorLog().ClearLog();
}

TEST_F(RegionClipboard, LabelsMoveBetweenCodePages) {
    map.otherHeaderLines = {"CodePage=1250"};
    target.otherHeaderLines = {"CodePage=1257"};
    road->label = "\xa3\xf3\x64\x9f";  // Łódź in 1250
    const std::string text = CopyOf({ItemOf(*road)});
    std::unique_ptr<CMap> read = ReadPolishRegions(text, target, false);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->firstInFile->label, "\xd9\xf3\x64\xea");  // Łódź in 1257
}

// A region of an attached map keeps its own code page until it is copied: the copy is
// Polish text in one code page, the header's, and a pasted region's kept lines follow.
TEST_F(RegionClipboard, TextOfAnAttachedMapLeavesInTheDocumentsCodePage) {
    map.otherHeaderLines = {"CodePage=1250"};
    target.otherHeaderLines = {"CodePage=1250"};
    CMapFile& extra = map.NewFile("/maps/extra.mp", false);
    extra.labelCoding = SLabelCoding{ELabelCoding::EightBit, 1257};
    road->file = &extra;
    road->label = "\xd9\xf3\x64\xea";  // Łódź in 1257
    road->keys.Append(0, "StreetDesc=\xd9\xf3\x64\xea");
    const std::string text = CopyOf({ItemOf(*road)});
    EXPECT_NE(text.find("Label=\xa3\xf3\x64\x9f\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("StreetDesc=\xa3\xf3\x64\x9f\r\n"), std::string::npos) << text;
    // The source's own region is left as it was.
    EXPECT_EQ(road->label, "\xd9\xf3\x64\xea");

    target.otherHeaderLines = {"CodePage=1257"};
    std::unique_ptr<CMap> read = ReadPolishRegions(text, target, false);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->firstInFile->keys.Get("StreetDesc"), "\xd9\xf3\x64\xea");
}

TEST_F(RegionClipboard, NothingToCopyOrPaste) {
    EXPECT_EQ(CopyOf({}), "");
    EXPECT_EQ(CopyOf({ItemOf(*track), ItemOf(*image)}), "");
    EXPECT_FALSE(ReadPolishRegions("just some words", target, true));
    EXPECT_FALSE(ReadPolishRegions("[IMG ID]\n[END-IMG ID]\n", target, true));
    EXPECT_FALSE(PasteRegions(targetHistory, targetSelection, target, nullptr, {}));
    EXPECT_FALSE(targetHistory.HasUndo());
}

}  // namespace
