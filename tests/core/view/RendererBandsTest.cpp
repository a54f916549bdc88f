#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/view/CRecordingCanvas.h"
#include "core/view/MapBuilder.h"
#include "platform/ICanvasBands.h"
#include "platform/IStatusSink.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"

namespace {

// Bands that record what each is given, for the logic of the banded pass (and for the
// thread sanitizer: the bands share nothing, so anything it finds is the renderer's).
class CRecordingBands final : public ICanvasBands {
public:
    CRecordingBands(int width, int height, int count) {
        for (int i = 0; i < count; ++i) {
            m_rects.push_back({0, height * i / count, width, height * (i + 1) / count});
            m_bands.push_back(std::make_unique<CRecordingCanvas>(width, height));
        }
    }
    int Count() const override { return static_cast<int>(m_bands.size()); }
    SScreenRect Rect(int band) const override { return m_rects[static_cast<std::size_t>(band)]; }
    ICanvas& Band(int band) override { return *m_bands[static_cast<std::size_t>(band)]; }
    const CRecordingCanvas& Recorded(int band) const { return *m_bands[static_cast<std::size_t>(band)]; }

private:
    std::vector<SScreenRect> m_rects;
    std::vector<std::unique_ptr<CRecordingCanvas>> m_bands;
};

class CTexts : public IStatusSink {
public:
    void SetStatusText(std::string_view t) override { texts.emplace_back(t); }
    void SetProgress(int p) override { progress.push_back(p); }
    std::vector<std::string> texts;
    std::vector<int> progress;
};

class RendererBandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = InstallStatusSink(&status);
        std::mt19937 random(5);
        std::uniform_real_distribution<double> unit(0, 1);
        for (int i = 0; i < 300; ++i) {
            std::vector<point_t> line;
            double x = 19 + unit(random), y = 50 + unit(random);
            for (int k = 0; k < 40; ++k) line.push_back({x += 0.01 * (unit(random) - 0.5), y += 0.01 * (unit(random) - 0.5)});
            build.Region(KIND_POLYLINE, 0x06, {line}, 0, i % 3 == 0 ? "Droga" : "");
        }
        for (int i = 0; i < 200; ++i)
            build.Region(KIND_POLYGON, 0x50, {CMapBuilder::Square(static_cast<float>(19 + unit(random)), static_cast<float>(50 + unit(random)), 0.02f)});
        for (int i = 0; i < 200; ++i) build.Poi(0x2a01, {19 + unit(random), 50 + unit(random)}, "Bar");
        ASSERT_TRUE(build.Finish());
        view.SetClientSize(800, 600);
        view.ZoomToFullMap();
    }
    void TearDown() override { InstallStatusSink(m_previous); }

    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
    std::atomic<bool> stop{false};
    CMapRenderer renderer{map, view, stop};
    CTexts status;

private:
    IStatusSink* m_previous = nullptr;
};

std::size_t CountOf(const CRecordingCanvas& c, CRecordingCanvas::EOp op) { return c.Of(op).size(); }

TEST_F(RendererBandsTest, BandsGetTheRegionsAndLabelsOfTheOneThreadPass) {
    CRecordingCanvas one(800, 600);
    ASSERT_TRUE(renderer.Render(one, {true, true}));
    const std::vector<SScreenRect> labels = renderer.DrawnLabels();
    ASSERT_GT(labels.size(), 20u);

    for (const int count : {2, 5}) {
        CRecordingCanvas picture(800, 600);
        CRecordingBands bands(800, 600, count);
        ASSERT_TRUE(renderer.Render(picture, {true, true}, &bands));
        EXPECT_EQ(status.texts.back(), "Ready");
        EXPECT_EQ(status.progress.back(), 100);
        // The labels and their places are those of one thread, laid out once.
        ASSERT_EQ(renderer.DrawnLabels().size(), labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(renderer.DrawnLabels()[i].left, labels[i].left);
            EXPECT_EQ(renderer.DrawnLabels()[i].top, labels[i].top);
        }
        // Every polygon, line, icon and text reaches at least one band, none is drawn on the
        // picture itself, and what crosses a seam goes to both sides.
        for (const auto op : {CRecordingCanvas::EOp::Polygon, CRecordingCanvas::EOp::Polyline, CRecordingCanvas::EOp::Icon,
                              CRecordingCanvas::EOp::Text}) {
            std::size_t inBands = 0;
            for (int b = 0; b < count; ++b) inBands += CountOf(bands.Recorded(b), op);
            EXPECT_GE(inBands, CountOf(one, op)) << count << " bands";
            EXPECT_EQ(CountOf(picture, op), 0u);
        }
        // Each band draws in the map's order: its icons after its lines.
        for (int b = 0; b < count; ++b) {
            const auto& ops = bands.Recorded(b).ops;
            bool iconSeen = false;
            for (const auto& o : ops) {
                if (o.op == CRecordingCanvas::EOp::Icon) iconSeen = true;
                if (o.op == CRecordingCanvas::EOp::Polyline) {
                    EXPECT_FALSE(iconSeen) << "band " << b;
                }
            }
        }
    }
}

TEST_F(RendererBandsTest, AStopBeforeTheBandsEndsThePassWithoutLabels) {
    stop = true;
    CRecordingCanvas picture(800, 600);
    CRecordingBands bands(800, 600, 4);
    EXPECT_FALSE(renderer.Render(picture, {true, true}, &bands));
    EXPECT_TRUE(renderer.DrawnLabels().empty());
    EXPECT_NE(status.texts.back(), "Ready");
}

}  // namespace
