#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CRgnKeys.h"

namespace {

std::vector<std::string> Names(const CRgnKeys& keys) {
    std::vector<std::string> names;
    for (const SRgnKey& key : keys.List()) names.emplace_back(key.name);
    return names;
}

std::vector<std::string> Lines(const CRgnKeys& keys) {
    std::vector<std::string> lines;
    keys.ForEachLine([&lines](uint32_t place, std::string_view text) {
        lines.push_back(std::to_string(place) + ":" + std::string(text));
    });
    return lines;
}

CRgnKeys Sample() {
    CRgnKeys keys;
    keys.Append(CRgnKeys::kSectionLine, "[polyline]");
    keys.Append(0, "EndLevel=1");
    keys.Append(0, " RoadID = 101 ");
    keys.Append(1, "; a comment");
    keys.Append(1, "Nod1=0,1001,0");
    keys.Append(1, "Flag");
    keys.Append(2, "nod2=2,1002,0");
    return keys;
}

TEST(RgnKeys, KeyLinesInFileOrderWithoutCommentsAndOwnLines) {
    const CRgnKeys keys = Sample();
    EXPECT_EQ(Names(keys), (std::vector<std::string>{"EndLevel", "RoadID", "Nod1", "Flag", "nod2"}));
    const std::vector<SRgnKey> list = keys.List();
    EXPECT_EQ(list[1].value, "101");
    EXPECT_EQ(list[1].text, " RoadID = 101 ");
    EXPECT_EQ(list[3].value, "");
    EXPECT_EQ(keys.Own(CRgnKeys::kSectionLine), "[polyline]");
    EXPECT_FALSE(keys.Own(CRgnKeys::kEndLine).has_value());
}

TEST(RgnKeys, GetSetAndRemoveByNameWithoutRegardToCase) {
    CRgnKeys keys = Sample();
    EXPECT_EQ(keys.Get("roadid"), "101");
    EXPECT_EQ(keys.Get("NOD2"), "2,1002,0");
    EXPECT_FALSE(keys.Get("Nod").has_value());
    EXPECT_FALSE(keys.Get("; a comment").has_value());

    // Set keeps the line's place and its spelling of the name.
    keys.Set("ROADID", "202");
    keys.Set("CityName", "Krakow");
    EXPECT_EQ(Lines(keys), (std::vector<std::string>{std::to_string(CRgnKeys::kSectionLine) + ":[polyline]", "0:EndLevel=1", "0: RoadID =202", "1:; a comment",
                                                     "1:Nod1=0,1001,0", "1:Flag", "2:nod2=2,1002,0",
                                                     std::to_string(CRgnKeys::kAtEnd) + ":CityName=Krakow"}));
    EXPECT_TRUE(keys.Remove("nod1"));
    EXPECT_FALSE(keys.Remove("nod1"));
    EXPECT_TRUE(keys.Remove("Flag"));
    EXPECT_EQ(Names(keys), (std::vector<std::string>{"EndLevel", "RoadID", "nod2", "CityName"}));

    // A value cannot break the line in two.
    keys.Set("Text", "one\ntwo");
    EXPECT_EQ(keys.Get("Text"), "one two");
}

TEST(RgnKeys, EmptyKeysCostNothingAndCompareByContent) {
    CRgnKeys a;
    EXPECT_TRUE(a.Empty());
    EXPECT_TRUE(a.List().empty());
    CRgnKeys b = Sample();
    EXPECT_NE(a, b);
    a = b;
    EXPECT_EQ(a, b);
    // A place whose bytes hold a line feed does not split the line.
    CRgnKeys odd;
    odd.Append(10, "Zip=31-042");
    EXPECT_EQ(Lines(odd), (std::vector<std::string>{"10:Zip=31-042"}));
}

}  // namespace
