#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CStringSink.h"
#include "CTempFolder.h"
#include "PolishTestSupport.h"
#include "edit/actions/region/CChangeTypeAction.h"
#include "edit/actions/region/CRenameAction.h"
#include "formats/polish/CPolishWriter.h"
#include "formats/polish/PolishSave.h"
#include "io/CFileFormat.h"
#include "model/MapChecks.h"
#include "model/TypeCatalogue.h"

namespace {

uint32_t OffsetOf(const std::string& text, const std::string& needle) {
    const size_t at = text.find(needle);
    EXPECT_NE(at, std::string::npos) << needle;
    return static_cast<uint32_t>(at);
}

const std::string kFixture = std::string(KARTEO_SOURCE_DIR) + "/tests/data/modern-town.mp";

// What a region is made of, as the writer must give it back.
struct SRegionView {
    uint16_t kind;
    uint16_t typeCode;
    ERgnSection section;
    std::string label;
    std::string comment;
    std::vector<std::string> keys;  // name=value in file order
    std::vector<std::vector<point_t>> elements;
    std::vector<point_t> origins;
    uint32_t endLevel;
    friend bool operator==(const SRegionView&, const SRegionView&) = default;
};

std::vector<SRegionView> Regions(const CMap& map) {
    std::vector<SRegionView> out;
    for (const CRgn* r = map.firstInFile; r != nullptr; r = r->nextInFile) {
        SRegionView v{r->kind, r->typeCode, r->section, r->label.str(), r->comment.str(), {}, {}, {}, r->endLevel};
        r->keys.ForEach([&v](const SRgnKey& key) { v.keys.push_back(std::string(key.name) + "=" + std::string(key.value)); });
        for (const CRgnElement& e : r->Elements()) v.elements.emplace_back(e.points.begin(), e.points.end());
        for (const CRgnOrigin& o : r->Origins()) v.origins.push_back(o.point);
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<std::string> Sections(const CMap& map) {
    std::vector<std::string> out;
    for (const CMapSection& s : map.sections) out.push_back(s.text);
    return out;
}

std::string Written(CMap& map) {
    CStringSink sink;
    CPolishWriter(sink).Write(map, "/maps/out.mp");
    return sink.bytes;
}

class PolishModernDialect : public CPolishTest {
protected:
    void SetUp() override {
        CPolishTest::SetUp();
        RegisterAllFileFormats();
    }
    static bool Load(const std::string& path, CMap& map) {
        bool native = false;
        return LoadFile(path, map, native) && native;
    }
    // Reads text as a whole load does, map checks included.
    static bool ReadChecked(const std::string& text, CMap& map) { return Read(text, map, "/maps/t.mp") && RunMapChecks(map); }
    CTempFolder folder;
};

TEST_F(PolishModernDialect, MpIsAPolishMapInAnyLetterCase) {
    const std::string text = ReadBytes(kFixture);
    for (const char* name : {"/maps/town.mp", "/maps/TOWN.MP", "/maps/town.Mp", "/maps/town.txt"}) {
        bool native = false;
        const auto loader = FindFileFormat(text.data(), static_cast<uint32_t>(text.size()), name, native);
        EXPECT_NE(dynamic_cast<CPolishLoader*>(loader.get()), nullptr) << name;
        EXPECT_TRUE(native) << name;
    }
    const std::string filter = BuildOpenFilter();
    static constexpr char kPolish[] = "Polish format (*.mp;*.txt)\0*.mp;*.txt\0";
    EXPECT_NE(filter.find(std::string(kPolish, sizeof kPolish - 1)), std::string::npos);
    EXPECT_NE(filter.find("*.map;*.mp;*.mps;*.plt;*.txt;*.wpt"), std::string::npos);
}

TEST_F(PolishModernDialect, EverySectionKeyAndCoordinateComesBackInOrder) {
    CMap original;
    ASSERT_TRUE(Load(kFixture, original));
    // Nothing of today's dialect goes unread; the unknown section says it is kept.
    const std::vector<std::string> log = LogLines();
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("Unknown key"), std::string::npos) << line;
        EXPECT_EQ(line.find("not supported"), std::string::npos) << line;
        EXPECT_EQ(line.find("Line begins"), std::string::npos) << line;
    }
    EXPECT_TRUE(LogHas("WARNING (offset " + std::to_string(ReadBytes(kFixture).find("[Bogus]")) +
                       "): Unknown section type: '[Bogus]'. The section will be kept unchanged."));
    EXPECT_EQ(original.dialect, ERgnSection::Modern);
    ASSERT_EQ(original.RegionCount(), 5u);

    const std::vector<SRegionView> regions = Regions(original);
    EXPECT_EQ(regions[0].kind, KIND_POI);
    EXPECT_EQ(regions[0].comment, "; the market square\r\n");
    EXPECT_EQ(regions[0].keys, (std::vector<std::string>{"StreetDesc=Rynek Glowny", "HouseNumber=1", "Zip=31-042",
                                                         "Phone=+48123456789"}));
    EXPECT_EQ(regions[0].elements, (std::vector<std::vector<point_t>>{{{19.93735, 50.0617012}}}));
    // City=Y makes a [POI] a point of kind 1.
    EXPECT_EQ(regions[1].kind, KIND_POINT);
    EXPECT_EQ(regions[1].endLevel, 2u);
    EXPECT_EQ(regions[2].keys, (std::vector<std::string>{"EndLevel=1", "RoadID=101", "RouteParam=4,2,0,0,0,0,0,0,0,0,0,0",
                                                         "Nod1=0,1001,0", "Nod2=2,1002,0", "Numbers1=0,O,1,9,E,2,10"}));
    EXPECT_EQ(regions[3].keys, (std::vector<std::string>{"Label2=Second name"}));
    // Blanks around '=' and inside points, an indented line and 0X read as the compilers read them.
    EXPECT_EQ(regions[4].kind, KIND_POLYGON);
    EXPECT_EQ(regions[4].typeCode, 0x3cu);
    EXPECT_EQ(regions[4].label, "Staw");
    EXPECT_EQ(regions[4].elements[1], (std::vector<point_t>{{19.931, 50.061}, {19.932, 50.061}, {19.932, 50.062}}));
    EXPECT_EQ(Sections(original), (std::vector<std::string>{
                                      "[Countries]\nCountry1=Poland~[0x1d]PL\n[END-Countries]\n",
                                      "[Regions]\nRegion1=Malopolskie\nCountryIdx1=1\n[END-Regions]\n",
                                      "[Cities]\nCity1=Krakow\nRegionIdx1=1\n[END-Cities]\n",
                                      "; turn rule\n[Restrict]\nNod=1002\nTraffPoints=1001,1002,1003\nTraffRoads=101,102\n"
                                      "[END-Restrict]\n",
                                      "[Bogus]\nWhatever=1\n[END]\n",
                                      "; last words\n",
                                  }));
    EXPECT_EQ(original.sections[0].after, nullptr);
    EXPECT_EQ(original.sections[3].after, original.lastInFile);

    std::string error;
    const std::string first = folder.File("first.mp");
    ASSERT_TRUE(SaveMapFile(original, first, error)) << error;
    const std::string bytes = ReadBytes(first);
    // CR LF throughout, also where the file had LF.
    for (size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1)) ASSERT_EQ(bytes[i - 1], '\r') << i;
    EXPECT_NE(bytes.find("[POLYLINE]\r\nType=0x6\r\nLabel=~[0x2a]7 Zakopianka\r\nEndLevel=1\r\nRoadID = 101\r\n"
                         "RouteParam=4,2,0,0,0,0,0,0,0,0,0,0\r\nData0=(50.0501000,19.9400000),(50.0510000,19.9450000),"
                         "(50.0520000,19.9500000)\r\nNod1=0,1001,0\r\n"),
              std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("[END-Cities]\r\n\r\n; the market square\r\n[POI]\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Label=Staw\r\n; a comment inside the pond\r\nEndLevel=2\r\nData0="), std::string::npos);

    CMap reread;
    ErrorLog().ClearLog();
    ASSERT_TRUE(Load(first, reread));
    EXPECT_EQ(Regions(reread), Regions(original));
    EXPECT_EQ(Sections(reread), Sections(original));
    EXPECT_EQ(reread.otherHeaderLines, original.otherHeaderLines);
    const std::string second = folder.File("second.mp");
    ASSERT_TRUE(SaveMapFile(reread, second, error)) << error;
    EXPECT_EQ(ReadBytes(second), bytes);
}

TEST_F(PolishModernDialect, EditsKeepTheKeysAndUndoRestoresThem) {
    CMap map;
    ASSERT_TRUE(Load(kFixture, map));
    CRgn& road = *map.firstInFile->nextInFile->nextInFile;
    ASSERT_EQ(road.kind, KIND_POLYLINE);
    const CRgnKeys keys = road.keys;
    ASSERT_TRUE(keys.Has("RoadID"));

    CRenameAction rename(map, map.rgns[KIND_POLYLINE], road, "Zakopianka");
    ASSERT_TRUE(rename.Do());
    CChangeTypeAction retype(map.rgns[KIND_POLYLINE], road, 0x2);
    ASSERT_TRUE(retype.Do());
    road.Elements()[0].points.Set(1, {19.946, 50.0515});
    EXPECT_EQ(road.keys, keys);
    const std::string text = Written(map);
    EXPECT_NE(text.find("[POLYLINE]\r\nType=0x2\r\nLabel=Zakopianka\r\nEndLevel=1\r\nRoadID = 101\r\n"), std::string::npos);
    EXPECT_NE(text.find("(50.0515000,19.9460000),(50.0520000,19.9500000)\r\nNod1=0,1001,0\r\nNod2=2,1002,0\r\n"
                        "Numbers1=0,O,1,9,E,2,10\r\n[END]\r\n"),
              std::string::npos);
    retype.Undo();
    rename.Undo();
    EXPECT_EQ(road.label, "~[0x2a]7 Zakopianka");
    EXPECT_EQ(road.keys, keys);
}

TEST_F(PolishModernDialect, OldAndNewSectionNamesStayAsTheyWereRead) {
    const std::string text = kHeader4 +
                             "[RGN40]\nType=0x1\nData0=(1,2),(3,4)\n[END-RGN40]\n"
                             "[polyline]\nType=0x1\nData0=(1,2),(3,4)\n[END-POLYLINE]\n"
                             "[RGN80]\nType=0x3\nData0=(1,2),(3,4),(5,6)\n[END]\n"
                             "[POLYGON]\nType=0x3\nData0=(1,2),(3,4),(5,6)\n[END]\n"
                             "[POI]\nType=0x2f01\nData0=(1,2)\n";
    CMap map;
    ASSERT_TRUE(Read(text, map));
    const std::string out = Written(map);
    EXPECT_NE(out.find("[RGN40]\r\nType=0x1\r\nData0=(1.00000,2.00000),(3.00000,4.00000)\r\n[END-RGN40]\r\n"),
              std::string::npos);
    EXPECT_NE(out.find("[polyline]\r\nType=0x1\r\nData0=(1.00000,2.00000),(3.00000,4.00000)\r\n[END-POLYLINE]\r\n"),
              std::string::npos);
    EXPECT_NE(out.find("[RGN80]\r\nType=0x3\r\nData0=(1.00000,2.00000),(3.00000,4.00000),(5.00000,6.00000)\r\n[END]\r\n"),
              std::string::npos);
    EXPECT_NE(out.find("[POLYGON]\r\nType=0x3\r\nData0=(1.00000,2.00000),(3.00000,4.00000),(5.00000,6.00000)\r\n[END]\r\n"),
              std::string::npos);
    // A region left open gets the end line of its dialect.
    EXPECT_NE(out.find("[POI]\r\nType=0x2f01\r\nData0=(1.00000,2.00000)\r\n[END]\r\n"), std::string::npos);
    // The first region decides the dialect of regions the editor adds.
    EXPECT_EQ(map.dialect, ERgnSection::Rgn);
    EXPECT_EQ(map.NewRegion(KIND_POLYLINE, 1).section, ERgnSection::Rgn);
    CMap modern;
    ASSERT_TRUE(Read(kHeader4 + "[POI]\nType=0x2f01\nData0=(1,2)\n[END]\n", modern));
    EXPECT_EQ(modern.SectionForNewRegion(), ERgnSection::Modern);
    CRgn& city = modern.NewRegion(KIND_POINT, 0x1);
    city.Elements().emplace_back().points = {{2, 1}};
    EXPECT_NE(Written(modern).find("[POI]\r\nType=0x1\r\nCity=Y\r\nData0=(1.00000,2.00000)\r\n[END]\r\n"), std::string::npos);
}

TEST_F(PolishModernDialect, CoordinatesComeBackWithTheirValueUpToSevenDigits) {
    // 131.87649 was written 131.87650 by single-precision points.
    const std::string text = kHeader4 + "[POI]\nType=0x2f01\nData0=(-33.1234567,131.87649),(89.9999999,-179.9999999)\n[END]\n";
    CMap map;
    ASSERT_TRUE(Read(text, map));
    EXPECT_EQ(map.precision, 7u);
    EXPECT_NE(Written(map).find("Data0=(-33.1234567,131.8764900),(89.9999999,-179.9999999)\r\n"), std::string::npos);
    CMap coarse;
    ASSERT_TRUE(Read(kHeader4 + "[POI]\nType=0x2f01\nData0=(-33.12345,131.87649)\n[END]\n", coarse));
    EXPECT_NE(Written(coarse).find("Data0=(-33.12345,131.87649)\r\n"), std::string::npos);
}

TEST_F(PolishModernDialect, AnAttachedPolishMapKeepsItsDigits) {
    folder.Write("part.mp", kHeader4 + "[POI]\nType=0x2f01\nData0=(50.12345,19.12345)\n[END]\n");
    const std::string main = folder.Write("main.mp", kHeader4 + "[POI]\nType=0x2f01\nData0=(50.1,19.1)\n[END]\n;@FILE,\"part.mp\",0,0\n");
    CMap map;
    ASSERT_TRUE(Load(main, map));
    EXPECT_EQ(map.precision, 5u);
    EXPECT_NE(Written(map).find("Data0=(50.12345,19.12345)\r\n"), std::string::npos);
}

TEST_F(PolishModernDialect, TypeCodesBeyondSixteenBitsWarnAlikeAndAreWrittenAsRead) {
    const std::string text = kHeader4 + "[POLYLINE]\nType=0x10006\nData0=(1,2),(3,4)\n[END]\n" +
                             "[POLYLINE]\nType=0x100000006\nData0=(1,2),(3,4)\n[END]\n" +
                             "[POLYLINE]\nType=0xffffffffffffffffff\nData0=(1,2),(3,4)\n[END]\n" +
                             "[POLYLINE]\nType=99999999999999999999999\nData0=(1,2),(3,4)\n[END]\n";
    CMap map;
    ASSERT_TRUE(Read(text, map));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              WarningAt(OffsetOf(text, "Type=0x10006"), "Unknown type 0x10006, POLYLINE."),
                              WarningAt(OffsetOf(text, "Type=0x100000006"), "Unknown type 0x100000006, POLYLINE."),
                              WarningAt(OffsetOf(text, "Type=0xffff"), "Unknown type 0xffffffffffffffffff, POLYLINE."),
                              WarningAt(OffsetOf(text, "Type=9999"), "Unknown type 99999999999999999999999, POLYLINE."),
                          }));
    const std::string out = Written(map);
    for (const char* line : {"Type=0x10006\r\n", "Type=0x100000006\r\n", "Type=0xffffffffffffffffff\r\n",
                             "Type=99999999999999999999999\r\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
    // A new type replaces the text.
    CRgn& first = *map.firstInFile;
    CChangeTypeAction(map.rgns[KIND_POLYLINE], first, 0x1).Do();
    EXPECT_EQ(Written(map).find("Type=0x10006\r\n"), std::string::npos);
}

TEST_F(PolishModernDialect, LevelWarningsQuoteTheFile) {
    const std::string text = kHeader4 + "[RGN40]\nType=0x1\nData99999999999=(1,2),(3,4)\nData" + std::string(1, '\0') +
                             "=(1,2),(3,4)\nOrigin12=(1,2)\n[END]\n";
    CMap map;
    ASSERT_TRUE(Read(text, map));
    const std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], WarningAt(OffsetOf(text, "Data9"), "Incorrect level: Data99999999999. The element will be ignored."));
    EXPECT_EQ(log[1].find("Data-48"), std::string::npos) << log[1];
    EXPECT_EQ(log[2], WarningAt(OffsetOf(text, "Origin12"), "Incorrect level: Origin12. The point will be ignored."));
}

TEST_F(PolishModernDialect, ASecondHeaderStaysWhereItWasSoTheSavedMapReopens) {
    std::string second = "[IMG ID]\n";
    for (int i = 0; i < 1000; ++i) second += "Key" + std::to_string(i) + "=value\n";
    second += "[END-IMG ID]\n";
    const std::string path = folder.Write("twice.mp", kHeader4 + "[POI]\nType=0x2f01\nData0=(1,2)\n[END]\n" + second);
    CMap map;
    ASSERT_TRUE(Load(path, map));
    EXPECT_EQ(map.otherHeaderLines.size(), 0u);
    ASSERT_EQ(map.sections.size(), 1u);
    std::string error;
    const std::string saved = folder.File("saved.mp");
    ASSERT_TRUE(SaveMapFile(map, saved, error)) << error;
    CMap again;
    ASSERT_TRUE(Load(saved, again));
    EXPECT_EQ(Sections(again), Sections(map));
    EXPECT_EQ(again.RegionCount(), 1u);
}

TEST_F(PolishModernDialect, WhatTheCompilersWouldRejectIsSaidAtLoad) {
    const std::string text = kHeader4 + "[POI]\nType=0x2f01\nData0= \n[END]\n[POI]\nType=0x0\nData0=(1,2)\n[END]\n";
    CMap map;
    ASSERT_TRUE(ReadChecked(text, map));
    EXPECT_TRUE(LogHas(WarningAt(OffsetOf(text, "[POI]"), "Point has no coordinates. Map compilers will reject it.")))
        << ErrorLog().Text();
    EXPECT_TRUE(LogHas(WarningAt(text.rfind("[POI]"), "Point has type 0. Map compilers will reject it.")))
        << ErrorLog().Text();
    // A blank before the point is no reason to lose it.
    CMap blank;
    ASSERT_TRUE(Read(kHeader4 + "[POI]\nType=0x2f01\nData0= (50.1,19.9)\n[END]\n", blank));
    EXPECT_EQ(blank.firstInFile->Elements()[0].points, (std::vector<point_t>{{19.9, 50.1}}));
}

}  // namespace

namespace {

// Bare sections cost nothing: a file of them must not need many times its size.
TEST_F(PolishModernDialect, BareSectionsAreTakenBackAsTheyEnd) {
    folder.Write("part.mp", kHeader4 + "[POI]\nType=0x2f01\nData0=(1,2)\n[END]\n");
    std::string text = kHeader4;
    for (int i = 0; i < 1000; ++i) text += i % 2 ? "[RGN40]\n[END-RGN40]\n" : "[POLYLINE]\n[END]\n";
    text += "[POLYLINE]\nType=0x1\nData0=(1,2),(3,4)\n[END]\n[RGN80]\n;@FILE,\"part.mp\"\n[END]\n";
    const std::string path = folder.Write("bare.mp", text);
    CMap map;
    ASSERT_TRUE(Load(path, map));
    // The region with a line in it stays; so does the one an attached map came in behind,
    // which the map checks delete.
    EXPECT_EQ(map.RegionCount(), 3u);
    EXPECT_EQ(map.rgns[KIND_POLYLINE].Count(), 1u);
    EXPECT_EQ(map.rgns[KIND_POLYGON].DeletedCount(), 1u);
    EXPECT_EQ(map.firstInFile, map.rgns[KIND_POLYLINE].First());
    EXPECT_EQ(map.firstInFile->ordinal, 0u);
    EXPECT_EQ(map.firstInFile->nextInFile, map.rgns[KIND_POLYGON].First());
    EXPECT_EQ(map.lastInFile, map.rgns[KIND_POI].First());
}

}  // namespace

namespace {

TEST_F(PolishModernDialect, KeptSectionsFollowTheirRegionDeletedOrNotAndGoWithTheirFile) {
    const std::string text = kHeader4 + "[DICTIONARY]\nLevel1RGN40=1\n[END]\n[POLYLINE]\nType=0x1\nData0=(1,2),(3,4)\n[END]\n" +
                             "[Restrict]\nNod=5\n[END]\n[POLYLINE]\nType=0x2\nData0=(1,2),(3,4)\n[END]\n";
    CMap map;
    ASSERT_TRUE(Read(text, map));
    map.firstInFile->flags |= RGN_DELETED;
    EXPECT_NE(Written(map).find("[END-IMG ID]\r\n\r\n[DICTIONARY]\r\nLevel1RGN40=1\r\n[END]\r\n\r\n[Restrict]\r\nNod=5\r\n[END]\r\n\r\n"
                                "[POLYLINE]\r\nType=0x2\r\n"),
              std::string::npos);
    // Detaching the file they came from takes them out of the saved map.
    CMapFile* file = map.files.front().get();
    file->removed = true;
    const std::string out = Written(map);
    EXPECT_EQ(out.find("[DICTIONARY]"), std::string::npos);
    EXPECT_EQ(out.find("[Restrict]"), std::string::npos);
}

}  // namespace

namespace {

// The fuzzer's find: read back, a section left open took in the comments after it.
TEST_F(PolishModernDialect, ASectionLeftOpenIsClosedSoThatItStaysItself) {
    const std::string text = kHeader4 + "[POI]\nType=0x2f01\nData0=(1,2)\n[END]\n[Cities]\nCity1=A\n[IMG ID]\nName=again\n";
    CMap map;
    ASSERT_TRUE(Read(text, map));
    map.sections.push_back({"; last words\n", map.lastInFile, nullptr});
    const std::string first = Written(map);
    EXPECT_NE(first.find("[Cities]\r\nCity1=A\r\n[END]\r\n\r\n[IMG ID]\r\nName=again\r\n[END]\r\n\r\n; last words\r\n\r\n"),
              std::string::npos)
        << first;
    CMap again;
    ErrorLog().ClearLog();
    ASSERT_TRUE(Read(first, again));
    EXPECT_EQ(Sections(again), (std::vector<std::string>{"[Cities]\nCity1=A\n[END]\n", "[IMG ID]\nName=again\n[END]\n",
                                                         "; last words\n"}));
    EXPECT_EQ(Written(again), first);
}

}  // namespace
