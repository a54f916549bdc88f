// A file the program cannot load, given on the command line, ends the load with the
// Error log dialog; closing it leaves a working window that quits cleanly.

#include <gtest/gtest.h>

#include "CKarteoSession.h"
#include "E2eFixture.h"

namespace {

struct SBrokenFile {
    const char* name;
    const char* fileName;
    // Made from the sample map's text.
    std::string (*content)(const std::string& sample);
};

const SBrokenFile kBrokenFiles[] = {
    {"ByteOrderMark", "bom.txt", [](const std::string& sample) { return "\xEF\xBB\xBF" + sample; }},
    {"UnknownExtension", "sample.xyz", [](const std::string& sample) { return sample; }},
};

void PrintTo(const SBrokenFile& file, std::ostream* out) { *out << file.name; }

class BrokenFileTest : public CE2eTest, public ::testing::WithParamInterface<SBrokenFile> {};

TEST_P(BrokenFileTest, ShowsTheErrorLog) {
    const SBrokenFile& broken = GetParam();
    const std::string path = m_folder.File(broken.fileName);
    WriteWholeFile(path, broken.content(ReadWholeFile(std::string(KARTEO_SOURCE_DIR) + "/data/sample.txt")));

    CKarteoSession karteo(m_folder, m_desktop, {path});
    const XWindowId log = karteo.WaitForWindow("^Error log$");
    m_desktop.Screenshot(ScreenshotPath(std::string("broken-") + broken.name));

    m_desktop.Focus(log);
    m_desktop.Key("Escape");
    karteo.WaitUntil("the Error log dialog to close",
                     [&] { return m_desktop.VisibleWindowsNamed("^Error log$").empty(); });
    karteo.FocusMainWindow();
    m_desktop.Key("ctrl+q");
    const SExitStatus exit = karteo.WaitForExit();
    EXPECT_TRUE(exit.Clean()) << "karteo " << exit.Describe() << "\n" << karteo.Log();
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const ::testing::TestParamInfo<SBrokenFile>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
