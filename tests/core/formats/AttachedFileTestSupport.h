#pragma once

// Helpers for the tests of the track and waypoint readers: load bytes held in memory
// through a loader, and look at the regions and the log that result.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "io/CErrorLog.h"
#include "core/support/LogLines.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "platform/JobFlags.h"

inline std::vector<std::string> LogLines() { return SplitLogLines(ErrorLog().Text()); }

inline std::string WarningAt(size_t offset, std::string_view message) {
    return "WARNING (offset " + std::to_string(offset) + "): " + std::string(message);
}

// The regions in file order, as the reader made them.
inline std::vector<const CRgn*> FileOrder(const CMap& map) {
    std::vector<const CRgn*> regions;
    for (const CRgn* r = map.firstInFile; r != nullptr; r = r->nextInFile) regions.push_back(r);
    return regions;
}

// Clears the log and the stop request around every test.
class CAttachedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorLog().ClearLog();
        StopRequestFlag() = false;
    }
    void TearDown() override { StopRequestFlag() = false; }

    // The bytes go into a buffer of exactly their size, as a mapped file is not
    // NUL-terminated: a sanitizer then sees any read past the end.
    template <class TLoader>
    bool Load(std::string_view bytes, const std::string& path = "/data/in.file") {
        const std::vector<char> exact(bytes.begin(), bytes.end());
        TLoader loader;
        return loader.Load(exact.data(), static_cast<uint32_t>(exact.size()), path, map);
    }

    template <class TLoader>
    static bool Detect(std::string_view bytes) {
        const std::vector<char> exact(bytes.begin(), bytes.end());
        TLoader loader;
        return loader.Detect(exact.data(), static_cast<uint32_t>(exact.size()));
    }

    CMap map;
};

// What every region of an attached file carries.
inline void ExpectAttached(const CMap& map, const CRgn& rgn) {
    EXPECT_NE(rgn.flags & RGN_ATTACHED, 0u);
    ASSERT_EQ(map.files.size(), 1u);
    EXPECT_EQ(rgn.file, map.files[0].get());
    EXPECT_TRUE(map.files[0]->attached);
    EXPECT_FALSE(map.files[0]->removed);
}
