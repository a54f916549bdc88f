#include "E2eFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "CChildProcess.h"

CE2eTest::CE2eTest() {
    std::filesystem::create_directories(std::string(KARTEO_BINARY_DIR) + "/e2e");
    // A picture of an earlier failure of this test would tell of a run that is not this one.
    std::filesystem::remove(FailureScreenshotPath());
}

std::string CE2eTest::CopySample(const std::string& name) const {
    const std::string path = m_folder.File(name);
    std::filesystem::copy_file(std::string(KARTEO_SOURCE_DIR) + "/data/sample.txt", path);
    return path;
}

std::string ScreenshotPath(const std::string& name) { return std::string(KARTEO_BINARY_DIR) + "/e2e/" + name + ".png"; }

std::string FailureScreenshotPath() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? test->name() : "unknown";
    // A parameterised test's name holds a slash.
    std::replace(name.begin(), name.end(), '/', '-');
    return ScreenshotPath(name + "-failure");
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

SCheckResult CheckWithCli(const std::string& path) {
    const SToolResult result = RunTool({std::string(KARTEO_BINARY_DIR) + "/bin/karteo-cli", "check", path}, {"LANG=C"});
    return {result.exit.signalled ? -1 : result.exit.code, result.output};
}
