// A file of tiny regions is mostly region structures: these facts keep its load within
// a few times the file size (TinyRegionMemoryBench shows the figure).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "model/CInlineVector.h"
#include "model/CMap.h"
#include "model/CRgnText.h"
#include "model/CRgnElement.h"

TEST(RegionFootprint, ATinyRegionFitsItsBudget) {
    // Raise only with a reason: every byte here is paid once per region of the file.
    EXPECT_LE(sizeof(CRgn), 168u);
    EXPECT_EQ(sizeof(CCompactVector<CRgnElement>), 16u);
    EXPECT_EQ(sizeof(CRgnText), sizeof(void*));
    // A short kept line ("bad" with its 2-byte place and line end) needs no heap block.
    const CRgnText bad(std::string_view("\0\0bad\n", 6));
    const auto* const inside = reinterpret_cast<const char*>(&bad);
    EXPECT_TRUE(bad.view().data() >= inside && bad.view().data() < inside + sizeof bad);
    EXPECT_EQ(sizeof(CRgnKeys), sizeof(void*));
    EXPECT_EQ(sizeof(CDetailSlot), sizeof(void*));
    // An element of up to two points read from a file is one block of 64 bytes with the
    // allocator's header, its points and bounds inside.
    EXPECT_LE(sizeof(CRgnElement), 56u);
    EXPECT_EQ(CPointList::kGridInPlace, 2u);
    EXPECT_EQ(sizeof(CPointList), 2 * sizeof(SGridPoint) + 8);

    // A lone element or origin is held in the region, in the room of one element; the
    // region's small fields take what the geometry leaves at its end.
    EXPECT_LE(sizeof(CRgnGeometry), sizeof(CRgnElement) + 8);

    CMap map;
    const auto inRegion = [](const CRgn& rgn, const void* p) {
        const auto* const region = reinterpret_cast<const char*>(&rgn);
        const auto* const at = static_cast<const char*>(p);
        return at >= region && at < region + sizeof rgn;
    };
    CRgn& poi = map.NewRegion(KIND_POI, 0x2f01);
    poi.Origins().emplace_back().point = {19.418, 49.5125};
    EXPECT_EQ(poi.Origins().capacity(), 1u) << "one origin stays in the region";
    EXPECT_TRUE(inRegion(poi, poi.Origins().data()));
    // Today's POI (Data0=) and a two-point line: the element and its points in the region.
    for (const std::vector<point_t>& points : {std::vector<point_t>{{19.418, 49.5125}},
                                               std::vector<point_t>{{19.418, 49.5125}, {19.4181, 49.5126}}}) {
        CRgn& rgn = map.NewRegion(KIND_POLYLINE, 0x01);
        rgn.Elements().emplace_back().points = points;
        EXPECT_TRUE(inRegion(rgn, rgn.Elements().data())) << points.size() << " points";
        EXPECT_TRUE(rgn.Elements()[0].points.IsInPlace()) << points.size() << " points";
    }
}

// Each step is done to a region and to two vectors; the region must hold the same values
// after each, wherever it keeps them. Elements are told apart by level and point count,
// origins by level and point.
TEST(RegionFootprint, ElementsAndOriginsMatchVectorsAcrossPlaceAndHeap) {
    struct SModel {
        std::vector<CRgnElement> elements;
        std::vector<CRgnOrigin> origins;
    };
    const auto element = [](uint32_t level, size_t points) {
        CRgnElement e;
        e.level = level;
        e.points = std::vector<point_t>(points, point_t{19.5 + level, 49.25});
        return e;
    };
    const auto origin = [](uint32_t level) {
        CRgnOrigin o;
        o.level = level;
        o.point = {18.0 + level, 50.5};
        return o;
    };
    const auto same = [](const CRgn& rgn, const SModel& model) {
        ASSERT_EQ(rgn.Elements().size(), model.elements.size());
        ASSERT_EQ(rgn.Origins().size(), model.origins.size());
        EXPECT_EQ(rgn.Elements().empty(), model.elements.empty());
        EXPECT_GE(rgn.Elements().capacity(), rgn.Elements().size());
        for (size_t i = 0; i < model.elements.size(); ++i) {
            EXPECT_EQ(rgn.Elements()[i].level, model.elements[i].level) << "element " << i;
            EXPECT_TRUE(rgn.Elements()[i].points == model.elements[i].points) << "element " << i;
        }
        for (size_t i = 0; i < model.origins.size(); ++i) {
            EXPECT_EQ(rgn.Origins()[i].level, model.origins[i].level) << "origin " << i;
            EXPECT_EQ(rgn.Origins()[i].point, model.origins[i].point) << "origin " << i;
        }
        EXPECT_THROW(rgn.Elements().at(model.elements.size()), std::out_of_range);
    };
    struct SStep {
        const char* what;
        std::function<void(CRgn&, SModel&)> apply;
    };
    const SStep steps[] = {
        {"first element", [&](CRgn& r, SModel& m) { r.Elements().push_back(element(1, 2)); m.elements.push_back(element(1, 2)); }},
        {"a copy of the element in place", [&](CRgn& r, SModel& m) { r.Elements().push_back(r.Elements()[0]); m.elements.push_back(m.elements[0]); }},
        {"erase the first", [&](CRgn& r, SModel& m) { r.Elements().erase(r.Elements().begin()); m.elements.erase(m.elements.begin()); }},
        {"pop the last", [&](CRgn& r, SModel& m) { r.Elements().pop_back(); m.elements.pop_back(); }},
        {"first origin", [&](CRgn& r, SModel& m) { r.Origins().push_back(origin(2)); m.origins.push_back(origin(2)); }},
        {"an element beside the origin", [&](CRgn& r, SModel& m) { r.Elements().push_back(element(3, 5)); m.elements.push_back(element(3, 5)); }},
        {"clear the origins", [&](CRgn& r, SModel& m) { r.Origins().clear(); m.origins.clear(); }},
        {"resize the elements", [&](CRgn& r, SModel& m) { r.Elements().resize(3); m.elements.resize(3); }},
        {"assign a part of itself", [&](CRgn& r, SModel& m) {
             r.Elements() = std::span<const CRgnElement>(r.Elements().data(), 2);
             m.elements = {m.elements[0], m.elements[1]};
         }},
        {"erase a range", [&](CRgn& r, SModel& m) { r.Elements().erase(r.Elements().begin(), r.Elements().begin() + 2); m.elements.erase(m.elements.begin(), m.elements.begin() + 2); }},
        {"assign one element", [&](CRgn& r, SModel& m) { r.Elements() = std::vector<CRgnElement>{element(4, 1)}; m.elements = {element(4, 1)}; }},
        {"clear everything", [&](CRgn& r, SModel& m) { r.Elements().clear(); m.elements.clear(); }},
        {"resize origins from none to one", [&](CRgn& r, SModel& m) { r.Origins().resize(1); m.origins.resize(1); }},
        {"assign origins of another region", [&](CRgn& r, SModel& m) {
             CRgn other;
             other.Origins() = {origin(5), origin(6)};
             r.Origins() = other.Origins();
             m.origins = {origin(5), origin(6)};
         }},
    };
    CRgn rgn;
    SModel model;
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(rgn, model);
        same(rgn, model);
        // A copy holds the same; a move takes everything and leaves nothing.
        CRgn copy = rgn;
        same(copy, model);
        CRgn moved = std::move(copy);
        same(moved, model);
        same(copy, {});  // NOLINT(bugprone-use-after-move): a moved-from region holds nothing
        copy = moved;
        same(copy, model);
    }
}

TEST(RegionFootprint, RegionBoundsFollowALoneValueAndAreKeptForMore) {
    const rect_t set{-1, -2, 3, 4};
    struct SCase {
        const char* what;
        std::vector<std::vector<point_t>> elements;
        std::vector<point_t> origins;
        bool removed;  // the first value
        rect_t bounds;     // before SetBounds
        rect_t afterSet;
    };
    const SCase cases[] = {
        {"nothing", {}, {}, false, rect_t::Empty(), rect_t::Empty()},
        {"one origin", {}, {{19.5, 49.25}}, false, {19.5, 49.25, 19.5, 49.25}, {19.5, 49.25, 19.5, 49.25}},
        {"one removed origin", {}, {{19.5, 49.25}}, true, rect_t::Empty(), rect_t::Empty()},
        {"one element of two points", {{{19.5, 49.25}, {18.75, 50}}}, {}, false, {18.75, 49.25, 19.5, 50}, {18.75, 49.25, 19.5, 50}},
        {"one removed element", {{{19.5, 49.25}}}, {}, true, rect_t::Empty(), rect_t::Empty()},
        // Spread from the first value: its bounds, until the checks or an edit set them.
        {"two elements", {{{19.5, 49.25}}, {{0, 0}}}, {}, false, {19.5, 49.25, 19.5, 49.25}, set},
        {"an element and an origin", {{{19.5, 49.25}}}, {{0, 0}}, false, {19.5, 49.25, 19.5, 49.25}, set},
        {"two origins", {}, {{19.5, 49.25}, {0, 0}}, false, {19.5, 49.25, 19.5, 49.25}, set},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CRgn rgn;
        for (const auto& points : c.elements) rgn.Elements().emplace_back().points = points;
        for (const point_t& p : c.origins) rgn.Origins().emplace_back().point = p;
        if (c.removed && !rgn.Elements().empty()) rgn.Elements()[0].removed = true;
        if (c.removed && !rgn.Origins().empty()) rgn.Origins()[0].removed = true;
        EXPECT_EQ(rgn.Bounds(), c.bounds);
        rgn.SetBounds(set);
        EXPECT_EQ(rgn.Bounds(), c.afterSet);
        const CRgn copy = rgn;
        EXPECT_EQ(copy.Bounds(), c.afterSet);
    }
    // A lone origin that moves takes its bounds along.
    CRgn poi;
    poi.Origins().emplace_back().point = {1, 2};
    poi.Origins()[0].point = {3, 4};
    EXPECT_EQ(poi.Bounds(), (rect_t{3, 4, 3, 4}));
}

TEST(RegionFootprint, InlineVectorKeepsItsValuesThroughGrowthCopyAndMove) {
    for (const int count : {0, 1, 2, 3, 17}) {
        SCOPED_TRACE(count);
        CInlineVector<CRgnOrigin> origins;
        for (int i = 0; i < count; ++i) {
            CRgnOrigin& o = origins.emplace_back();
            o.point = {static_cast<double>(i), -static_cast<double>(i)};
            o.level = static_cast<uint32_t>(i);
        }
        // push_back of one of its own elements while it grows.
        if (count != 0) origins.push_back(origins[0]);
        const size_t size = origins.size();
        ASSERT_EQ(size, static_cast<size_t>(count == 0 ? 0 : count + 1));

        const CInlineVector<CRgnOrigin> copy = origins;
        CInlineVector<CRgnOrigin> moved = std::move(origins);
        EXPECT_TRUE(origins.empty());  // NOLINT(bugprone-use-after-move): a moved-from array is empty
        ASSERT_EQ(copy.size(), size);
        ASSERT_EQ(moved.size(), size);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(copy[static_cast<size_t>(i)].point, (point_t{static_cast<double>(i), -static_cast<double>(i)}));
            EXPECT_EQ(moved[static_cast<size_t>(i)].level, static_cast<uint32_t>(i));
        }
        if (count != 0) {
            EXPECT_EQ(moved.back().point, (point_t{0, 0}));
        }

        // Assignment over an array that holds something else replaces it.
        CInlineVector<CRgnOrigin> target;
        target.resize(5);
        target = copy;
        EXPECT_EQ(target.size(), size);
        target = std::move(moved);
        EXPECT_EQ(target.size(), size);
    }
}

TEST(RegionFootprint, InlineVectorResizeMakesDefaultValuesAndAtChecksTheIndex) {
    CInlineVector<CRgnOrigin> origins;
    origins.resize(3);
    ASSERT_EQ(origins.size(), 3u);
    for (const CRgnOrigin& o : origins) {
        EXPECT_EQ(o.order, CRgnElement::kNewOrder);
        EXPECT_FALSE(o.removed);
    }
    EXPECT_THROW(origins.at(3), std::out_of_range);
    origins.resize(1);
    EXPECT_EQ(origins.size(), 1u);
    EXPECT_NO_THROW(origins.at(0));
}

TEST(RegionFootprint, PointListEditsAcrossItsInlineRoomKeepEveryPoint) {
    // Inserting, erasing and assigning move the points between the place in the list and
    // the heap; each step is checked against a vector doing the same.
    std::vector<point_t> expected;
    CPointList points;
    const auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(points.size(), expected.size());
        EXPECT_TRUE(points == expected);
        EXPECT_GE(points.capacity(), points.size());
    };
    for (int i = 0; i < 5; ++i) {
        points.insert(points.begin(), {static_cast<double>(i), 1.0 / (i + 1)});
        expected.insert(expected.begin(), {static_cast<double>(i), 1.0 / (i + 1)});
        same("insert at the front");
    }
    points.insert(points.begin() + 2, points[4]);  // a point of the list itself
    expected.insert(expected.begin() + 2, point_t(expected[4]));
    same("insert of its own point");
    points.erase(points.begin() + 1, points.begin() + 5);
    expected.erase(expected.begin() + 1, expected.begin() + 5);
    same("erase of a range");
    points.shrink_to_fit();
    // 1/3 turned the list into doubles, of which one fits in place.
    ASSERT_FALSE(points.IsGrid());
    EXPECT_EQ(points.capacity(), 2u);
    same("shrink into place");
    points.assign(points.begin() + 1, points.end());  // from its own points
    expected.assign(expected.begin() + 1, expected.end());
    same("assign from itself");
    const std::vector<point_t> many(7, point_t{19.5, 49.25});
    points = many;
    expected = many;
    same("assign of a longer list");
    points.reserve(100);
    points.shrink_to_fit();
    EXPECT_EQ(points.capacity(), 7u);
}

TEST(RegionFootprint, LabelsOfEveryLengthSurviveCopyMoveAndReassignment) {
    // Across the 7 bytes held in place, with bytes a C string would end at.
    for (const size_t length : {0, 1, 6, 7, 8, 15, 16, 40}) {
        SCOPED_TRACE(length);
        std::string text(length, 'a');
        for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(i % 3 == 0 ? 0 : 'A' + i);
        CRgnText label = text;
        EXPECT_EQ(label.size(), length);
        EXPECT_EQ(label, text);
        const CRgnText copy = label;
        CRgnText moved = std::move(label);
        EXPECT_TRUE(label.empty());  // NOLINT(bugprone-use-after-move): a moved-from label is empty
        EXPECT_EQ(copy, text);
        EXPECT_EQ(moved, text);
        // Its own tail as the new text, on the heap and in place.
        moved = moved.view().substr(length / 2);
        EXPECT_EQ(moved, text.substr(length / 2));
        moved = std::string(30, 'z');
        EXPECT_EQ(moved.str(), std::string(30, 'z'));
        moved = copy;
        EXPECT_EQ(moved, text);
    }
}

TEST(RegionFootprint, ElementListKeepsElementsWholeThroughGrowthEraseCopyAndMove) {
    const auto element = [](int i) {
        CRgnElement e;
        e.points = std::vector<point_t>(static_cast<size_t>(i + 1), point_t{static_cast<double>(i), 0.5});
        e.level = static_cast<uint32_t>(i);
        return e;
    };
    const auto levels = [](const CCompactVector<CRgnElement>& list) {
        std::vector<uint32_t> out;
        for (const CRgnElement& e : list) {
            EXPECT_EQ(e.points.size(), e.level + 1u) << "element " << e.level;
            out.push_back(e.level);
        }
        return out;
    };
    CCompactVector<CRgnElement> list;
    for (int i = 0; i < 6; ++i) list.push_back(element(i));
    list.emplace_back(list[1]);  // a copy of its own element while it grows
    EXPECT_EQ(levels(list), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 1}));
    list.erase(list.begin() + 2);
    list.erase(list.begin(), list.begin() + 1);
    EXPECT_EQ(levels(list), (std::vector<uint32_t>{1, 3, 4, 5, 1}));
    CCompactVector<CRgnElement> copy = list;
    const CCompactVector<CRgnElement> moved = std::move(list);
    EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    copy.resize(2);
    EXPECT_EQ(levels(copy), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(levels(moved), (std::vector<uint32_t>{1, 3, 4, 5, 1}));
    copy = moved;
    copy.pop_back();
    EXPECT_EQ(levels(copy), (std::vector<uint32_t>{1, 3, 4, 5}));
    EXPECT_THROW(copy.at(4), std::out_of_range);
}

TEST(RegionFootprint, RegionTextIsEmptyUntilItHoldsTextAndCopiesDeeply) {
    CRgnText text;
    EXPECT_TRUE(text.empty());
    text = "; a lake\r\n";
    CRgnText copy = text;
    text.append("; more\r\n");
    EXPECT_EQ(copy, "; a lake\r\n");
    EXPECT_EQ(text, "; a lake\r\n; more\r\n");
    text.assign("");
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.size(), 0u);
}

TEST(RegionFootprint, RegionTextEditsMatchAStringAcrossPlaceAndHeap) {
    // Each step is done to a string too; the text must hold the same bytes after each.
    CRgnText text;
    std::string expected;
    const auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(text.view(), expected);
        EXPECT_EQ(text.size(), expected.size());
        EXPECT_EQ(text.empty(), expected.empty());
    };
    for (const std::string_view piece : {std::string_view("ab"), std::string_view("cdefg"), std::string_view("h"), std::string_view("\0\0\n", 3), std::string_view("a longer kept line\n")}) {
        text.append(piece);
        expected.append(piece);
        same("append");
    }
    // A part of its own bytes put back in the middle, in its block and past its room.
    const std::string_view own = text.view().substr(3, 5);
    expected.replace(1, 2, std::string(own));
    text.replace(1, 2, own);
    same("replace with its own bytes");
    const std::string big(100, 'x');
    text.replace(0, 0, big);
    expected.replace(0, 0, big);
    same("insert past the room");
    text.erase(5, text.size() - 10);
    expected.erase(5, expected.size() - 10);
    same("erase down to the bytes that fit in place");
    text.shrink_to_fit();
    same("shrink into place");
    const CRgnText copy = text;
    text.erase(0, text.size());
    expected.clear();
    same("erase of everything");
    EXPECT_EQ(copy.size(), 10u);
    EXPECT_THROW(text.replace(1, 0, "a"), std::out_of_range);
}

TEST(RegionFootprint, TheNewestRegionCanBeTakenBackAcrossBlocksAndAfterAMerge) {
    CMap map;
    std::vector<CRgn*> made;
    for (int i = 0; i < 48; ++i) made.push_back(&map.NewRegion(KIND_POI, 1));
    // Blocks of 16 and 32 are full: the 49th region opens a third; taking it back leaves the others.
    CRgn& extra = map.NewRegion(KIND_POLYLINE, 1);
    EXPECT_TRUE(map.DropNewestRegion(extra, nullptr, made.back()));
    EXPECT_EQ(map.lastInFile, made.back());
    EXPECT_EQ(map.RegionCount(), 48u);
    EXPECT_FALSE(map.DropNewestRegion(*made.front(), nullptr, nullptr));

    // After a merge the newest region is made in the store's last block, which came
    // from the other map.
    CMap other;
    CRgn& merged = other.NewRegion(KIND_POI, 2);
    map.Merge(other);
    CRgn& after = map.NewRegion(KIND_POI, 3);
    EXPECT_TRUE(map.DropNewestRegion(after, &merged, &merged));
    EXPECT_EQ(map.rgns[KIND_POI].Last(), &merged);
    EXPECT_EQ(map.lastInFile, &merged);
    EXPECT_EQ(merged.typeCode, 2u);
    EXPECT_EQ(map.RegionCount(), 49u);
}

TEST(RegionFootprint, ElementBoundsFollowUpToTwoPointsAndAreKeptForLongerLists) {
    struct SCase {
        const char* what;
        std::vector<point_t> points;
        rect_t bounds;  // as Bounds gives them before any SetBounds
    };
    const SCase cases[] = {
        {"no point", {}, rect_t::Empty()},
        {"one point", {{19.5, 49.25}}, {19.5, 49.25, 19.5, 49.25}},
        {"two points", {{19.5, 49.25}, {18.75, 50}}, {18.75, 49.25, 19.5, 50}},
        // Kept bounds start empty, as every element's did before the checks.
        {"three points", {{0, 0}, {2, 1}, {1, 3}}, rect_t::Empty()},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CRgnElement e;
        e.points = c.points;
        EXPECT_EQ(e.Bounds(), c.bounds);
        const rect_t set{-1, -2, 3, 4};
        e.SetBounds(set);
        EXPECT_EQ(e.Bounds(), c.points.size() > 2 ? set : c.bounds) << "only a longer list keeps what is set";
        const CRgnElement copy = e;
        EXPECT_EQ(copy.Bounds(), e.Bounds());
    }
}

TEST(RegionFootprint, KeptBoundsGoWithThePointsThroughGrowthCopyMoveAndShrinking) {
    CPointList points{{0, 0}, {1, 1}};
    EXPECT_EQ(points.HeapHeader(), nullptr) << "two points in place have no header";
    points.push_back({2, 0});
    ASSERT_NE(points.HeapHeader(), nullptr);
    EXPECT_EQ(*points.HeapHeader(), rect_t::Empty()) << "a header starts default-made";
    const rect_t kept{0, 0, 2, 1};
    *points.HeapHeader() = kept;
    for (int i = 0; i < 20; ++i) points.push_back({static_cast<double>(i), 0.5});  // grows its block
    ASSERT_NE(points.HeapHeader(), nullptr);
    EXPECT_EQ(*points.HeapHeader(), kept) << "growth";

    CPointList copy = points;
    ASSERT_NE(copy.HeapHeader(), nullptr);
    EXPECT_EQ(*copy.HeapHeader(), kept) << "copy";
    CPointList assigned{{5, 5}};
    assigned = points;
    EXPECT_EQ(*assigned.HeapHeader(), kept) << "copy assignment over a list in place";
    const CPointList moved = std::move(copy);
    EXPECT_EQ(*moved.HeapHeader(), kept) << "move";

    // Values of another list replace the values only; the header stays.
    points = std::vector<point_t>(40, point_t{7, 7});
    EXPECT_EQ(*points.HeapHeader(), kept) << "assignment of a longer list";
    points.erase(points.begin() + 3, points.end());
    points.shrink_to_fit();
    ASSERT_EQ(points.capacity(), 3u);
    EXPECT_EQ(*points.HeapHeader(), kept) << "shrinking within the heap";
    points.pop_back();
    points.shrink_to_fit();
    EXPECT_EQ(points.HeapHeader(), nullptr) << "back in place";
    points.push_back({1, 1});
    EXPECT_EQ(*points.HeapHeader(), rect_t::Empty()) << "out of place again: a new header";
    *points.HeapHeader() = kept;
    points.push_back({1.0 / 3, 0});  // off the grid: the list turns into doubles
    ASSERT_FALSE(points.IsGrid());
    EXPECT_EQ(*points.HeapHeader(), kept) << "re-encoding";
}
