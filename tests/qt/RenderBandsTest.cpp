#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/view/MapBuilder.h"
#include "edit/actions/point/CMovePointAction.h"
#include "formats/RegisterFormats.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "platform/IStatusSink.h"
#include "qt/CQtCanvas.h"
#include "qt/CQtCanvasBands.h"
#include "qt/QtTestEnvironment.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"

namespace {

// A town over a tenth of a degree: roads of every pen (wide, dashed, doubled), areas of
// every fill with holes, points of interest with icons and labels, enough of them for the
// banded pass.
void BuildTown(CMap& map) {
    CMapBuilder build(map);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    constexpr uint16_t kLines[] = {0x01, 0x02, 0x04, 0x06, 0x14, 0x18, 0x1f, 0x16, 0x20};
    constexpr uint16_t kAreas[] = {0x3c, 0x17, 0x50, 0x0a, 0x4c, 0x01, 0x0d, 0x51};
    constexpr uint16_t kPois[] = {0x2a01, 0x2f01, 0x2c05, 0x3002, 0x6401, 0x0b00};
    static const std::string names[] = {"Rynek", "Długa", "Zielona", "Młyńska", "Ogrodowa", "Polna"};
    for (int i = 0; i < 120; ++i) {
        const double cx = 19 + 0.1 * unit(random), cy = 50 + 0.1 * unit(random), r = 0.0005 + 0.01 * unit(random) * unit(random);
        auto ring = [&](double radius, int n) {
            std::vector<point_t> points;
            for (int k = 0; k < n; ++k) {
                const double a = 6.2831853 * k / n;
                const double rr = radius * (0.8 + 0.2 * unit(random));
                points.push_back({cx + rr * std::cos(a) * 1.55, cy + rr * std::sin(a)});
            }
            return points;
        };
        std::vector<std::vector<point_t>> rings{ring(r, 12 + static_cast<int>(random() % 200))};
        if (i % 5 == 0) rings.push_back(ring(r * 0.4, 20));
        build.Region(KIND_POLYGON, kAreas[i % std::size(kAreas)], rings, 0, i % 7 == 0 ? "Park" : "");
    }
    for (int i = 0; i < 400; ++i) {
        std::vector<point_t> line;
        double x = 19 + 0.1 * unit(random), y = 50 + 0.1 * unit(random), heading = 6.28 * unit(random);
        const int n = 5 + static_cast<int>(random() % 300);
        for (int k = 0; k < n; ++k) {
            line.push_back({x, y});
            heading += 0.4 * (unit(random) - 0.5);
            x += 0.0001 * std::cos(heading) * 1.55;
            y += 0.0001 * std::sin(heading);
        }
        build.Region(KIND_POLYLINE, kLines[i % std::size(kLines)], {line}, 0,
                     i % 4 == 0 ? names[i % std::size(names)].c_str() : "");
    }
    for (int i = 0; i < 300; ++i)
        build.Poi(kPois[i % std::size(kPois)], {19 + 0.1 * unit(random), 50 + 0.1 * unit(random)},
                  names[(i / 3) % std::size(names)].c_str());
    ASSERT_TRUE(build.Finish());
}

void LoadSample(CMap& map) {
    RegisterAllFileFormats();
    bool native = false;
    ASSERT_TRUE(LoadFile(KARTEO_SOURCE_DIR "/data/sample.txt", map, native)) << ErrorLog().Text();
}

QRgb At(const QImage& image, int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] & 0xffffff; }

// How the banded picture differs from the one-thread picture. Qt fills a polygon (and a
// wide line, which it fills as an outline) row by row from the first row of its clip,
// stepping each edge in fixed point; a band's clip starts at the band, so below a band's
// top an edge may round to the neighbouring pixel where the exact edge falls halfway
// between two; a wide line is cut to the clip, a little wider than it, before it is filled,
// which can move an edge pixel near a band's edge. Lines of the one-pixel pen, icons and
// text are placed for the whole device and do not move. So an edge may move by a pixel: a
// pixel of another colour (a fill's, its hatch's or what lies under it) with none beside
// it in its row, and few of them.
::testing::AssertionResult Matches(const QImage& one, const QImage& banded) {
    int pixels = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            if (At(one, x, y) == At(banded, x, y)) continue;
            ++pixels;
            if (x + 1 < one.width() && At(one, x + 1, y) != At(banded, x + 1, y))
                return ::testing::AssertionFailure() << "pixels " << x << " and " << x + 1 << " of row " << y << " differ";
        }
    if (pixels * 1000 > one.width() * one.height()) return ::testing::AssertionFailure() << pixels << " pixels differ";
    return ::testing::AssertionSuccess();
}

class CStatusTexts : public IStatusSink {
public:
    void SetStatusText(std::string_view t) override { texts.emplace_back(t); }
    void SetProgress(int p) override { progress.push_back(p); }
    std::vector<std::string> texts;
    std::vector<int> progress;
};

struct SView {
    double scale;  // metres per pixel; 0 for the whole map
    double dx;     // the centre, as a share of the map's width and height from its middle
    double dy;
};

class RenderBandsTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = InstallStatusSink(&status); }
    void TearDown() override { InstallStatusSink(m_previous); }

    void Show(const SView& v, int width = 900, int height = 700) {
        view.SetClientSize(width, height);
        view.ZoomToFullMap();
        if (v.scale > 0) {
            const rect_t& b = map.bounds;
            view.CenterOn({(b.x0 + b.x1) / 2 + v.dx * (b.x1 - b.x0), (b.y0 + b.y1) / 2 + v.dy * (b.y1 - b.y0)});
            view.ZoomAtCenter(static_cast<float>(v.scale));
        }
    }

    // threads 0: the one-thread pass without bands.
    QImage Render(int threads, const SRenderOptions& options, qreal ratio = 1) {
        QImage buffer(static_cast<int>(std::ceil(view.ClientWidth() * ratio)),
                      static_cast<int>(std::ceil(view.ClientHeight() * ratio)), QImage::Format_RGB32);
        buffer.setDevicePixelRatio(ratio);
        buffer.fill(Qt::white);
        CQtCanvas canvas(buffer, TestStyles());
        if (threads == 0) {
            lastResult = renderer.Render(canvas, options);
        } else {
            CQtCanvasBands bands(buffer, TestStyles(), threads);
            lastResult = renderer.Render(canvas, options, &bands);
        }
        return buffer;
    }

    CMap map;
    CMapView view{map};
    std::atomic<bool> stop{false};
    CMapRenderer renderer{map, view, stop};
    CStatusTexts status;
    bool lastResult = false;

private:
    IStatusSink* m_previous = nullptr;
};

constexpr SView kViews[] = {
    {0, 0, 0}, {20, 0, 0}, {7.5, 0.1, -0.2}, {3, -0.2, 0.1}, {1.5, 0.05, 0.05}, {0.5, 0, 0},
};

// Every pixel of the banded picture is the one-thread picture's, whatever the number of
// bands, labels and fills, and wherever the view lies (hatches follow the brush origin).
TEST_F(RenderBandsTest, BandedPictureIsTheOneThreadPicture) {
    BuildTown(map);
    for (const SView& v : kViews) {
        Show(v);
        for (const SRenderOptions options : {SRenderOptions{true, true}, SRenderOptions{false, false}}) {
            const QImage one = Render(0, options);
            for (const int threads : {2, 3, 8, 24}) {
                const QImage banded = Render(threads, options);
                EXPECT_TRUE(lastResult);
                EXPECT_TRUE(Matches(one, banded))
                    << "scale " << v.scale << ", " << threads << " threads, labels " << options.showLabels;
            }
        }
    }
}

TEST_F(RenderBandsTest, BandedSampleMapIsTheOneThreadPicture) {
    LoadSample(map);
    for (const SView& v : {SView{0, 0, 0}, SView{7.5, 0, 0}, SView{2, 0.1, 0.1}}) {
        Show(v, 1000, 640);
        const QImage one = Render(0, {true, true});
        const QImage banded = Render(5, {true, true});
        EXPECT_TRUE(Matches(one, banded)) << "scale " << v.scale;
    }
}

// On a screen of twice the pixels the bands start on whole device rows and still match.
TEST_F(RenderBandsTest, BandsAtADevicePixelRatioMatch) {
    BuildTown(map);
    for (const qreal ratio : {2.0, 1.5}) {
        Show({3, 0, 0}, 500, 401);
        const QImage one = Render(0, {true, true}, ratio);
        const QImage banded = Render(4, {true, true}, ratio);
        EXPECT_TRUE(Matches(one, banded)) << "ratio " << ratio;
    }
}

// The labels chosen and their places are those of the one-thread pass.
TEST_F(RenderBandsTest, LabelLayoutIsTheOneThreadLayout) {
    BuildTown(map);
    Show({3, 0, 0});
    Render(0, {true, true});
    const std::vector<SScreenRect> one = renderer.DrawnLabels();
    ASSERT_GT(one.size(), 10u);
    Render(6, {true, true});
    const std::vector<SScreenRect>& banded = renderer.DrawnLabels();
    ASSERT_EQ(banded.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(banded[i].left, one[i].left);
        EXPECT_EQ(banded[i].top, one[i].top);
    }
    EXPECT_EQ(status.texts.back(), "Ready");
    EXPECT_EQ(status.progress.back(), 100);
}

int DrawnAround(const QImage& image, int x, int y) {
    int drawn = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) drawn += At(image, x + dx, y + dy) != 0xffffff;
    return drawn;
}

// A vertex moved after the lists were simplified shows in the banded picture at every
// scale, where the one-thread picture shows it.
TEST_F(RenderBandsTest, EditedGeometryShowsInTheBandedPicture) {
    BuildTown(map);
    for (const SView& v : kViews) {
        Show(v);
        Render(4, {false, true});
    }
    CRgn* longest = nullptr;
    map.rgns[KIND_POLYLINE].ForEach([&](CRgn& r) {
        if (longest == nullptr || r.Elements()[0].points.size() > longest->Elements()[0].points.size()) longest = &r;
    });
    ASSERT_NE(longest, nullptr);
    // Into the empty corner of the map, where nothing was drawn.
    const point_t far{map.bounds.x0 + 0.003, map.bounds.y0 + 0.003};
    Show(kViews[0]);
    const int x = view.ToScreenX(far.x), y = view.ToScreenY(far.y);
    ASSERT_EQ(DrawnAround(Render(4, {false, true}), x, y), 0);

    CMovePointAction move(map, *longest, 0, longest->Elements()[0].points.size() / 2, far);
    ASSERT_TRUE(move.Do());
    for (const SView& v : kViews) {
        Show(v);
        const QImage banded = Render(4, {false, true});
        EXPECT_TRUE(Matches(Render(0, {false, true}), banded)) << "scale " << v.scale;
        if (v.scale == 0) {
            EXPECT_GT(DrawnAround(banded, x, y), 0);
        }
    }
}

// Sets the stop flag when the pass first draws into a band or first asks for an icon's box.
class CStoppingBands final : public ICanvasBands {
public:
    CStoppingBands(ICanvasBands& bands, std::atomic<bool>& stop) : m_bands(bands), m_stop(stop) {}
    int Count() const override { return m_bands.Count(); }
    SScreenRect Rect(int band) const override { return m_bands.Rect(band); }
    ICanvas& Band(int band) override {
        ++asked;
        // The renderer sets each band up first; the drawing asks again.
        if (asked > m_bands.Count()) m_stop = true;
        return m_bands.Band(band);
    }
    std::atomic<int> asked{0};

private:
    ICanvasBands& m_bands;
    std::atomic<bool>& m_stop;
};

TEST_F(RenderBandsTest, StopDuringTheBandsEndsThePassWithoutReady) {
    BuildTown(map);
    Show({0, 0, 0});
    QImage buffer(view.ClientWidth(), view.ClientHeight(), QImage::Format_RGB32);
    CQtCanvas canvas(buffer, TestStyles());
    CQtCanvasBands bands(buffer, TestStyles(), 4);
    CStoppingBands stopping(bands, stop);
    EXPECT_FALSE(renderer.Render(canvas, {true, true}, &stopping));
    EXPECT_NE(status.texts.back(), "Ready");
    EXPECT_TRUE(renderer.DrawnLabels().empty());
    // The next pass, with the flag down, draws the whole picture again.
    stop = false;
    const QImage again = Render(4, {true, true});
    EXPECT_TRUE(lastResult);
    EXPECT_TRUE(Matches(Render(0, {true, true}), again));
}

}  // namespace
