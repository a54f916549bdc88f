#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formats/AttachedFileTestSupport.h"
#include "formats/polish/CPolishLoader.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "platform/JobFlags.h"

inline bool LogHas(const std::string& line) {
    for (const std::string& l : LogLines())
        if (l == line) return true;
    return false;
}

// The log, clean before each test; the stop request clear.
class CPolishTest : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorLog().ClearLog();
        StopRequestFlag() = false;
    }
    void TearDown() override { StopRequestFlag() = false; }

    // Reads text as the loader does inside a load (without the map checks), from a
    // buffer of exactly its size, so that a sanitizer sees any read past the end. Read
    // in pieces on several threads however small it is: the joined pieces must give
    // what one thread reads.
    static bool Read(const std::string& text, CMap& map, const std::string& path = "/maps/test.txt") {
        const std::vector<char> exact(text.begin(), text.end());
        CPolishLoader loader(3, 0);
        return loader.Load(exact.data(), static_cast<uint32_t>(exact.size()), path, map);
    }
    static bool Detect(const std::string& text) {
        const std::vector<char> exact(text.begin(), text.end());
        CPolishLoader loader;
        return loader.Detect(exact.data(), static_cast<uint32_t>(exact.size()));
    }
};

// A header with four levels, the usual start of a test map.
inline const std::string kHeader4 =
    "[IMG ID]\nLevels=4\nLevel0=24\nLevel1=22\nLevel2=20\nLevel3=18\n"
    "Zoom0=0\nZoom1=1\nZoom2=2\nZoom3=3\n[END-IMG ID]\n";
