#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/cli/CProcess.h"

// Running out of memory is a failed load with its reason, not an abort.
namespace {

std::string GenMapBinary() { return std::string(KARTEO_BINARY_DIR) + "/bin/karteo-genmap"; }

TEST(MemoryBound, TheCommandLineToolReportsRunningOutOfMemoryAsAFailedLoad) {
    if (access(CliBinary().c_str(), X_OK) != 0 || access(GenMapBinary().c_str(), X_OK) != 0)
        GTEST_SKIP() << "karteo-cli or karteo-genmap is not built";
    if (access("/usr/bin/prlimit", X_OK) != 0) GTEST_SKIP() << "prlimit is not installed";
    const CTempDir dir;
    const std::string map = dir.File("big.txt");
    ASSERT_EQ(RunProcess({GenMapBinary(), "60M", map}).exitCode, 0);
    // The mapped file is read-only and not counted as data; the map built from it is.
    const SProcessResult run = RunProcess({"/usr/bin/prlimit", "--data=25165824", CliBinary(), "check", map});
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_NE(run.out.find("Loading map from file '" + map + "'...\nNot enough memory.\nERROR: loading has terminated."),
              std::string::npos)
        << run.out;
}

}  // namespace
