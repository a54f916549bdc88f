#include <span>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/edit/EditFixture.h"
#include "edit/AffineCommand.h"
#include "geo/CAffineState.h"
#include "geo/CAffineTransform.h"
#include "io/CFileFormat.h"
#include "model/CPointList.h"

namespace {

class Affine : public EditFixture {
public:
    void SetPair(int i, point_t source, point_t target) { affine.pairs[i] = {source, target, true}; }
    bool Apply() { return ApplyAffineTransform(affine, history, map); }
    bool InfoHas(const std::string& line) const {
        return affine.NetParametersText().find("\n" + line + "\n") != std::string::npos ||
               affine.NetParametersText().ends_with("\n" + line);
    }
};

void ExpectNear(point_t a, point_t b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// Every coordinate of the map in a fixed order, deleted and attached regions included.
std::vector<point_t> AllCoordinates(const CMap& map) {
    std::vector<point_t> out;
    for (const CRgnList& list : map.rgns)
        list.ForEach([&](const CRgn& r) {
            for (const CRgnOrigin& o : r.Origins()) out.push_back(o.point);
            for (const CRgnElement& e : r.Elements()) {
                out.insert(out.end(), e.points.begin(), e.points.end());
                out.push_back({e.Bounds().x0, e.Bounds().y0});
                out.push_back({e.Bounds().x1, e.Bounds().y1});
            }
            out.push_back(r.labelAnchor);
            out.push_back({r.Bounds().x0, r.Bounds().y0});
            out.push_back({r.Bounds().x1, r.Bounds().y1});
        });
    out.push_back({map.bounds.x0, map.bounds.y0});
    out.push_back({map.bounds.x1, map.bounds.y1});
    return out;
}

// How many coordinates differ in any bit.
std::size_t BitDifferences(CPointView a, CPointView b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const point_t pa = a[i];
        const point_t pb = b[i];
        differ += std::memcmp(&pa, &pb, sizeof(point_t)) != 0 ? 1 : 0;
    }
    return differ;
}

}  // namespace

TEST_F(Affine, UndoAndRedoOfThreePairsGiveBackEveryCoordinateBitForBit) {
    RegisterAllFileFormats();
    CMap sample;
    bool native = false;
    ASSERT_TRUE(LoadFile(KARTEO_SOURCE_DIR "/data/sample.txt", sample, native));
    const std::vector<point_t> original = AllCoordinates(sample);
    ASSERT_GT(original.size(), 500u);

    // A small rotation and stretch, as a map fitted to a scan needs: no coordinate survives
    // a float inverse of it unchanged.
    const rect_t b = sample.bounds;
    SetPair(0, {b.x0, b.y0}, {b.x0 + 0.0021f, b.y0 - 0.0013f});
    SetPair(1, {b.x1, b.y0}, {b.x1 + 0.0007f, b.y0 + 0.0019f});
    SetPair(2, {b.x0, b.y1}, {b.x0 - 0.0017f, b.y1 + 0.0003f});
    ASSERT_TRUE(ApplyAffineTransform(affine, history, sample));
    const std::vector<point_t> transformed = AllCoordinates(sample);
    EXPECT_GT(BitDifferences(transformed, original), original.size() / 2);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        history.UndoLast();
        EXPECT_EQ(BitDifferences(AllCoordinates(sample), original), 0u);
        EXPECT_EQ(affine.net, CAffineTransform{});
        history.RedoLast();
        EXPECT_EQ(BitDifferences(AllCoordinates(sample), transformed), 0u);
    }
}

TEST_F(Affine, OnePairShiftsEveryRegionButNoImageNorTrack) {
    lake->Elements()[1].removed = true;
    road->flags |= RGN_DELETED;
    const SMapState before = Capture(map);
    SetPair(1, {20, 50}, {20.01f, 50});
    ASSERT_TRUE(Apply());

    const auto t = affine.net;
    EXPECT_EQ(t.a11, 1);
    EXPECT_EQ(t.a12, 0);
    EXPECT_EQ(t.a21, 0);
    EXPECT_EQ(t.a22, 1);
    EXPECT_NEAR(t.b1, 0.01f, 2e-6f);  // the float spacing at 20 degrees
    EXPECT_EQ(t.b2, 0);

    const SMapState after = Capture(map);
    const auto& lakeBefore = before.lists[3][0];
    const auto& lakeAfter = after.lists[3][0];
    for (size_t i = 0; i < lakeBefore.elements[0].points.size(); ++i)
        ExpectNear(lakeAfter.elements[0].points[i], {lakeBefore.elements[0].points[i].x + 0.01f,
                                                     lakeBefore.elements[0].points[i].y}, 1e-6f);
    ExpectNear(lakeAfter.anchor, {lakeBefore.anchor.x + 0.01f, lakeBefore.anchor.y}, 1e-6f);
    EXPECT_FLOAT_EQ(lakeAfter.bounds.x0, 20.01f);
    ExpectNear(petrol->Origins()[0].point, {20.26f, 50.25f}, 1e-6f);

    // Left alone: the removed hole, the deleted road, the track and the image.
    EXPECT_EQ(lakeAfter.elements[1], lakeBefore.elements[1]);
    EXPECT_EQ(after.lists[2][0], before.lists[2][0]);
    EXPECT_EQ(after.lists[2][1], before.lists[2][1]);
    EXPECT_EQ(after.images, before.images);
    // The map's bounds are rebuilt from the image and what is left of the map.
    EXPECT_EQ(map.bounds, (rect_t{19, 49, 22, 52}));

    // The marker now sits on the place it was moved to.
    EXPECT_EQ(affine.pairs[1].source, affine.pairs[1].target);
    EXPECT_EQ(UndoText(), "Undo affine transformation\tCtrl+Z");
}

TEST_F(Affine, NetParametersComposeAndUndoRestoresThem) {
    // Pairs near 0 degrees, where 0.01 and 0.02 are as exact as floats allow.
    SetPair(0, {0, 0}, {0.01f, 0});
    ASSERT_TRUE(Apply());
    SetPair(0, {0, 0}, {0.02f, 0});
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(InfoHas("B1=0.030000")) << affine.NetParametersText();
    history.UndoLast();
    EXPECT_TRUE(InfoHas("B1=0.010000")) << affine.NetParametersText();
    EXPECT_EQ(affine.pairs[0].target, (point_t{0.02f, 0}));
    EXPECT_TRUE(affine.NetParametersText().starts_with("Net parameters of all previous\n map transformations:\n\nA11=1.000000\n"));
}

TEST_F(Affine, IdentityPairsLeaveTheMapAndRecordOneStep) {
    const SMapState before = Capture(map);
    SetPair(0, {20, 50}, {20, 50});
    SetPair(1, {21, 50}, {21, 50});
    SetPair(2, {20, 51}, {20, 51});
    ASSERT_TRUE(Apply());
    EXPECT_EQ(affine.net, CAffineTransform{});
    EXPECT_EQ(FirstDifference(Capture(map), before), "");
    EXPECT_TRUE(history.HasUndo());
    history.UndoLast();
    EXPECT_FALSE(history.HasUndo());
}

TEST_F(Affine, ThreePairsFitExactlyAndUndoGivesBackPairsAndPoints) {
    // A rotation by a quarter turn about (20, 50) with a stretch of 2 in latitude.
    const CAffineTransform truth{0, -2, 1, 0, 120, 30};
    const point_t sources[] = {{20, 50}, {21, 50}, {20, 51}};
    for (int i = 0; i < 3; ++i) SetPair(i, sources[i], truth.Apply(sources[i]));
    const CAffinePairs pairs = affine.pairs;
    const auto road0 = road->Elements()[0].points;

    ASSERT_TRUE(Apply());
    for (int i = 0; i < 3; ++i) ExpectNear(affine.pairs[i].source, affine.pairs[i].target);
    for (size_t i = 0; i < road0.size(); ++i) ExpectNear(road->Elements()[0].points[i], truth.Apply(road0[i]));

    history.UndoLast();
    EXPECT_EQ(affine.pairs, pairs);
    EXPECT_EQ(affine.net, CAffineTransform{});
    for (size_t i = 0; i < road0.size(); ++i) ExpectNear(road->Elements()[0].points[i], road0[i]);
}

TEST_F(Affine, TransformationsThatCannotBeFittedOrUndoneAreRefused) {
    struct SCase {
        const char* what;
        point_t targets[3];
    };
    const point_t sources[] = {{20, 50}, {21, 50}, {22, 50}};  // on one line
    const point_t goodSources[] = {{20, 50}, {21, 50}, {20, 51}};
    const SMapState before = Capture(map);

    for (int i = 0; i < 3; ++i) SetPair(i, sources[i], goodSources[i]);
    EXPECT_FALSE(Apply());
    // Targets on one line would flatten the map beyond repair.
    for (int i = 0; i < 3; ++i) SetPair(i, goodSources[i], sources[i]);
    EXPECT_FALSE(Apply());

    const std::string message = "The transform is impossible:\ncontradictory input data.";
    EXPECT_EQ(prompts.errors, (std::vector<std::string>{message, message}));
    EXPECT_FALSE(history.HasUndo());
    EXPECT_EQ(FirstDifference(Capture(map), before), "");
    EXPECT_EQ(affine.net, CAffineTransform{});

    // Two pairs: Apply is not offered, and nothing happens.
    affine.pairs[2].set = false;
    EXPECT_FALSE(Apply());
    EXPECT_EQ(prompts.errors.size(), 2u);
    EXPECT_FALSE(history.HasUndo());
}

TEST(AffineTransform, InverseAndCompositionAgreeWithApplyingInTurn) {
    const CAffineTransform a{1.5f, 0.25f, -0.5f, 2, 3, -4};
    const CAffineTransform b{0.5f, -1, 0.75f, 1.25f, -2, 0.5f};
    const point_t p{20.5f, 50.25f};
    ExpectNear(a.Inverse().Apply(a.Apply(p)), p);
    ExpectNear(a.Then(b).Apply(p), b.Apply(a.Apply(p)));
    ExpectNear(b.Then(a).Apply(p), a.Apply(b.Apply(p)));
}

TEST(AffineState, TheMousePlacesTheCurrentPairAndResetClearsEverything) {
    CAffineState state;
    state.current = 2;
    state.Press({1, 2});
    EXPECT_TRUE(state.dragging);
    EXPECT_EQ(state.pairs[2], (CAffinePair{{1, 2}, {1, 2}, true}));
    state.Move({3, 4});
    state.Release({5, 6});
    EXPECT_FALSE(state.dragging);
    EXPECT_EQ(state.pairs[2], (CAffinePair{{1, 2}, {5, 6}, true}));
    EXPECT_EQ(state.SetCount(), 1);
    state.net.b1 = 3;
    state.Reset();
    EXPECT_EQ(state.SetCount(), 0);
    EXPECT_EQ(state.current, 0);
    EXPECT_EQ(state.net, CAffineTransform{});
}
