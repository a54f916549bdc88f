#pragma once

#include <gtest/gtest.h>

#include <string>

#include "CTempFolder.h"
#include "CXDesktop.h"
#include "CXvfbServer.h"

// One scenario's world: a temporary folder, a virtual X server of its own and the desktop
// on it. Screenshots go to the build folder's e2e/ for people to look at.
class CE2eTest : public ::testing::Test {
protected:
    CE2eTest();

    // A copy of the sample map in the temporary folder.
    std::string CopySample(const std::string& name) const;

    CTempFolder m_folder;
    CXvfbServer m_xvfb{m_folder.File("xvfb.log")};
    CXDesktop m_desktop{m_xvfb.Display()};
};

// build/e2e/<name>.png
std::string ScreenshotPath(const std::string& name);
// build/e2e/<test>-failure.png for the running test.
std::string FailureScreenshotPath();

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& content);

// karteo-cli check on a file: its exit code and output.
struct SCheckResult {
    int exitCode = -1;
    std::string output;
};
SCheckResult CheckWithCli(const std::string& path);
