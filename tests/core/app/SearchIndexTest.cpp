#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/CSearchIndex.h"
#include "app/SearchFold.h"
#include "model/CMap.h"
#include "core/view/MapBuilder.h"

namespace {

std::vector<std::string> Labels(const SSearchResult& result) {
    std::vector<std::string> labels;
    for (const SSearchHit& hit : result.hits) labels.push_back(hit.region->label.str());
    return labels;
}

TEST(SearchFoldTest, CaseAndAccentsFoldAway) {
    struct SCase {
        const char* text;
        const char* folded;
    };
    const SCase cases[] = {
        {"Tallinn", "tallinn"},
        {"\xc5\x81\xc3\xb3\x64\xc5\xba", "lodz"},                      // Łódź
        {"K\xc3\xb6ln Stra\xc3\x9f" "e", "koln strasse"},              // Köln Straße
        {"\xc3\x85land", "aland"},                                     // Åland
        {"R\xc4\xabga", "riga"},                                       // Rīga
        {"\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0", "\xd0\xb5\xd0\xbb\xd0\xba\xd0\xb0"},  // Ёлка: ёлка without the diaeresis
        {"\xce\x91\xce\xb8\xce\xae\xce\xbd\xce\xb1", "\xce\xb1\xce\xb8\xce\xb7\xce\xbd\xce\xb1"},  // Αθήνα
        {"\xe6\x9d\xb1\xe4\xba\xac", "\xe6\x9d\xb1\xe4\xba\xac"},      // 東京 passes unchanged
        {"broken \xc3", "broken \xc3"},                                // a cut sequence stays as it is
    };
    for (const SCase& c : cases) EXPECT_EQ(FoldForSearch(c.text), c.folded) << c.text;
}

class SearchIndexTest : public ::testing::Test {
protected:
    CMap map;
    CMapBuilder build{map};
};

TEST_F(SearchIndexTest, FindsLabelsWhateverTheirCaseAndAccentsBestMatchFirst) {
    // Code page 1257 (Baltic): 0xEE is ī.
    map.otherHeaderLines.push_back("CodePage=1257");
    build.Poi(0x0400, {24.1f, 56.9f}, "R\xeega");
    build.Poi(0x2f01, {24.2f, 56.95f}, "Rigas iela");
    build.Poi(0x2f01, {24.3f, 56.95f}, "Jurmala Riga road");
    build.Poi(0x2f01, {24.4f, 56.95f}, "Torigan");
    build.Poi(0x2f01, {24.5f, 56.95f}, "Tallinn");
    ASSERT_TRUE(build.Finish());

    CSearchIndex index;
    index.Build(map);
    for (const char* query : {"riga", "RIGA", "R\xc4\xabga", "R\xc4\xaaGA"}) {
        const SSearchResult r = index.Find(query);
        EXPECT_EQ(r.total, 4u) << query;
        EXPECT_EQ(Labels(r), (std::vector<std::string>{"R\xeega", "Rigas iela", "Jurmala Riga road", "Torigan"}))
            << query;
    }
    EXPECT_EQ(index.Find("tall").hits.size(), 1u);
    EXPECT_TRUE(index.Find("zzz").hits.empty());
    EXPECT_TRUE(index.Find("").hits.empty());
    // A match never runs from one label into the next.
    EXPECT_TRUE(index.Find("roadtorigan").hits.empty());
}

TEST_F(SearchIndexTest, LeavesOutDeletedObjectsAndUnlabelledOnes) {
    build.Poi(0x2f01, {24.1f, 56.9f}, "Old mill");
    CRgn& gone = build.Poi(0x2f01, {24.2f, 56.9f}, "Old church");
    build.Poi(0x2f01, {24.3f, 56.9f}, "");
    ASSERT_TRUE(build.Finish());
    gone.flags |= RGN_DELETED;
    CSearchIndex index;
    index.Build(map);
    EXPECT_EQ(index.Size(), 1u);
    EXPECT_EQ(Labels(index.Find("old")), std::vector<std::string>{"Old mill"});
}

TEST_F(SearchIndexTest, CountsEveryMatchButReturnsAtMostTheLimit) {
    for (int i = 0; i < 30; ++i) build.Poi(0x2f01, {24.0f + i * 0.01f, 56.9f}, "Shop");
    ASSERT_TRUE(build.Finish());
    CSearchIndex index;
    index.Build(map);
    const SSearchResult r = index.Find("shop", 10);
    EXPECT_EQ(r.total, 30u);
    EXPECT_EQ(r.hits.size(), 10u);
}

}  // namespace

namespace {

// A million labelled regions: one pass finds the few planted names among them, at the
// start, in the middle and as the very last text of the buffer.
TEST(SearchIndexLargeTest, FindsPlantedNamesAmongAMillionRegions) {
    constexpr int kRegions = 1'000'000;
    CMap map;
    for (int i = 0; i < kRegions; ++i) {
        CRgn& rgn = map.NewRegion(KIND_POI, 0x2f01);
        rgn.label = "Shop " + std::to_string(i);
    }
    const char* const planted[] = {"Tallinn", "Tallinna sadam", "Vana-Tallinn"};
    int k = 0;
    for (const int at : {0, kRegions / 2, kRegions - 1}) {
        CRgn* rgn = map.rgns[KIND_POI].First();
        for (int i = 0; i < at; ++i) rgn = rgn->nextInKind;
        rgn->label = planted[k++];
    }
    CSearchIndex index;
    index.Build(map);
    EXPECT_EQ(index.Size(), static_cast<std::size_t>(kRegions));
    EXPECT_EQ(Labels(index.Find("tallinn")), (std::vector<std::string>{"Tallinn", "Tallinna sadam", "Vana-Tallinn"}));
    const SSearchResult shops = index.Find("shop 99999");
    EXPECT_EQ(shops.total, 10u);  // 99999 and 999990 to 999998; 999999 was renamed
}

}  // namespace

// A region merged from a 1251 map is found by its Cyrillic name inside a 1257 document.
TEST_F(SearchIndexTest, RegionsOfAnotherPolishMapAreReadInThatMapsCodePage) {
    map.otherHeaderLines.push_back("CodePage=1257");
    build.Poi(0x0400, {24.1f, 56.9f}, "R\xeega");
    CMapFile& file = map.NewFile("/maps/ru.txt", false);
    file.labelCoding = SLabelCoding{ELabelCoding::EightBit, 1251};
    build.Poi(0x0400, {37.6f, 55.7f}, "\xcc\xee\xf1\xea\xe2\xe0").file = &file;  // Москва
    CSearchIndex index;
    index.Build(map);
    EXPECT_EQ(Labels(index.Find("\xd0\xbc\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0")),  // москва
              std::vector<std::string>{"\xcc\xee\xf1\xea\xe2\xe0"});
    EXPECT_EQ(index.Find("riga").total, 1u);
}

namespace {

// The kept key lines of today's dialect are searched too: a street's other names and a
// shop's address find it; keys that are not text (routing) do not.
TEST(SearchIndexKeysTest, FindsObjectsByTheirKeptTextKeys) {
    CMap map;
    CMapBuilder build(map);
    CRgn& street = build.Region(KIND_POLYLINE, 0x0006, {{{24.1f, 56.9f}, {24.2f, 56.9f}}}, 0, "Brivibas iela");
    street.keys.Append(CRgnKeys::kAtEnd, "Label2=Freedom Street");
    street.keys.Append(CRgnKeys::kAtEnd, "RouteParam=3,2,0,0,0,0,0,0,0,0,0,0");
    CRgn& shop = build.Poi(0x2e00, {24.15f, 56.95f}, "");
    shop.keys.Append(CRgnKeys::kAtEnd, "streetdesc=Tirgonu iela");
    shop.keys.Append(CRgnKeys::kAtEnd, "HouseNumber=12");
    ASSERT_TRUE(build.Finish());

    CSearchIndex index;
    index.Build(map);
    const SSearchResult freedom = index.Find("freedom");
    ASSERT_EQ(freedom.hits.size(), 1u);
    EXPECT_EQ(freedom.hits[0].region, &street);
    EXPECT_EQ(kSearchKeys[static_cast<std::size_t>(freedom.hits[0].key)], "Label2");

    // An unlabelled object found by its address, the key named without regard to case.
    const SSearchResult tirgonu = index.Find("TIRGONU");
    ASSERT_EQ(tirgonu.hits.size(), 1u);
    EXPECT_EQ(tirgonu.hits[0].region, &shop);
    EXPECT_EQ(kSearchKeys[static_cast<std::size_t>(tirgonu.hits[0].key)], "StreetDesc");

    // The label and a key of one object that both match give one hit, from the label.
    street.keys.Append(CRgnKeys::kAtEnd, "Label3=Brivibas gatve");
    index.Build(map);
    const SSearchResult brivibas = index.Find("brivibas");
    ASSERT_EQ(brivibas.hits.size(), 1u);
    EXPECT_EQ(brivibas.hits[0].key, -1);
    EXPECT_TRUE(index.Find("3,2,0").hits.empty());
}

}  // namespace
