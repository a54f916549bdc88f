#include <gtest/gtest.h>

#include <filesystem>

#include "app/UserGuide.h"
#include "core/formats/polish/CTempFolder.h"

TEST(UserGuide, FoundUnderTheProgramsPrefixThenTheDataFoldersThenTheSourceTree) {
    CTempFolder folder;
    const std::string root = folder.File("");
    std::filesystem::create_directories(root + "/usr/bin");
    std::filesystem::create_directories(root + "/usr/share/doc/karteo");
    std::filesystem::create_directories(root + "/xdg/doc/karteo");
    const std::string installed = folder.Write("usr/share/doc/karteo/README.md", "# Karteo\n");
    const std::string desktop = folder.Write("xdg/doc/karteo/README.md", "# Karteo\n");

    const std::vector<std::string> candidates = UserGuideCandidates(root + "/usr/bin", {"", root + "/xdg"});
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], std::filesystem::path(installed).lexically_normal().string());
    EXPECT_EQ(candidates[1], std::filesystem::path(desktop).lexically_normal().string());
    EXPECT_EQ(FindUserGuide(candidates), candidates[0]);

    std::filesystem::remove(installed);
    EXPECT_EQ(FindUserGuide(candidates), candidates[1]);
    std::filesystem::remove(desktop);
    EXPECT_EQ(FindUserGuide(candidates), std::nullopt);
    const std::string text = UserGuideMissingText(candidates);
    EXPECT_EQ(text.rfind("The user guide (README.md) was not found. It is installed as\n" + candidates[0], 0), 0u) << text;
}
