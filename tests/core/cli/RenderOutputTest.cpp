#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/cli/CProcess.h"

namespace {

std::string Sample() { return std::string(KARTEO_SOURCE_DIR) + "/data/sample.txt"; }

bool HaveProgram(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// ImageMagick's description of a picture: "WIDTHxHEIGHT MEAN", the mean grey from 0 to 1.
std::string Describe(const std::string& path) {
    const SProcessResult run =
        RunProcess({"/usr/bin/convert", path, "-colorspace", "gray", "-format", "%wx%h %[fx:mean]", "info:"});
    return run.exitCode == 0 ? run.out : "";
}

double MeanOf(const std::string& description) { return std::atof(description.substr(description.find(' ') + 1).c_str()); }

// Pixels whose colours differ by more than the fuzz, by ImageMagick's compare; -1 on failure.
long DifferingPixels(const std::string& a, const std::string& b, const std::string& fuzz = "40%") {
    const SProcessResult run = RunProcess({"/usr/bin/compare", "-metric", "AE", "-fuzz", fuzz, a, b, "null:"});
    return run.exitCode == 0 || run.exitCode == 1 ? std::atol(run.err.c_str()) : -1;
}

class RenderOutput : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(CliBinary().c_str(), X_OK) != 0) GTEST_SKIP() << "karteo-cli is not built";
    }

    SProcessResult Render(const std::string& out, std::vector<std::string> options = {}) {
        std::vector<std::string> args{CliBinary(), "render", "-q", Sample(), "-o", out, "--size", "400x300"};
        args.insert(args.end(), options.begin(), options.end());
        return RunProcess(args);
    }

    CTempDir m_dir;
};

// The extension names the format, in any case; the file starts with that format's magic.
TEST_F(RenderOutput, WritesTheFormatTheExtensionNames) {
    struct SCase {
        const char* name;
        size_t at;
        std::string magic;
    };
    const SCase cases[] = {
        {"map.png", 0, "\x89PNG"},  {"MAP.PNG", 0, "\x89PNG"},     {"map.jpg", 0, "\xff\xd8\xff"},
        {"map.jpeg", 0, "\xff\xd8\xff"}, {"map.bmp", 0, "BM"},     {"map.tif", 0, std::string("II*\0", 4)},
        {"map.tiff", 0, std::string("II*\0", 4)}, {"map.webp", 8, "WEBP"}, {"map.svg", 0, "<?xml"},
        {"map.pdf", 0, "%PDF-"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = m_dir.File(c.name);
        const SProcessResult run = Render(out);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadWholeFile(out).substr(c.at, c.magic.size()), c.magic);
        std::filesystem::remove(out);
    }
}

TEST_F(RenderOutput, RefusesAnUnknownFormatBeforeLoading) {
    for (const char* name : {"map.gif", "map", "map.png.txt"}) {
        SCOPED_TRACE(name);
        const std::string out = m_dir.File(name);
        const SProcessResult run = Render(out);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "karteo-cli: render: cannot tell the picture format of '" + out +
                               "': use .png, .jpg, .bmp, .tif, .webp, .svg or .pdf (see karteo-cli render --help)\n");
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// SVG and PDF come from the same render pass as the raster picture: independent readers
// draw them at the picture's size of their own accord, and they differ from the PNG only in smoothed edges.
// Hatches drawn as Qt's texture brushes (lost in SVG, blurred in PDF) doubled the figure.
TEST_F(RenderOutput, VectorOutputReadsBackInRsvgAndPoppler) {
    if (!HaveProgram("rsvg-convert") || !HaveProgram("pdftoppm") || !HaveProgram("convert"))
        GTEST_SKIP() << "rsvg-convert, pdftoppm or ImageMagick is missing";
    const std::string png = m_dir.File("map.png");
    const std::string svg = m_dir.File("map.svg");
    const std::string pdf = m_dir.File("map.pdf");
    for (const std::string& out : {png, svg, pdf}) ASSERT_EQ(Render(out).exitCode, 0) << out;

    const std::string fromSvg = m_dir.File("from-svg.png");
    ASSERT_EQ(RunProcess({"/usr/bin/rsvg-convert", svg, "-o", fromSvg}).exitCode, 0);
    ASSERT_EQ(RunProcess({"/usr/bin/pdftoppm", "-png", "-r", "72", "-singlefile", pdf, m_dir.File("from-pdf")}).exitCode, 0);
    const std::string fromPdf = m_dir.File("from-pdf.png");
    const SProcessResult info = RunProcess({"/usr/bin/pdfinfo", pdf});
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Page size: +400 x 300 pts"))) << info.out;

    const std::string raster = Describe(png);
    ASSERT_EQ(raster.substr(0, 8), "400x300 ") << raster;
    const double mean = MeanOf(raster);
    EXPECT_LT(mean, 0.99) << "the sample draws something";
    for (const std::string& picture : {fromSvg, fromPdf}) {
        SCOPED_TRACE(picture);
        const std::string vector = Describe(picture);
        ASSERT_EQ(vector.substr(0, 8), "400x300 ") << vector;
        EXPECT_NEAR(MeanOf(vector), mean, 0.02) << vector << " against " << raster;
        const long differing = DifferingPixels(png, picture);
        EXPECT_GE(differing, 0);
        EXPECT_LT(differing, 400 * 300 / 50) << "more than 2 % of the pixels differ";
    }
    // Hatched areas are drawn as lines, which SVG can hold: the only bitmaps are the icons.
    const std::string text = ReadWholeFile(svg);
    EXPECT_NE(text.find("<image"), std::string::npos);
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(<image[^>]* width="(?!32"))"))) << "a bitmap other than an icon";
}

TEST_F(RenderOutput, CompressionIsForPngAndKeepsEveryPixel) {
    const std::string fast = m_dir.File("fast.png");
    const std::string none = m_dir.File("none.png");
    const std::string small = m_dir.File("small.png");
    ASSERT_EQ(Render(fast).exitCode, 0);
    ASSERT_EQ(Render(none, {"--compression", "0"}).exitCode, 0);
    ASSERT_EQ(Render(small, {"--compression=9"}).exitCode, 0);
    const auto size = [](const std::string& path) { return std::filesystem::file_size(path); };
    EXPECT_GT(size(none), 400u * 300u * 3u) << "level 0 stores the pixels";
    EXPECT_LT(size(fast), size(none) / 5);
    EXPECT_LE(size(small), size(fast));
    // Every level holds exactly the pixels of the uncompressed BMP, colour channels in order.
    if (HaveProgram("compare")) {
        const std::string bmp = m_dir.File("plain.bmp");
        ASSERT_EQ(Render(bmp).exitCode, 0);
        for (const std::string& png : {fast, none, small}) EXPECT_EQ(DifferingPixels(bmp, png, "0"), 0) << png;
    }

    const struct {
        std::vector<std::string> options;
        const char* out;
        const char* error;
    } refused[] = {
        {{"--compression", "10"}, "a.png", "--compression needs a level from 0 to 9"},
        {{"--compression", "x"}, "a.png", "--compression needs a level from 0 to 9"},
        {{"--compression", "5"}, "a.jpg", "--compression is for PNG pictures only"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.error);
        const SProcessResult run = Render(m_dir.File(c.out), c.options);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, std::string("karteo-cli: render: ") + c.error + " (see karteo-cli render --help)\n");
    }
}

// A picture that cannot be written is exit 2; the file it would have replaced is untouched.
TEST_F(RenderOutput, AFailedWriteKeepsTheOldPicture) {
    const SProcessResult noFolder = Render(m_dir.File("no/such/folder/map.png"));
    EXPECT_EQ(noFolder.exitCode, 2);
    EXPECT_NE(noFolder.err.find("karteo-cli: render: cannot write '" + m_dir.File("no/such/folder/map.png") + "'"),
              std::string::npos)
        << noFolder.err;

    const std::string old = m_dir.File("old.svg");
    WriteWholeFile(old, "old picture");
    // The map's level 7 does not exist: nothing is drawn and nothing replaced.
    const SProcessResult badLevel = Render(old, {"--level", "7"});
    EXPECT_EQ(badLevel.exitCode, 2);
    EXPECT_EQ(ReadWholeFile(old), "old picture");
    EXPECT_EQ(Render(old).exitCode, 0);
    EXPECT_NE(ReadWholeFile(old).find("<svg"), std::string::npos);
}

}  // namespace
