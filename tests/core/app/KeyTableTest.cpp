#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CKeyTable.h"
#include "core/edit/EditFixture.h"
#include "edit/CAction.h"
#include "model/Labels.h"
#include "model/TypeCatalogue.h"

namespace {

using SRow = CKeyTable::SRow;

class KeyTable : public EditFixture {
protected:
    KeyTable() {
        road->keys.Append(0, "RoadID=17");
        road->keys.Append(0, "; a comment line, not a key");
        road->keys.Append(1, "EndLevel=1");
        road->endLevel = 1;  // as the reader sets it beside the kept line
        road->keys.Append(CRgnKeys::kAtEnd, "CityName=Karteo");
        road->flags |= RGN_HAS_DIR_INDICATOR | RGN_DIR_INDICATOR;
        map.RefreshRegion(*road);
    }
    // Applies the rows as one undo step; the error when refused.
    std::string Apply(const CKeyTable& table, const std::vector<SRow>& rows) {
        std::string error;
        std::unique_ptr<CAction> action = table.MakeAction(map, rows, error);
        if (action) {
            EXPECT_TRUE(history.Perform(std::move(action)));
        }
        return error;
    }
};

TEST_F(KeyTable, ListsEveryKeyLineInFileOrder) {
    const CKeyTable table({road}, 1252);
    EXPECT_EQ(table.Rows(), (std::vector<SRow>{{"Type", "0x1", false},
                                               {"Label", "A1", false},
                                               {"DirIndicator", "1", false},
                                               {"RoadID", "17", false},
                                               {"EndLevel", "1", false},
                                               {"CityName", "Karteo", false}}));
}

TEST_F(KeyTable, ChangesAdditionsAndRemovalsAreOneUndoStep) {
    const CKeyTable table({road}, 1252);
    const SMapState original = Capture(map);
    const CRgnKeys originalKeys = road->keys;
    std::vector<SRow> rows = table.Rows();
    rows[0].value = "0x6";     // Type
    rows[1].value = "Droga";   // Label
    rows.erase(rows.begin() + 3);  // RoadID
    rows[3].value = "2";       // EndLevel
    rows.push_back({"Speed", "3", false});
    EXPECT_EQ(Apply(table, rows), "");

    EXPECT_EQ(road->typeCode, 0x06);
    EXPECT_EQ(road->type, FindTypeDesc(0x06, KIND_POLYLINE));
    EXPECT_EQ(road->label, "Droga");
    EXPECT_FALSE(road->keys.Has("RoadID"));
    EXPECT_EQ(road->keys.Get("EndLevel"), std::optional<std::string_view>("2"));
    EXPECT_EQ(road->endLevel, 2);
    EXPECT_EQ(road->keys.Get("Speed"), std::optional<std::string_view>("3"));
    EXPECT_EQ(road->keys.Get("CityName"), std::optional<std::string_view>("Karteo"));
    EXPECT_EQ(UndoText(), "Undo edit keys [" + RegionDescription(*road) + "]\tCtrl+Z");

    history.UndoLast();
    EXPECT_EQ(road->keys, originalKeys);  // the comment line and every place as before
    EXPECT_EQ(road->typeCode, 0x01);
    EXPECT_EQ(road->label, "A1");
    EXPECT_EQ(road->endLevel, 1);
    EXPECT_EQ(FirstDifference(Capture(map), original), "");
    history.RedoLast();
    EXPECT_EQ(road->label, "Droga");
}

TEST_F(KeyTable, NothingChangedRecordsNothingAndBadRowsAreRefused) {
    const CKeyTable table({road}, 1252);
    EXPECT_EQ(Apply(table, table.Rows()), "");
    EXPECT_FALSE(history.HasUndo());
    struct SCase {
        const char* what;
        std::vector<SRow> rows;
    };
    std::vector<SRow> noType = table.Rows();
    noType.erase(noType.begin());
    std::vector<SRow> badType = table.Rows();
    badType[0].value = "0x10000";
    std::vector<SRow> twice = table.Rows();
    twice.push_back({"roadid", "3", false});
    std::vector<SRow> geometry = table.Rows();
    geometry.push_back({"Data0", "(1,2)", false});
    std::vector<SRow> notInCodePage = table.Rows();
    notInCodePage[1].value = "\xe4\xb8\xad";  // a Chinese character in a 1252 map
    for (const SCase& c : {SCase{"no type", noType}, SCase{"type beyond 16 bits", badType},
                           SCase{"a key twice", twice}, SCase{"a geometry line", geometry},
                           SCase{"a label the code page lacks", notInCodePage}}) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(Apply(table, c.rows), "");
        EXPECT_FALSE(history.HasUndo());
    }
}

TEST_F(KeyTable, SeveralRegionsShareTheKeysAllOfThemHave) {
    CRgn& other = build.Polyline({{21, 51}, {22, 52}}, 0x01);
    other.label = "A2";
    other.keys.Append(0, "RoadID=18");
    other.keys.Append(0, "CityName=Karteo");
    const CKeyTable table({road, &other}, 1252);
    EXPECT_EQ(table.Rows(), (std::vector<SRow>{{"Type", "0x1", false},
                                               {"Label", "", true},
                                               {"RoadID", "", true},
                                               {"CityName", "Karteo", false}}));
    std::vector<SRow> rows = table.Rows();
    rows[3].value = "Dolne";  // CityName on both
    rows.push_back({"Toll", "1", false});
    EXPECT_EQ(Apply(table, rows), "");
    EXPECT_EQ(road->label, "A1");  // a mixed value left empty is left alone
    EXPECT_EQ(other.keys.Get("RoadID"), std::optional<std::string_view>("18"));
    for (const CRgn* r : {road, static_cast<CRgn*>(&other)}) {
        EXPECT_EQ(r->keys.Get("CityName"), std::optional<std::string_view>("Dolne"));
        EXPECT_EQ(r->keys.Get("Toll"), std::optional<std::string_view>("1"));
    }
    EXPECT_EQ(UndoText(), "Undo edit keys [multiple objects]\tCtrl+Z");
    history.UndoLast();
    EXPECT_EQ(other.keys.Get("CityName"), std::optional<std::string_view>("Karteo"));
    EXPECT_FALSE(road->keys.Has("Toll"));
}

}  // namespace
