// The render pass must not allocate per element: a dense map at full extent has a
// million points, and the pass runs on every scroll. This file replaces the global
// operator new of the test program to count allocations while a flag is set.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <span>
#include <string>

#include "core/view/MapBuilder.h"
#include "platform/ICanvas.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    for (;;) {
        if (void* p = std::malloc(size != 0 ? size : 1)) return p;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}
// GCC takes the free in a replaced operator delete for a mismatch with new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// Every other plain form goes the same way, so that no block is freed by another
// allocator's delete (a sanitizer's runtime brings its own set).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

// Counts what is drawn and keeps nothing.
class CCountingCanvas final : public ICanvas {
public:
    int Width() const override { return 800; }
    int Height() const override { return 600; }
    void SetBrushOrigin(int, int) override {}
    void SetOpaqueBackground(bool, rgb_t) override {}
    void FillRect(const SScreenRect&, const SBrushStyle&) override {}
    void FrameRect(const SScreenRect&, rgb_t) override {}
    void DrawPolygon(std::span<const SScreenPoint>, const SPenStyle&, const SBrushStyle&) override { ++drawn; }
    void DrawPolyline(std::span<const SScreenPoint>, const SPenStyle&) override { ++drawn; }
    void DrawEllipse(const SScreenRect&, const SPenStyle&) override {}
    void DrawText(int, int, std::string_view, const STextStyle&) override { ++texts; }
    STextExtent MeasureText(std::string_view text, ELabelFont) override {
        return {static_cast<int>(6 * text.size()), 12};
    }
    void DrawIcon(int, int, uint16_t) override { ++drawn; }
    bool DrawImage(const CImageBuffer&, const SScreenRect&, EStretchMode) override { return true; }
    void XorPatternRect(const SScreenRect&) override {}
    void XorPatternPolygon(std::span<const SScreenPoint>) override {}
    void DrawTranslucentLine(std::span<const SScreenPoint>, bool, int, rgb_t, uint8_t) override {}
    void DrawPixel(int, int, rgb_t) override { ++drawn; }
    SScreenRect IconBox(int x, int y, uint16_t) override { return {x - 16, y - 16, x + 16, y + 16}; }

    long drawn = 0;
    long texts = 0;
};

// A town of n blocks, each a park with a pond in it, a wide road with its centre
// line, a railway, a trail, a stream of many points and a labelled place.
void BuildTown(CMap& map, int n) {
    CMapBuilder build(map);
    for (int i = 0; i < n; ++i) {
        const float x = 0.01f * static_cast<float>(i % 50), y = 0.01f * static_cast<float>(i / 50);
        build.Region(KIND_POLYGON, 0x0017, {CMapBuilder::Square(x, y, 0.008f), CMapBuilder::Square(x + 0.002f, y + 0.002f, 0.003f)});
        build.Region(KIND_POLYLINE, 0x0001, {{{x, y}, {x + 0.004f, y + 0.003f}, {x + 0.009f, y + 0.001f}}}, 0, "~[0x2a]7");
        build.Region(KIND_POLYLINE, 0x0014, {{{x, y + 0.005f}, {x + 0.009f, y + 0.006f}}});
        build.Region(KIND_POLYLINE, 0x0016, {{{x, y + 0.007f}, {x + 0.005f, y + 0.002f}}}, 0, "Trail");
        std::vector<point_t> stream;
        for (int k = 0; k < 300; ++k)
            stream.push_back({x + 0.00003f * static_cast<float>(k), y + 0.001f * static_cast<float>(k % 7)});
        build.Region(KIND_POLYLINE, 0x0018, {stream}, 0, "Brook");
        build.Poi(0x2f01, {x + 0.004f, y + 0.004f}, "Inn");
    }
    build.Finish();
}

TEST(RendererAllocationTest, ASecondPassAllocatesNothingHoweverManyElements) {
    for (const int blocks : {4, 400}) {
        for (const bool labels : {false, true}) {
            CMap map;
            BuildTown(map, blocks);
            CMapView view(map);
            view.SetClientSize(800, 600);
            view.ZoomToFullMap();
            const std::atomic<bool> stop{false};
            CMapRenderer renderer(map, view, stop);
            CCountingCanvas warmUp;
            ASSERT_TRUE(renderer.Render(warmUp, {labels, true}));  // sizes the buffers once

            CCountingCanvas canvas;
            g_allocations = 0;
            g_counting = true;
            const bool done = renderer.Render(canvas, {labels, true});
            g_counting = false;
            ASSERT_TRUE(done);
            EXPECT_GE(canvas.drawn, 6L * blocks) << blocks << " blocks";
            if (labels) {
                EXPECT_GT(canvas.texts, 0) << blocks << " blocks";
            }
            EXPECT_EQ(g_allocations.load(), 0) << blocks << " blocks, labels " << labels;
        }
    }
}

}  // namespace
