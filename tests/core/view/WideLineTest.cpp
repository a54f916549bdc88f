#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "view/raster/WideLine.h"

// A wide segment takes shortcuts where most of a map's segments lie (short steps inside the
// picture, along an axis or turned, their pixel rows kept for every step and width); each
// must give the pixels of the general quad fill, which follows the platform's painter (its
// own oracle test). The general fill is given the segment as the painter measures it.
namespace {

constexpr uint32_t kBlank = 0xffffffffu;
constexpr uint32_t kInk = 0xff203040u;

class CPicture {
public:
    CPicture(int width, int height) : m_width(width), m_height(height), m_pixels(std::size_t(width) * height, kBlank) {}

    SPixelTarget Target(const SScreenRect& clip) {
        return {m_pixels.data(), m_width, m_width, m_height, clip};
    }
    SScreenRect Whole() const { return {0, 0, m_width, m_height}; }
    uint32_t At(int x, int y) const { return m_pixels[std::size_t(y) * m_width + x]; }

    // The pixels around a segment that differ from the other picture's, as text; both are
    // blanked there for the next segment.
    std::string DifferencesAround(CPicture& other, SScreenPoint a, SScreenPoint b, int reach) {
        std::ostringstream out;
        int shown = 0;
        for (int y = std::max(0, std::min(a.y, b.y) - reach); y <= std::min(m_height - 1, std::max(a.y, b.y) + reach); ++y)
            for (int x = std::max(0, std::min(a.x, b.x) - reach); x <= std::min(m_width - 1, std::max(a.x, b.x) + reach);
                 ++x) {
                uint32_t& mine = m_pixels[std::size_t(y) * m_width + x];
                uint32_t& theirs = other.m_pixels[std::size_t(y) * m_width + x];
                if (mine != theirs && shown++ < 6) out << " (" << x << "," << y << ")" << (mine == kBlank ? " missing" : " extra");
                mine = theirs = kBlank;
            }
        return out.str();
    }

private:
    int m_width, m_height;
    std::vector<uint32_t> m_pixels;
};

// Draws the segment both ways into two pictures alike and returns where they differ.
std::string Compare(CPicture& fast, CPicture& general, SScreenPoint a, SScreenPoint b, int width,
                    const SScreenRect& clip) {
    DrawWideSegment(fast.Target(clip), a, b, width, kInk);
    const double length = std::hypot(double(b.x - a.x), double(b.y - a.y));
    FillWideQuad(general.Target(clip), a.x, a.y, b.x, b.y, width / length, true, kInk);
    return fast.DifferencesAround(general, a, b, width + 2);
}

struct SStepCase {
    const char* what;
    int longest;  // across either axis
    int axis;     // 0 any, 1 horizontal, 2 vertical, 3 diagonal, 4 turned (neither axis nor diagonal)
};

SScreenPoint StepOf(const SStepCase& c, std::mt19937& random) {
    std::uniform_int_distribution<int> step(-c.longest, c.longest);
    for (;;) {
        SScreenPoint d{step(random), step(random)};
        switch (c.axis) {
            case 1: d.y = 0; break;
            case 2: d.x = 0; break;
            case 3: d.y = (random() % 2 == 0 ? d.x : -d.x); break;
            case 4:
                if (d.x == 0 || d.y == 0 || std::abs(d.x) == std::abs(d.y)) continue;
                break;
            default: break;
        }
        if (d.x != 0 || d.y != 0) return d;
    }
}

constexpr SStepCase kSteps[] = {
    {"one pixel", 1, 0},       {"short, turned", 7, 4}, {"short, any", 3, 0},  {"horizontal", 12, 1},
    {"vertical", 12, 2},       {"diagonal", 7, 3},      {"beyond the table", 40, 4},
};

// Positions across pictures as wide and as tall as the shortcuts take (16384 pixels), and
// at the edges of the binary orders of magnitude, where the arithmetic's last bit moves.
TEST(WideLineTest, ShortcutsInsideThePictureGiveTheGeneralFillsPixels) {
    struct SPictureCase {
        int width, height;
    };
    const SPictureCase kPictures[] = {{1920, 1080}, {16384, 48}, {48, 16384}};
    std::mt19937 random(29);
    for (const SPictureCase& p : kPictures) {
        CPicture fast(p.width, p.height), general(p.width, p.height);
        std::vector<int> xs, ys;
        for (int edge = 16; edge < 16384; edge *= 2)
            for (int v = edge - 2; v <= edge + 1; ++v) {
                if (v < p.width) xs.push_back(v);
                if (v < p.height) ys.push_back(v);
            }
        std::uniform_int_distribution<int> anyX(0, p.width - 1), anyY(0, p.height - 1);
        for (int i = 0; i < 40; ++i) xs.push_back(anyX(random)), ys.push_back(anyY(random));
        for (const SStepCase& c : kSteps)
            for (int width = 2; width <= 10; ++width)
                for (int round = 0; round < 60; ++round) {
                    const SScreenPoint a{xs[random() % xs.size()], ys[random() % ys.size()]};
                    const SScreenPoint d = StepOf(c, random);
                    const SScreenPoint b{a.x + d.x, a.y + d.y};
                    EXPECT_EQ(Compare(fast, general, a, b, width, fast.Whole()), "")
                        << c.what << " in " << p.width << "x" << p.height << ", width " << width << ", (" << a.x << ","
                        << a.y << ")-(" << b.x << "," << b.y << ")";
                }
    }
}

// Every step and width the kept pixel rows cover and a little beyond, each at a few places,
// some by the picture's edges where the segment is cut.
TEST(WideLineTest, EveryShortStepGivesTheGeneralFillsPixels) {
    CPicture fast(1200, 900), general(1200, 900);
    std::mt19937 random(31);
    std::uniform_int_distribution<int> xs(-4, 1203), ys(-4, 903);
    int compared = 0;
    for (int width = 2; width <= 9; ++width)
        for (int dx = -8; dx <= 8; ++dx)
            for (int dy = -8; dy <= 8; ++dy)
                for (int round = 0; round < 6; ++round) {
                    const SScreenPoint a{xs(random), ys(random)};
                    const SScreenPoint b{a.x + dx, a.y + dy};
                    if (a == b) continue;
                    ++compared;
                    EXPECT_EQ(Compare(fast, general, a, b, width, fast.Whole()), "")
                        << "width " << width << ", (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")";
                }
    EXPECT_GT(compared, 10000);
}

// A band's clip takes the whole picture's pixels: segments cut by the band's rows and
// columns, and segments beside it, which it must not draw.
TEST(WideLineTest, ABandDrawsTheWholePicturesPixelsOfShortSegments) {
    constexpr int kWidth = 640, kHeight = 400;
    const SScreenRect kBands[] = {{0, 0, kWidth, 50}, {0, 50, kWidth, 51}, {0, 135, kWidth, 270},
                                  {0, 350, kWidth, kHeight}, {100, 100, 300, 140}};
    std::mt19937 random(37);
    for (const SScreenRect& band : kBands)
        for (const SStepCase& c : kSteps) {
            CPicture whole(kWidth, kHeight), banded(kWidth, kHeight);
            std::uniform_int_distribution<int> xs(band.left - 12, band.right + 12), ys(band.top - 12, band.bottom + 12);
            for (int round = 0; round < 300; ++round) {
                const SScreenPoint a{xs(random), ys(random)};
                const SScreenPoint d = StepOf(c, random);
                const int width = 2 + static_cast<int>(random() % 7);
                DrawWideSegment(whole.Target(whole.Whole()), a, {a.x + d.x, a.y + d.y}, width, kInk);
                DrawWideSegment(banded.Target(band), a, {a.x + d.x, a.y + d.y}, width, kInk);
            }
            int wrong = 0, drawn = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const bool in = x >= band.left && x < band.right && y >= band.top && y < band.bottom;
                    wrong += banded.At(x, y) != (in ? whole.At(x, y) : kBlank);
                    drawn += in && whole.At(x, y) != kBlank;
                }
            EXPECT_EQ(wrong, 0) << c.what << ", band " << band.left << "," << band.top << "-" << band.right << ","
                                << band.bottom;
            EXPECT_GT(drawn, 0) << c.what;
        }
}

}  // namespace
