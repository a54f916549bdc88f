#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "model/TypeCatalogue.h"

namespace {

constexpr rgb_t kBlack{0, 0, 0};
constexpr SPenStyle kNoPen{};
constexpr SBrushStyle kNoBrush{};

std::string Name(const CTypeDesc* desc) { return desc->name; }

// One row of the catalogue tables, copied by hand from the documented tables.
struct SExpectedRow {
    uint16_t kind;
    uint16_t type;
    const char* name;
    SBrushStyle brush;
    SPenStyle pen;
    SPenStyle extraPen;
    ELabelFont font;
    rgb_t labelColor;
    uint16_t icon;
    ELabelPlacement place;
    ELabelDrawing draw;
    bool transparent;
};

using enum EBrushStyle;
using enum ELabelFont;
using enum ELabelPlacement;
using enum ELabelDrawing;

const SExpectedRow kExpectedRows[] = {
    // POI
    {0, 0x0020, "Exit", kNoBrush, kNoPen, kNoPen, Common, kBlack, 192, LabelAtCentroid, DrawLabelPlain, false},
    {0, 0x0027, "Stop/station", kNoBrush, kNoPen, kNoPen, Common, kBlack, 143, LabelAtCentroid, DrawLabelPlain, false},
    {0, 0x1616, "Navaid, milti colored", kNoBrush, kNoPen, kNoPen, Common, kBlack, 172, LabelAtCentroid,
     DrawLabelPlain, false},
    {0, 0x1c00, "Unclasified obstruction", kNoBrush, kNoPen, kNoPen, Common, kBlack, 135, LabelAtCentroid,
     DrawLabelPlain, false},
    {0, 0x1c09, "Rock, awash", kNoBrush, kNoPen, kNoPen, Common, kBlack, 161, LabelAtCentroid, DrawLabelPlain, false},
    {0, 0x2b02, "Bed&Breakfast inn", kNoBrush, kNoPen, kNoPen, Common, kBlack, 177, LabelAtCentroid, DrawLabelPlain,
     false},
    {0, 0x2f02, "Auto rental", kNoBrush, kNoPen, kNoPen, Common, kBlack, 198, LabelAtCentroid, DrawLabelPlain, false},
    {0, 0x6404, "Church", kNoBrush, kNoPen, kNoPen, Common, kBlack, 134, LabelAtCentroid, DrawLabelPlain, false},
    {0, 0x6618, "Woods", kNoBrush, kNoPen, kNoPen, Common, kBlack, 141, LabelAtCentroid, DrawLabelPlain, false},
    // Points
    {1, 0x0001, "City1", kNoBrush, kNoPen, kNoPen, BoldCity, kBlack, 168, LabelAtCentroid, DrawLabelPlain, false},
    {1, 0x0004, "City4", kNoBrush, kNoPen, kNoPen, BoldCity, kBlack, 167, LabelAtCentroid, DrawLabelPlain, false},
    {1, 0x0005, "City5", kNoBrush, kNoPen, kNoPen, Common, kBlack, 166, LabelAtCentroid, DrawLabelPlain, false},
    {1, 0x0014, "City20", kNoBrush, kNoPen, kNoPen, Common, kBlack, 139, LabelAtCentroid, DrawLabelPlain, false},
    {1, 0x0044, "Fuel", kNoBrush, kNoPen, kNoPen, Common, kBlack, 179, LabelAtCentroid, DrawLabelPlain, false},
    {1, 0x0062, "Height point", kNoBrush, kNoPen, kNoPen, Common, {137, 80, 24}, 140, LabelAtCentroid,
     DrawLabelPlainElevation, false},
    {1, 0x0063, "Height point", kNoBrush, kNoPen, kNoPen, Common, {137, 80, 24}, 140, LabelAtCentroid,
     DrawLabelPlainElevation, false},
    {1, 0x0066, "(blue point)", kNoBrush, kNoPen, kNoPen, Common, kBlack, 135, LabelAtCentroid, DrawLabelPlain, false},
    // Polylines
    {2, 0x0001, "Major HWY, thick", kNoBrush, {EPenStyle::Solid, 4, {100, 50, 50}},
     {EPenStyle::Solid, 2, {196, 100, 66}}, Common, {96, 96, 96}, 135, LabelAtLineMiddle, DrawLabelShieldOrAlong,
     false},
    {2, 0x0003, "Principal HWY, medium", kNoBrush, {EPenStyle::Solid, 3, {100, 50, 50}}, kNoPen, Common,
     {96, 96, 96}, 135, LabelAtLineMiddle, DrawLabelShieldOrAlong, false},
    {2, 0x0014, "Railroad", kNoBrush, {EPenStyle::Solid, 3, kBlack}, {EPenStyle::Dot, 1, {255, 255, 255}}, Common,
     kBlack, 135, LabelAtCentroid, DrawLabelPlain, false},
    {2, 0x0016, "Trail", kNoBrush, {EPenStyle::Dash, 1, kBlack}, kNoPen, Common, kBlack, 135, LabelAtCentroid,
     DrawLabelPlain, false},
    {2, 0x001d, "County boundary", kNoBrush, {EPenStyle::Dot, 1, {0, 200, 100}}, kNoPen, Common, {0, 200, 100}, 135,
     LabelAtLineMiddle, DrawLabelAlongLine, false},
    {2, 0x0021, "Land contour, medium", kNoBrush, {EPenStyle::Solid, 1, {137, 80, 24}}, kNoPen, Common,
     {137, 80, 24}, 135, LabelAtLineMiddle, DrawLabelAlongLineElevation, false},
    {2, 0x0026, "Intermittent river", kNoBrush, {EPenStyle::Dash, 1, {0, 0, 255}}, kNoPen, Common, {0, 0, 255}, 135,
     LabelAtLineMiddle, DrawLabelAlongLine, false},
    {2, 0x0027, "Airport runway", kNoBrush, {EPenStyle::Solid, 4, {100, 50, 50}}, {EPenStyle::Solid, 2, {196, 100, 66}},
     Common, kBlack, 135, LabelAtLineMiddle, DrawLabelShieldOrAlong, false},
    {2, 0x002a, "Marine boundary", kNoBrush, {EPenStyle::Solid, 1, {0, 0, 192}}, kNoPen, Common, kBlack, 135,
     LabelAtCentroid, DrawLabelPlain, false},
    {2, 0x002b, "Marine hazard", kNoBrush, {EPenStyle::Dot, 1, {255, 0, 0}}, kNoPen, Common, kBlack, 161,
     LabelAtCentroid, DrawLabelPlain, false},
    // Polygons
    {3, 0x0001, "City", {Solid, {128, 128, 128}}, kNoPen, kNoPen, Common, kBlack, 139, LabelAtCentroid,
     DrawLabelPlain, true},
    {3, 0x0004, "Military", {Solid, {128, 128, 128}}, {EPenStyle::Solid, 1, kBlack}, kNoPen, Common, kBlack, 135,
     LabelAtCentroid, DrawLabelPlain, true},
    {3, 0x000d, "Reservation", {Solid, {183, 233, 153}}, kNoPen, kNoPen, Common, kBlack, 135, LabelAtCentroid,
     DrawLabelPlain, true},
    {3, 0x000e, "Airport runway", {Solid, {255, 255, 255}}, {EPenStyle::Solid, 1, kBlack}, kNoPen, Common, kBlack,
     135, LabelAtCentroid, DrawLabelPlain, true},
    {3, 0x0017, "City park", {Solid, {144, 192, 0}}, kNoPen, kNoPen, Common, kBlack, 135, LabelAtCentroid,
     DrawLabelPlain, true},
    {3, 0x0018, "Golf", {BackwardDiagonalHatch, {255, 0, 0}}, {EPenStyle::Dot, 1, {255, 0, 0}}, kNoPen, Common,
     kBlack, 135, LabelAtCentroid, DrawLabelPlain, true},
    {3, 0x0028, "Ocean", {Solid, {0, 0, 255}}, {EPenStyle::Solid, 1, {0, 0, 192}}, kNoPen, Common, {0, 0, 192}, 135,
     LabelAtCentroid, DrawLabelCentred, true},
    {3, 0x0049, "River", {Solid, {0, 0, 255}}, {EPenStyle::Solid, 1, {0, 0, 192}}, kNoPen, Common, {0, 0, 192}, 135,
     LabelAtLongestChord, DrawLabelAlongLine, true},
    {3, 0x004c, "Intermittent river/lake", {DiagonalCrossHatch, {0, 0, 255}}, {EPenStyle::Dash, 1, {0, 0, 255}},
     kNoPen, Common, {0, 0, 192}, 135, LabelAtCentroid, DrawLabelCentred, true},
    {3, 0x004d, "Glacier", {Solid, {0, 255, 255}}, kNoPen, kNoPen, Common, kBlack, 135, LabelAtCentroid,
     DrawLabelPlain, true},
    {3, 0x0051, "Wetland", {BackwardDiagonalHatch, {0, 0, 255}}, kNoPen, kNoPen, Common, {0, 0, 192}, 135,
     LabelAtCentroid, DrawLabelCentred, true},
    {3, 0x0053, "Island", {Solid, {255, 255, 255}}, {EPenStyle::Solid, 1, {0, 0, 192}}, kNoPen, Common, kBlack, 135,
     LabelAtCentroid, DrawLabelPlain, true},
};

}  // namespace

TEST(TypeCatalogue, HasAllEntriesUnknownFirst) {
    const auto table = TypeCatalogue();
    ASSERT_EQ(table.size(), 453u);
    ASSERT_EQ(table.size(), kTypeCatalogueSize);
    EXPECT_EQ(&table[0], UnknownTypeDesc());
    EXPECT_EQ(TypeIndex(UnknownTypeDesc()), 0u);
}

TEST(TypeCatalogue, UnknownEntry) {
    const CTypeDesc* u = UnknownTypeDesc();
    EXPECT_EQ(u->code, 0u);
    EXPECT_STREQ(u->name, "Unknown");
    EXPECT_EQ(u->brush, (SBrushStyle{BackwardDiagonalHatch, {255, 0, 0}}));
    EXPECT_EQ(u->pen, (SPenStyle{EPenStyle::Dot, 1, {255, 0, 0}}));
    EXPECT_TRUE(u->extraPen.IsNull());
    EXPECT_EQ(u->labelFont, Common);
    EXPECT_EQ(u->labelColor, kBlack);
    EXPECT_EQ(u->icon, 135);
    EXPECT_EQ(u->placeLabel, LabelAtCentroid);
    EXPECT_EQ(u->drawLabel, DrawLabelPlain);
    EXPECT_TRUE(u->hasTransparentBrush);
}

TEST(TypeCatalogue, SortedWithoutDuplicatesAndCountsPerKind) {
    const auto table = TypeCatalogue();
    size_t perKind[4] = {0, 0, 0, 0};
    for (size_t i = 1; i < table.size(); ++i) {
        if (i >= 2) {
            EXPECT_LT(table[i - 1].code, table[i].code) << "at index " << i;
        }
        ASSERT_LT(table[i].Kind(), 4u) << "at index " << i;
        ++perKind[table[i].Kind()];
        EXPECT_NE(table[i].TypeCode(), 0u) << "at index " << i;
        EXPECT_EQ(TypeIndex(&table[i]), i);
    }
    EXPECT_EQ(perKind[0], 325u);
    EXPECT_EQ(perKind[1], 49u);
    EXPECT_EQ(perKind[2], 35u);
    EXPECT_EQ(perKind[3], 43u);
}

TEST(TypeCatalogue, KindWideRules) {
    const auto table = TypeCatalogue();
    for (size_t i = 1; i < table.size(); ++i) {
        const CTypeDesc& d = table[i];
        SCOPED_TRACE(d.name);
        ASSERT_NE(d.name, nullptr);
        EXPECT_GT(std::strlen(d.name), 0u);
        EXPECT_EQ(d.hasTransparentBrush, d.Kind() == 3);
        EXPECT_TRUE(d.icon == 208 || (d.icon >= 134 && d.icon <= 198));
        if (d.Kind() != 3) {
            EXPECT_TRUE(d.brush.IsNone());
        }
        if (d.Kind() == 3) {
            EXPECT_FALSE(d.brush.IsNone());
        }
        if (d.Kind() <= 1) {
            EXPECT_TRUE(d.pen.IsNull());
            EXPECT_EQ(d.placeLabel, LabelAtCentroid);
        }
        if (d.Kind() != 2) {
            EXPECT_TRUE(d.extraPen.IsNull());
        }
        if (d.Kind() == 0) {
            EXPECT_EQ(d.labelColor, kBlack);
            EXPECT_EQ(d.drawLabel, DrawLabelPlain);
        }
        const bool bigCity = d.Kind() == 1 && d.TypeCode() >= 1 && d.TypeCode() <= 4;
        EXPECT_EQ(d.labelFont, bigCity ? BoldCity : Common);
        if (d.Kind() == 2) {
            EXPECT_FALSE(d.pen.IsNull());
        }
    }
}

TEST(TypeCatalogue, RepresentativeRowsMatchTheTables) {
    for (const SExpectedRow& row : kExpectedRows) {
        SCOPED_TRACE(std::string(KindName(row.kind)) + " " + row.name);
        const CTypeDesc* d = FindTypeDesc(row.type, row.kind);
        ASSERT_NE(d, UnknownTypeDesc());
        EXPECT_EQ(d->code, row.kind * 65536u + row.type);
        EXPECT_STREQ(d->name, row.name);
        EXPECT_EQ(d->brush, row.brush);
        EXPECT_EQ(d->pen, row.pen);
        EXPECT_EQ(d->extraPen, row.extraPen);
        EXPECT_EQ(d->labelFont, row.font);
        EXPECT_EQ(d->labelColor, row.labelColor);
        EXPECT_EQ(d->icon, row.icon);
        EXPECT_EQ(d->placeLabel, row.place);
        EXPECT_EQ(d->drawLabel, row.draw);
        EXPECT_EQ(d->hasTransparentBrush, row.transparent);
    }
}

TEST(TypeCatalogue, CemeteryUsesItsPattern) {
    const CTypeDesc* d = FindTypeDesc(0x001a, 3);
    EXPECT_STREQ(d->name, "Cemetery");
    EXPECT_EQ(d->brush.style, CemeteryPattern);
    EXPECT_EQ(d->pen, (SPenStyle{EPenStyle::Solid, 1, kBlack}));
}

TEST(TypeCatalogue, DocumentedLookupCases) {
    EXPECT_EQ(Name(FindTypeDesc(0x2a01, 0)), "Dining (American)");
    EXPECT_EQ(Name(FindTypeDesc(0x0001, 2)), "Major HWY, thick");
    EXPECT_EQ(Name(FindTypeDesc(0x0001, 3)), "City");
    EXPECT_EQ(Name(FindTypeDesc(0x0001, 1)), "City1");
}

TEST(TypeCatalogue, FirstAndLastSearchedEntriesAreFound) {
    const auto table = TypeCatalogue();
    const CTypeDesc* first = FindTypeDesc(0x0020, 0);
    const CTypeDesc* last = FindTypeDesc(0x0053, 3);
    EXPECT_EQ(first, &table[1]);
    EXPECT_EQ(last, &table[452]);
    EXPECT_STREQ(first->name, "Exit");
    EXPECT_STREQ(last->name, "Island");
}

TEST(TypeCatalogue, CodesBetweenKeysGiveUnknown) {
    const CTypeDesc* unknown = UnknownTypeDesc();
    EXPECT_EQ(FindTypeDesc(0x2a12, 0), unknown);  // between 0x2a11 and 0x2b00: no range match
    EXPECT_NE(FindTypeDesc(0x2a11, 0), unknown);
    EXPECT_NE(FindTypeDesc(0x2b00, 0), unknown);
    EXPECT_EQ(FindTypeDesc(0x2a00, 0), unknown);  // no match by the high byte
    EXPECT_EQ(FindTypeDesc(0x0021, 0), unknown);
    EXPECT_EQ(FindTypeDesc(0x0052, 3), unknown);
    EXPECT_EQ(FindTypeDesc(0x0001, 0), unknown);  // before the first key
    EXPECT_EQ(FindTypeDesc(0x0054, 3), unknown);  // after the last key
    EXPECT_EQ(FindTypeDesc(0xffff, 3), unknown);
    EXPECT_EQ(FindTypeDesc(0xffff, 0), unknown);
    EXPECT_EQ(FindTypeDesc(0x0016, 1), unknown);  // point between "Region" 0x0015 and "Big region" 0x0040
    EXPECT_EQ(FindTypeDesc(0x002c, 2), unknown);  // past the last polyline
}

TEST(TypeCatalogue, KindFourOrMoreGivesUnknown) {
    const CTypeDesc* unknown = UnknownTypeDesc();
    for (uint16_t kind : {uint16_t{4}, uint16_t{5}, uint16_t{0x100}, uint16_t{0xffff}})
        for (uint16_t type : {uint16_t{0}, uint16_t{1}, uint16_t{0x20}, uint16_t{0x53}, uint16_t{0xffff}})
            EXPECT_EQ(FindTypeDesc(type, kind), unknown) << kind << " " << type;
}

TEST(TypeCatalogue, TypeZeroGivesUnknown) {
    for (uint16_t kind = 0; kind < 6; ++kind) EXPECT_EQ(FindTypeDesc(0, kind), UnknownTypeDesc()) << kind;
}

TEST(TypeCatalogue, SharedNamesAreSeparateEntries) {
    const CTypeDesc* ramp8 = FindTypeDesc(0x0008, 2);
    const CTypeDesc* ramp9 = FindTypeDesc(0x0009, 2);
    EXPECT_NE(ramp8, ramp9);
    EXPECT_STREQ(ramp8->name, "Ramp, thin");
    EXPECT_STREQ(ramp9->name, "Ramp, thin");
    EXPECT_EQ(TypeIndex(ramp9), TypeIndex(ramp8) + 1);

    std::set<size_t> lakeIndices;
    for (uint16_t type = 0x003c; type <= 0x0044; ++type) {
        const CTypeDesc* lake = FindTypeDesc(type, 3);
        EXPECT_STREQ(lake->name, "Lake") << type;
        lakeIndices.insert(TypeIndex(lake));
    }
    EXPECT_EQ(lakeIndices.size(), 9u);
}

TEST(TypeCatalogue, EveryEntryIsFoundBySearch) {
    const auto table = TypeCatalogue();
    for (size_t i = 1; i < table.size(); ++i) {
        const CTypeDesc* found = FindTypeDesc(table[i].TypeCode(), table[i].Kind());
        EXPECT_EQ(found, &table[i]) << "index " << i << " code " << std::hex << table[i].code;
        // Neighbouring codes that are not in the table are not matched by this entry.
        const CTypeDesc* next = FindTypeDesc(static_cast<uint16_t>(table[i].TypeCode() + 1), table[i].Kind());
        EXPECT_NE(next, &table[i]);
    }
}

TEST(TypeCatalogue, KindNames) {
    EXPECT_STREQ(KindName(0), "POI");
    EXPECT_STREQ(KindName(1), "point");
    EXPECT_STREQ(KindName(2), "polyline");
    EXPECT_STREQ(KindName(3), "polygon");
    EXPECT_NE(KindName(4), nullptr);
}
