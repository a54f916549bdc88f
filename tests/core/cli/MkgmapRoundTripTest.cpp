#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "CProcess.h"

namespace {

// mkgmap from the PATH, or empty.
std::string FindMkgmap() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "mkgmap";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// The image with its creation times blanked: the file header's date and time and that
// of every sub-file's common header ("GARMIN RGN" and the like, 14 bytes after its length).
std::string WithoutTimestamps(std::string img) {
    if (img.size() > 0x40) std::fill(img.begin() + 0x39, img.begin() + 0x40, '\0');
    for (size_t at = img.find("GARMIN "); at != std::string::npos; at = img.find("GARMIN ", at + 1)) {
        const size_t date = at - 2 + 14;
        if (at >= 2 && date + 7 <= img.size()) std::fill(img.begin() + static_cast<std::ptrdiff_t>(date), img.begin() + static_cast<std::ptrdiff_t>(date + 7), '\0');
    }
    return img;
}

// Compiles one map into its own folder and returns the tile's image (named by the map's ID).
std::string Compile(const std::string& mkgmap, const std::string& map, const std::string& folder) {
    std::filesystem::create_directories(folder);
    const SProcessResult result = RunProcess({mkgmap, "--route", "--output-dir=" + folder, map});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    return ReadWholeFile(folder + "/63240001.img");
}

// The map compiler is the oracle: a map loaded and saved compiles to the same image.
TEST(MkgmapRoundTrip, ALoadAndSaveCompilesToTheSameImage) {
    const std::string mkgmap = FindMkgmap();
    if (mkgmap.empty()) GTEST_SKIP() << "mkgmap is not installed";
    if (::access(CliBinary().c_str(), X_OK) != 0) GTEST_SKIP() << "karteo-cli is not built";
    CTempDir dir;
    const std::string source = dir.File("town.mp");
    WriteWholeFile(source, ReadWholeFile(std::string(KARTEO_SOURCE_DIR) + "/tests/data/modern-town.mp"));
    const std::string saved = dir.File("saved.mp");
    const SProcessResult convert = RunProcess({CliBinary(), "convert", "--quiet", source, "-o", saved});
    ASSERT_EQ(convert.exitCode, 0) << convert.out << convert.err;

    const std::string before = Compile(mkgmap, source, dir.File("before"));
    const std::string after = Compile(mkgmap, saved, dir.File("after"));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(WithoutTimestamps(after) == WithoutTimestamps(before)) << "the images differ beyond their timestamps";
}

}  // namespace
