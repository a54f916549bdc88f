#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CObjectProperties.h"
#include "core/edit/EditTestSupport.h"
#include "core/formats/polish/CTempFolder.h"
#include "model/CMap.h"

using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

std::vector<std::pair<std::string, std::string>> FieldPairs(const CObjectProperties& p) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& f : p.Fields()) out.emplace_back(f.label, f.value);
    return out;
}

class ObjectProperties : public ::testing::Test {
protected:
    // A file whose second section is the region's text.
    ObjectProperties() {
        const std::string head = "[IMG ID]\r\n[END-IMG ID]\r\n\r\n";
        const std::string section = "; Bridge\r\n[RGN40]\r\nType=0x06\r\nLabel=Most \xa3\xf3\x64zki\r\nData0=(50,20),(50.1,20.1)\r\n[END]\r\n";
        path = folder.Write("map.txt", head + section + "\r\n");
        road = &build.Polyline({{20, 50}, {20.1f, 50.1f}}, 0x06);
        road->Elements().push_back({});
        road->Elements().back().points = {{1, 1}, {2, 2}, {3, 3}};
        road->Elements().back().removed = true;
        road->label = "Most \xa3\xf3\x64zki";
        road->ordinal = 1;
        road->line = 5;
        road->fileOffset = static_cast<uint32_t>(head.size());
        road->endOffset = static_cast<uint32_t>(head.size() + section.size());
        road->file = &map.NewFile(path, false);
        sectionText = "; Bridge\n[RGN40]\nType=0x06\nLabel=Most Łódzki\nData0=(50,20),(50.1,20.1)\n[END]\n";
    }

    CTempFolder folder;
    CMap map;
    CMapBuilder build{map};
    std::string path;
    std::string sectionText;
    CRgn* road = nullptr;
};

}  // namespace

TEST_F(ObjectProperties, ShowsTheRegionsPlaceInItsFileAndItsText) {
    const CObjectProperties p(*road, 1250);
    EXPECT_EQ(p.Title(), "Object properties");
    EXPECT_THAT(FieldPairs(p), ElementsAre(Pair("Type:", "Road, thin (0x6, polyline)"), Pair("Label:", "Most Łódzki"),
                                           Pair("Ordinal:", "1"), Pair("Elements:", "1"), Pair("Points:", "2"),
                                           Pair("File line:", "5"), Pair("File offset:", "26"),
                                           Pair("Size, byte(s):", "83"), Pair("File name:", path),
                                           // geod -I +ellps=WGS84: 13229.411 m
                                           Pair("Length:", "13.229 km")));
    EXPECT_EQ(p.ReadSourceText(), sectionText);
}

TEST_F(ObjectProperties, TheTypeFieldNamesTheRegionsOwnCodeAndKind) {
    // An unknown polygon code keeps its code and kind beside the Unknown entry's name.
    CRgn& odd = build.Region(KIND_POLYGON, 0x7f, {{{0, 0}, {1, 0}, {1, 1}}});
    EXPECT_EQ(CObjectProperties(odd, 1252).Fields()[0].value, "Unknown (0x7f, polygon)");
}

TEST_F(ObjectProperties, AttachedFileRegionsAreWaypointsOrTracks) {
    const struct {
        uint16_t kind;
        uint32_t flags;
        const char* title;
    } cases[] = {{KIND_POI, RGN_ATTACHED, "Waypoint properties"},
                 {KIND_POINT, RGN_ATTACHED, "Track properties"},
                 {KIND_POLYLINE, RGN_ATTACHED, "Track properties"},
                 {KIND_POI, 0, "Object properties"}};
    for (const auto& c : cases) {
        CRgn& rgn = build.Region(c.kind, 0, {}, {{19, 49}});
        rgn.flags |= c.flags;
        EXPECT_EQ(CObjectProperties(rgn, 1252).Title(), c.title) << "kind " << c.kind;
    }
}

TEST_F(ObjectProperties, SourceTextProblemsAreShownInTheTextBox) {
    // A region made by an edit: no file, offsets all ones.
    CRgn& traced = build.Polyline({{0, 0}, {1, 1}}, 0);
    traced.fileOffset = traced.endOffset = traced.line = traced.ordinal = 0xffffffffu;
    const CObjectProperties made(traced, 1252);
    EXPECT_EQ(made.Fields()[2].value, "-1");
    EXPECT_EQ(made.Fields()[8].value, "(no associated file)");
    EXPECT_EQ(made.ReadSourceText(), "(No associated file)");

    // The file is shorter than the region's text.
    road->endOffset += 1000;
    EXPECT_EQ(CObjectProperties(*road, 1250).ReadSourceText(), "(Can't read the file)");

    // A section that was never closed ends before it begins: the size is unknown and
    // nothing is read.
    road->endOffset = 0;
    const CObjectProperties unclosed(*road, 1250);
    EXPECT_EQ(unclosed.Fields()[7].value, "");
    EXPECT_EQ(unclosed.ReadSourceText(), "");

    // The file was moved away since it was read.
    std::filesystem::rename(path, folder.File("moved.txt"));
    EXPECT_EQ(CObjectProperties(*road, 1250).ReadSourceText(), "(Can't open the file)");
}
