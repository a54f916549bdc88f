#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/view/CRecordingCanvas.h"
#include "view/CCanvasRecorder.h"
#include "view/RenderThreads.h"

namespace {

constexpr SPenStyle kThin{EPenStyle::Solid, 1, {0, 0, 0}};
constexpr SPenStyle kDashed{EPenStyle::Dash, 1, {0, 0, 0}};
constexpr SBrushStyle kFill{EBrushStyle::Solid, {0, 128, 0}};

class CanvasRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { recorder.Reset(picture); }

    // What a band of rows top to bottom gets of the recording.
    CRecordingCanvas Band(int top, int bottom) {
        CRecordingCanvas band(400, 300);
        EXPECT_TRUE(recorder.Replay(band, top, bottom, stop, scratch));
        return band;
    }

    CRecordingCanvas picture{400, 300};
    CCanvasRecorder recorder;
    std::atomic<bool> stop{false};
    std::vector<SScreenPoint> scratch;
};

TEST_F(CanvasRecorderTest, ABandGetsWhatCanReachItsRowsInOrder) {
    recorder.FillRect({0, 0, 400, 300}, kFill);
    recorder.DrawPolyline(std::vector<SScreenPoint>{{10, 10}, {50, 20}}, kThin);     // rows 10..20
    recorder.DrawPixel(5, 200, {255, 0, 0});
    recorder.DrawIcon(100, 140, 135);                                                // rows 124..155
    recorder.DrawText(30, 250, "Rynek", STextStyle{});                               // within a height
    const CRecordingCanvas top = Band(0, 100);
    ASSERT_EQ(top.ops.size(), 2u);
    EXPECT_EQ(top.ops[0].op, CRecordingCanvas::EOp::FillRect);
    EXPECT_EQ(top.ops[1].op, CRecordingCanvas::EOp::Polyline);
    const CRecordingCanvas middle = Band(150, 210);
    ASSERT_EQ(middle.ops.size(), 3u);
    EXPECT_EQ(middle.ops[1].op, CRecordingCanvas::EOp::Pixel);
    EXPECT_EQ(middle.ops[2].op, CRecordingCanvas::EOp::Icon);
    EXPECT_EQ(Band(240, 300).Texts(), std::vector<std::string>{"Rynek"});
    // A pen reaches beyond its points: a line two rows above a band still gets there.
    EXPECT_EQ(Band(22, 40).Of(CRecordingCanvas::EOp::Polyline).size(), 1u);
}

// Runs of points wholly beyond a band (or beside the picture) are joined by a straight line on
// the same side; points that can reach the band, and the ends, stay.
TEST_F(CanvasRecorderTest, PointsFarFromTheBandAreJoined) {
    struct SCase {
        const char* what;
        std::vector<SScreenPoint> points;
        SPenStyle pen;
        std::vector<SScreenPoint> kept;
    };
    const std::vector<SCase> cases = {
        {"a run above the band", {{0, 150}, {10, 20}, {20, 10}, {30, 30}, {40, 150}}, kThin, {{0, 150}, {10, 20}, {30, 30}, {40, 150}}},
        {"a run below the band", {{0, 150}, {10, 280}, {20, 290}, {30, 270}, {40, 260}, {50, 150}}, kThin, {{0, 150}, {10, 280}, {40, 260}, {50, 150}}},
        {"a run left of the picture", {{10, 150}, {-50, 140}, {-60, 160}, {-70, 150}, {10, 160}}, kThin, {{10, 150}, {-50, 140}, {-70, 150}, {10, 160}}},
        {"close enough for the pen", {{0, 150}, {10, 95}, {20, 96}, {30, 95}, {40, 150}}, kThin, {{0, 150}, {10, 95}, {20, 96}, {30, 95}, {40, 150}}},
        {"a wide pen reaches farther", {{0, 150}, {10, 85}, {20, 86}, {30, 85}, {40, 150}}, {EPenStyle::Solid, 4, {}}, {{0, 150}, {10, 85}, {20, 86}, {30, 85}, {40, 150}}},
        {"a dashed pen keeps its length", {{0, 150}, {10, 20}, {20, 10}, {30, 30}, {40, 150}}, kDashed, {{0, 150}, {10, 20}, {20, 10}, {30, 30}, {40, 150}}},
        {"the first point stays", {{10, 20}, {20, 10}, {30, 30}, {40, 20}, {50, 150}}, kThin, {{10, 20}, {40, 20}, {50, 150}}},
    };
    for (const SCase& c : cases) {
        recorder.Reset(picture);
        recorder.DrawPolygon(c.points, c.pen, kFill);
        const CRecordingCanvas band = Band(100, 200);
        // The fill first; a one-pixel outline may follow in pieces.
        ASSERT_GE(band.ops.size(), 1u) << c.what;
        EXPECT_EQ(band.ops[0].op, CRecordingCanvas::EOp::Polygon) << c.what;
        EXPECT_EQ(band.ops[0].points, c.kept) << c.what;
    }
}

// Solid lines and one-pixel outlines lose the segments that lie wholly beyond one side of
// the band or the picture (with the pen's reach): the rest is drawn in pieces, a ring's
// from just after a segment left out.
TEST_F(CanvasRecorderTest, SolidLinesAreCutToThePiecesThatReachTheBand) {
    using Pieces = std::vector<std::vector<SScreenPoint>>;
    struct SCase {
        const char* what;
        bool ring;
        std::vector<SScreenPoint> points;
        SPenStyle pen;
        Pieces pieces;  // with the fill's joined points first for a ring
    };
    const SPenStyle wide{EPenStyle::Solid, 3, {}};
    const std::vector<SCase> cases = {
        {"a run above the band", false, {{0, 150}, {10, 20}, {20, 10}, {30, 30}, {35, 25}, {40, 150}}, kThin,
         {{{0, 150}, {10, 20}, {20, 10}}, {{30, 30}, {35, 25}, {40, 150}}}},
        {"a run beside the picture: a piece would start with a segment Qt does not draw", false,
         {{10, 150}, {-50, 140}, {-60, 160}, {-70, 150}, {-60, 150}, {10, 160}}, wide,
         {{{10, 150}, {-50, 140}, {-60, 160}, {-70, 150}, {-60, 150}, {10, 160}}}},
        {"a run below the band, inside the picture", false, {{10, 150}, {20, 230}, {30, 240}, {40, 250}, {50, 240}, {60, 150}}, wide,
         {{{10, 150}, {20, 230}, {30, 240}}, {{40, 250}, {50, 240}, {60, 150}}}},
        {"one segment beyond adjoins two drawn", false, {{0, 150}, {10, 20}, {20, 10}, {40, 150}}, kThin,
         {{{0, 150}, {10, 20}, {20, 10}, {40, 150}}}},
        {"within the pen's reach", false, {{0, 150}, {10, 95}, {20, 96}, {30, 95}, {40, 150}}, kThin, {{{0, 150}, {10, 95}, {20, 96}, {30, 95}, {40, 150}}}},
        {"a segment across the band stays", false, {{0, 10}, {5, 20}, {6, 30}, {0, 290}}, kThin, {{{5, 20}, {6, 30}, {0, 290}}}},
        {"a ring", true, {{0, 150}, {10, 20}, {20, 10}, {30, 30}, {35, 25}, {40, 150}}, kThin,
         {{{0, 150}, {10, 20}, {35, 25}, {40, 150}}, {{30, 30}, {35, 25}, {40, 150}, {0, 150}, {10, 20}, {20, 10}}}},
        {"a ring with a wide outline keeps its joins", true, {{0, 150}, {10, 20}, {20, 10}, {30, 30}, {35, 25}, {40, 150}}, wide,
         {{{0, 150}, {10, 20}, {35, 25}, {40, 150}}}},
    };
    for (const SCase& c : cases) {
        recorder.Reset(picture);
        if (c.ring)
            recorder.DrawPolygon(c.points, c.pen, kFill);
        else
            recorder.DrawPolyline(c.points, c.pen);
        const CRecordingCanvas band = Band(100, 200);
        Pieces drawn;
        for (const auto& op : band.ops) drawn.push_back(op.points);
        EXPECT_EQ(drawn, c.pieces) << c.what;
        if (c.ring) {
            ASSERT_FALSE(band.ops.empty());
            // The fill keeps its pen only when the outline is drawn with it.
            EXPECT_EQ(band.ops[0].pen.IsNull(), c.pieces.size() > 1) << c.what;
        }
    }
}

// Where the canvas steps a dash pattern only along what lies in the picture, a dashed
// line's runs beyond the picture are joined, but not those beyond the band's rows: the
// pattern there still counts.
TEST_F(CanvasRecorderTest, DashedRunsAreJoinedOnlyBeyondThePicture) {
    picture.dashesSkipOutside = true;
    struct SCase {
        const char* what;
        std::vector<SScreenPoint> points;
        std::vector<SScreenPoint> kept;
    };
    const std::vector<SCase> cases = {
        {"a run above the band, in the picture", {{0, 150}, {10, 20}, {20, 10}, {30, 30}, {40, 150}}, {{0, 150}, {10, 20}, {20, 10}, {30, 30}, {40, 150}}},
        {"a run above the picture", {{0, 150}, {10, -20}, {20, -10}, {30, -30}, {40, 150}}, {{0, 150}, {10, -20}, {30, -30}, {40, 150}}},
        {"a run below the picture", {{0, 150}, {10, 320}, {20, 330}, {30, 310}, {40, 150}}, {{0, 150}, {10, 320}, {30, 310}, {40, 150}}},
        {"a run right of the picture", {{390, 150}, {420, 140}, {430, 160}, {440, 150}, {390, 160}}, {{390, 150}, {420, 140}, {440, 150}, {390, 160}}},
        {"within the pattern's margin", {{0, 150}, {10, -3}, {20, -2}, {30, -4}, {40, 150}}, {{0, 150}, {10, -3}, {20, -2}, {30, -4}, {40, 150}}},
    };
    for (const SCase& c : cases) {
        recorder.Reset(picture);
        recorder.DrawPolyline(c.points, kDashed);
        const CRecordingCanvas band = Band(100, 200);
        ASSERT_EQ(band.ops.size(), 1u) << c.what;
        EXPECT_EQ(band.ops[0].points, c.kept) << c.what;
    }
}

TEST_F(CanvasRecorderTest, StopFlagEndsAReplay) {
    for (int i = 0; i < 1000; ++i) recorder.DrawPixel(i % 400, 10, {});
    stop = true;
    CRecordingCanvas band(400, 300);
    EXPECT_FALSE(recorder.Replay(band, 0, 300, stop, scratch));
    EXPECT_LT(band.ops.size(), 1000u);
}

TEST(RenderThreads, EveryIndexRunsOnceAlongsideTheCallerAndFailuresComeBack) {
    CRenderThreads threads;
    const unsigned count = threads.Reserve(4);
    ASSERT_GE(count, 1u);
    for (int run = 0; run < 3; ++run) {
        std::vector<std::atomic<int>> calls(count);
        bool alongside = false;
        threads.Run(count, [&](unsigned i) { ++calls[i]; }, [&] { alongside = true; });
        EXPECT_TRUE(alongside);
        for (const auto& c : calls) EXPECT_EQ(c.load(), 1);
    }
    EXPECT_THROW(threads.Run(count, [](unsigned i) { if (i == 0) throw std::runtime_error("band"); }, {}),
                 std::runtime_error);
    // The threads stay usable after a failure.
    std::atomic<int> total{0};
    threads.Run(count, [&](unsigned) { ++total; }, {});
    EXPECT_EQ(total.load(), static_cast<int>(count));
    EXPECT_LE(RenderThreadCount(), kMaxRenderThreads);
    EXPECT_GE(RenderThreadCount(), 1u);
}

}  // namespace
