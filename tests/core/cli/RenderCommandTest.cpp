#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/cli/CProcess.h"

namespace {

// Width and height from a PNG's header chunk.
bool PngSize(const std::string& path, uint32_t& width, uint32_t& height) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
    auto be32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return true;
}

class RenderCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(CliBinary().c_str(), X_OK) != 0) GTEST_SKIP() << "karteo-cli is not built";
    }
    CTempDir m_dir;
};

}  // namespace

TEST_F(RenderCommand, DrawsTheSampleAtTheAskedSize) {
    const std::string sample = std::string(KARTEO_SOURCE_DIR) + "/data/sample.txt";
    struct Case {
        std::vector<std::string> options;
        uint32_t width;
        uint32_t height;
    };
    const Case cases[] = {
        {{}, 1024, 768},
        {{"--size", "300x200", "--grid", "--ruler", "--opaque", "--no-labels"}, 300, 200},
        {{"--size", "640x480", "--scale", "5", "--center", "49.516,19.4245", "--level", "1"}, 640, 480},
    };
    for (const Case& c : cases) {
        const std::string out = m_dir.File("out.png");
        std::vector<std::string> args{CliBinary(), "render", sample, "-o", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const SProcessResult run = RunProcess(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        uint32_t width = 0;
        uint32_t height = 0;
        ASSERT_TRUE(PngSize(out, width, height)) << run.err;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        unlink(out.c_str());
    }
}

TEST_F(RenderCommand, RefusesBadArgumentsAndFailedLoads) {
    const std::string sample = std::string(KARTEO_SOURCE_DIR) + "/data/sample.txt";
    const std::string out = m_dir.File("out.png");
    const std::vector<std::vector<std::string>> cases{
        {CliBinary(), "render", sample},                                      // no output
        {CliBinary(), "render", sample, "-o", out, "--size", "0x5"},          // no picture
        {CliBinary(), "render", sample, "-o", out, "--level", "7"},           // the sample has three levels
        {CliBinary(), "render", m_dir.File("missing.txt"), "-o", out},        // load fails
    };
    for (const auto& args : cases) {
        const SProcessResult run = RunProcess(args);
        EXPECT_EQ(run.exitCode, 2) << args.back() << "\n" << run.err;
        EXPECT_NE(access(out.c_str(), F_OK), 0) << "nothing is written";
    }
}
