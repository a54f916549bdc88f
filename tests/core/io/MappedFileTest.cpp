#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "io/CMappedFile.h"

TEST(MappedFile, ReleasedPagesReadBackUnchanged) {
    const auto path = std::filesystem::temp_directory_path() / ("karteo-mapped-" + std::to_string(getpid()));
    std::string bytes(5 * 4096 + 123, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    std::ofstream(path, std::ios::binary) << bytes;

    CMappedFile file;
    ASSERT_EQ(file.Open(path.string()), CMappedFile::EResult::Ok);
    ASSERT_EQ(file.Size(), bytes.size());
    file.ReleaseBefore(file.Data() + 3 * 4096 + 10);
    file.ReleaseBefore(file.Data() + 100);  // behind what was released: nothing to do
    file.ReleaseBefore(file.Data() + file.Size() + 4096);  // past the end is clamped
    EXPECT_EQ(std::string(file.Data(), file.Size()), bytes);
    std::filesystem::remove(path);
}
