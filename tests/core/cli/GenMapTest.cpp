#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <unistd.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/cli/CProcess.h"
#include "core/formats/geojson/COgrInfo.h"

namespace {

std::string GenMapBinary() { return std::string(KARTEO_BINARY_DIR) + "/bin/karteo-genmap"; }

// What karteo-genmap says it wrote.
struct SGenMapReport {
    std::map<std::string, std::string> values;
    std::vector<std::string> expectedWarnings;
};

SGenMapReport ParseReport(const std::string& text) {
    SGenMapReport report;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("expect ", 0) == 0) {
            report.expectedWarnings.push_back(line.substr(7));
        } else {
            const size_t space = line.find(' ');
            if (space != std::string::npos) report.values[line.substr(0, space)] = line.substr(space + 1);
        }
    }
    return report;
}

class GenMap : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(GenMapBinary().c_str(), X_OK) != 0 || access(CliBinary().c_str(), X_OK) != 0)
            GTEST_SKIP() << "karteo-genmap or karteo-cli is not built";
    }

    SGenMapReport Generate(const std::vector<std::string>& options, const std::string& size, const std::string& path) {
        std::vector<std::string> args = {GenMapBinary()};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(size);
        args.push_back(path);
        const SProcessResult run = RunProcess(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ParseReport(run.out);
    }

    CTempDir m_dir;
};

TEST_F(GenMap, SameSeedSameBytesAndAboutTheSizeAsked) {
    const SGenMapReport a = Generate({"--seed", "7"}, "300k", m_dir.File("a.txt"));
    Generate({"--seed", "7"}, "300k", m_dir.File("b.txt"));
    Generate({"--seed", "8"}, "300k", m_dir.File("c.txt"));
    const std::string textA = ReadWholeFile(m_dir.File("a.txt"));
    EXPECT_EQ(textA, ReadWholeFile(m_dir.File("b.txt")));
    EXPECT_NE(textA, ReadWholeFile(m_dir.File("c.txt")));
    EXPECT_EQ(a.values.at("bytes"), std::to_string(textA.size()));
    // It stops with the first region past the size; one region is at most some 100 kB.
    EXPECT_GE(textA.size(), 300000u);
    EXPECT_LT(textA.size(), 400000u);
}

// The map loads with exactly the warnings it was built to provoke, at their offsets,
// and with every kind, both used levels and more than 255 points in some element.
TEST_F(GenMap, LoadsWithExactlyThePlantedWarnings) {
    for (const bool faults : {false, true}) {
        SCOPED_TRACE(faults ? "with faults" : "without faults");
        const std::string path = m_dir.File(faults ? "faults.txt" : "clean.txt");
        const SGenMapReport report = Generate(faults ? std::vector<std::string>{"--faults"} : std::vector<std::string>{},
                                              "3M", path);
        std::istringstream regions(report.values.at("regions"));
        for (int kind = 0; kind < 4; ++kind) {
            unsigned count = 0;
            regions >> count;
            EXPECT_GT(count, 10u) << "kind " << kind;
        }
        EXPECT_GT(std::stoul(report.values.at("max_points")), 1000u);
        EXPECT_GT(std::stoul(report.values.at("holes")), 0u);
        EXPECT_EQ(report.expectedWarnings.size(), faults ? 32u : 2u);

        const SProcessResult check = RunProcess({CliBinary(), "check", path});
        EXPECT_EQ(check.exitCode, 1);
        std::vector<std::string> warnings;
        std::istringstream lines(check.out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("WARNING", 0) == 0) warnings.push_back(line);
        EXPECT_EQ(warnings, report.expectedWarnings);
        EXPECT_NE(check.out.find("\n" + std::to_string(warnings.size()) + " warning(s).\n"), std::string::npos);
    }
}

// Every element and origin becomes one feature, holes the interior rings of the polygon
// that holds them, with nothing lost on the way: GDAL counts the features, and the
// GeoJSON read back gives the same Polish text as the map saved directly.
TEST_F(GenMap, ConvertsToGeoJsonAndBack) {
    if (!COgrInfo::Available()) GTEST_SKIP() << "GDAL's ogrinfo is not installed";
    const std::string path = m_dir.File("map.txt");
    const SGenMapReport report = Generate({"--faults", "--seed", "3"}, "1M", path);
    const std::string out = m_dir.File("map.geojson");
    const SProcessResult run = RunProcess({CliBinary(), "convert", path, "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const long features = std::stol(report.values.at("elements")) - std::stol(report.values.at("holes")) +
                          std::stol(report.values.at("origins"));
    EXPECT_EQ(COgrInfo::FeatureCount(COgrInfo::Summary(out)), features);

    const std::string direct = m_dir.File("direct.txt");
    const std::string back = m_dir.File("back.txt");
    ASSERT_LE(RunProcess({CliBinary(), "convert", path, "-o", direct}).exitCode, 1);
    const SProcessResult read = RunProcess({CliBinary(), "convert", out, "-o", back});
    ASSERT_LE(read.exitCode, 1) << read.out << read.err;
    std::ifstream a(direct, std::ios::binary);
    std::ifstream b(back, std::ios::binary);
    const std::string directText{std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>()};
    const std::string backText{std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>()};
    EXPECT_GT(directText.size(), 500000u);
    EXPECT_TRUE(directText == backText) << "the Polish text differs after the GeoJSON round trip";
}

// Saved, a generated map keeps all it had; the planted faults were dropped on the way
// in, so only the map-wide limits are left to warn about.
TEST_F(GenMap, SurvivesASaveWhole) {
    const std::string path = m_dir.File("map.txt");
    const SGenMapReport report = Generate({"--faults", "--seed", "5"}, "1M", path);
    const std::string saved = m_dir.File("saved.txt");
    ASSERT_EQ(RunProcess({CliBinary(), "convert", path, "-o", saved}).exitCode, 0);

    const SProcessResult check = RunProcess({CliBinary(), "check", saved});
    EXPECT_EQ(check.exitCode, 1);
    // The bad points are gone, the unknown keys are kept (and warned about again).
    const auto isKeptKey = [](const std::string& line) { return line.find("It will be kept unchanged.") != std::string::npos; };
    std::vector<std::string> warnings;
    size_t keptKeys = 0;
    std::istringstream lines(check.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("WARNING", 0) != 0) continue;
        if (isKeptKey(line))
            ++keptKeys;
        else
            warnings.push_back(line);
    }
    const std::vector<std::string> mapWide(report.expectedWarnings.end() - 2, report.expectedWarnings.end());
    EXPECT_EQ(warnings, mapWide);
    EXPECT_EQ(keptKeys, static_cast<size_t>(std::count_if(report.expectedWarnings.begin(), report.expectedWarnings.end(), isKeptKey)));
    EXPECT_GT(keptKeys, 0u);

    const std::string before = m_dir.File("before.geojson");
    const std::string after = m_dir.File("after.geojson");
    ASSERT_EQ(RunProcess({CliBinary(), "convert", path, "-o", before}).exitCode, 0);
    ASSERT_EQ(RunProcess({CliBinary(), "convert", saved, "-o", after}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(after), ReadWholeFile(before));
}

}  // namespace
