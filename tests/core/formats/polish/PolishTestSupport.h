#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/polish/CPolishLoader.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "platform/JobFlags.h"

// The lines of the error log, without their CR LF joints.
inline std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    const std::string& text = ErrorLog().Text();
    if (text.empty()) return lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 2;
    }
}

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

    // Reads text as the loader does inside a load (without the map checks).
    bool Read(const std::string& text, CMap& map, const std::string& path = "/maps/test.txt") {
        CPolishLoader loader;
        return loader.Load(text.data(), static_cast<uint32_t>(text.size()), path, map);
    }
    static bool Detect(const std::string& text) {
        CPolishLoader loader;
        return loader.Detect(text.data(), static_cast<uint32_t>(text.size()));
    }
};

// A header with four levels, the usual start of a test map.
inline const std::string kHeader4 =
    "[IMG ID]\nLevels=4\nLevel0=24\nLevel1=22\nLevel2=20\nLevel3=18\n"
    "Zoom0=0\nZoom1=1\nZoom2=2\nZoom3=3\n[END-IMG ID]\n";
