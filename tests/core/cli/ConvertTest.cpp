#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/cli/CProcess.h"
#include "core/formats/geojson/COgrInfo.h"

namespace {

// "Озеро" and "Дорога" in code page 1251.
const std::string kLake = "\xce\xe7\xe5\xf0\xee";
const std::string kRoadName = "\xc4\xee\xf0\xee\xe3\xe0";

const std::string kMap =
    "[IMG ID]\r\nID=7\r\nName=Cyrillic\r\nCodePage=1251\r\nLevels=2\r\nLevel0=24\r\nLevel1=22\r\n"
    "Zoom0=0\r\nZoom1=1\r\n[END-IMG ID]\r\n\r\n"
    "; the lake\r\n[RGN80]\r\nType=0x3c\r\nLabel=" + kLake +
    "\r\nData0=(50.00000,20.00000),(50.10000,20.00000),(50.10000,20.10000),(50.00000,20.10000)\r\n[END-RGN80]\r\n\r\n"
    "[RGN40]\r\nType=0x6\r\nLabel=" + kRoadName +
    "\r\nData0=(50.00000,20.00000),(50.05000,20.05000),(50.10000,20.20000)\r\n[END-RGN40]\r\n\r\n"
    "[RGN20]\r\nType=0x1\r\nLabel=Town\r\nData0=(50.05000,20.05000)\r\n[END-RGN20]\r\n\r\n"
    "[RGN10]\r\nType=0x2f01\r\nLabel=Inn\r\nOrigin0=(50.02000,20.03000)\r\n[END-RGN10]\r\n\r\n";

class Convert : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(CliBinary().c_str(), X_OK) != 0) GTEST_SKIP() << "karteo-cli is not built";
        m_map = m_dir.File("map.txt");
        WriteWholeFile(m_map, kMap);
    }

    SProcessResult RunConvert(const std::string& output) {
        return RunProcess({CliBinary(), "convert", "--quiet", m_map, "-o", output});
    }

    CTempDir m_dir;
    std::string m_map;
};

TEST_F(Convert, GeoJsonReadsBackInGdal) {
    if (!COgrInfo::Available()) GTEST_SKIP() << "GDAL's ogrinfo is not installed";
    const std::string out = m_dir.File("map.geojson");
    const SProcessResult run = RunConvert(out);
    // Cyrillic labels are what the map's code page 1251 holds: no warning. The log is on
    // standard error, standard output is empty.
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find("warning(s)"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Saving map to file '" + out + "'...\n"), std::string::npos) << run.err;
    EXPECT_TRUE(std::regex_search(run.err, std::regex(R"(\nSave time \d+\.\d\d s\n$)"))) << run.err;

    const std::string summary = COgrInfo::Summary(out);
    EXPECT_EQ(COgrInfo::FeatureCount(summary), 4) << summary;
    EXPECT_NE(summary.find("Geometry: Unknown (any)"), std::string::npos) << summary;
    bool ok = false;
    const auto features = COgrInfo::Features(out, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(features.size(), 4u);
    // Drawing order: polygons, polylines, points, POIs; [lon, lat] with rings closed.
    EXPECT_EQ(features[0].geometry, "POLYGON ((20 50,20.1 50.0,20.1 50.1,20.0 50.1,20 50))");
    EXPECT_EQ(features[0].fields.at("name"), "Озеро");
    EXPECT_EQ(features[0].fields.at("type_name"), "Lake");
    EXPECT_EQ(features[1].geometry, "LINESTRING (20 50,20.05 50.05,20.2 50.1)");
    EXPECT_EQ(features[1].fields.at("name"), "Дорога");
    EXPECT_EQ(features[2].geometry, "MULTIPOINT ((20.05 50.05))");  // point data, not an origin
    EXPECT_EQ(features[3].geometry, "POINT (20.03 50.02)");
    EXPECT_EQ(features[3].fields.at("type"), "0x2f01");
    EXPECT_EQ(features[3].fields.at("type_name"), "Petrol");
}

TEST_F(Convert, AnOutputThatCannotBeCreatedFailsWithoutAFile) {
    for (const char* name : {"map.geojson", "map.txt"}) {
        const std::string out = m_dir.File(std::string("no/such/folder/") + name);
        const SProcessResult run = RunConvert(out);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Can't open file\n" + out + "."), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(Convert, AFailedLoadWritesNothing) {
    const std::string out = m_dir.File("out.txt");
    const SProcessResult run = RunProcess({CliBinary(), "convert", m_map, m_dir.File("missing.txt"), "-o", out});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("\nERROR: loading has terminated.\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Saving map"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(Convert, AnOldOutputIsReplacedWhole) {
    const std::string out = m_dir.File("map.geojson");
    std::string old;
    for (int i = 0; i < 10000; ++i) old += "OLD-CONTENT\n";
    WriteWholeFile(out, old);
    ASSERT_EQ(RunConvert(out).exitCode, 0);
    const std::string text = ReadWholeFile(out);
    EXPECT_EQ(text.rfind("{\"type\":\"FeatureCollection\"", 0), 0u);
    EXPECT_EQ(text.find("OLD-CONTENT"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "\n]}\n");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()), {}), 2);
}

// Saving and reloading keeps everything GeoJSON shows: regions, labels, levels and
// coordinates; the saved file is a Polish map of our own making with the comments kept.
TEST_F(Convert, PolishOutputLoadsBackAsTheSameMap) {
    const std::string saved = m_dir.File("saved.txt");
    const SProcessResult save = RunConvert(saved);
    ASSERT_EQ(save.exitCode, 0) << save.err;
    EXPECT_NE(save.err.find("Saving map to file '" + saved + "'...\n"), std::string::npos) << save.err;
    const std::string text = ReadWholeFile(saved);
    EXPECT_EQ(text.rfind("; Generated by Karteo 0.52b\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("; the lake\r\n[RGN80]\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CodePage=1251\r\n"), std::string::npos);

    const std::string fromOriginal = m_dir.File("original.geojson");
    const std::string fromSaved = m_dir.File("saved.geojson");
    ASSERT_EQ(RunProcess({CliBinary(), "convert", m_map, "-o", fromOriginal}).exitCode, 0);
    ASSERT_EQ(RunProcess({CliBinary(), "convert", saved, "-o", fromSaved}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(fromSaved), ReadWholeFile(fromOriginal));
}

TEST_F(Convert, SeveralInputsAreMergedIntoOneOutput) {
    const std::string second = m_dir.File("second.txt");
    WriteWholeFile(second,
                   "[IMG ID]\r\nID=8\r\nLevels=2\r\nLevel0=24\r\nLevel1=22\r\nZoom0=0\r\nZoom1=1\r\n"
                   "[END-IMG ID]\r\n[RGN40]\r\nType=0x18\r\nLabel=Brook\r\n"
                   "Data0=(51.00000,21.00000),(51.10000,21.10000)\r\n[END-RGN40]\r\n");
    const std::string merged = m_dir.File("merged.txt");
    const SProcessResult run = RunProcess({CliBinary(), "convert", "-q", m_map, second, "-o", merged});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = ReadWholeFile(merged);
    // The first file's header, then the regions of both files in file order.
    EXPECT_NE(text.find("ID=7\r\n"), std::string::npos);
    EXPECT_EQ(text.find("ID=8\r\n"), std::string::npos);
    const size_t town = text.find("Label=Town");
    const size_t brook = text.find("Label=Brook");
    ASSERT_NE(town, std::string::npos);
    ASSERT_NE(brook, std::string::npos);
    EXPECT_LT(town, brook);
}

}  // namespace

// The sample map through GeoJSON and back is the same Polish text as the sample saved
// directly; GDAL reads the GeoJSON in between as a valid collection.
TEST_F(Convert, TheSampleComesBackFromGeoJsonAsTheSamePolishText) {
    const std::string sample = std::string(KARTEO_SOURCE_DIR) + "/data/sample.txt";
    const std::string direct = m_dir.File("direct.txt");
    const std::string json = m_dir.File("sample.geojson");
    const std::string back = m_dir.File("back.txt");
    ASSERT_EQ(RunProcess({CliBinary(), "convert", "--quiet", sample, "-o", direct}).exitCode, 0);
    ASSERT_EQ(RunProcess({CliBinary(), "convert", "--quiet", sample, "-o", json}).exitCode, 0);
    const SProcessResult read = RunProcess({CliBinary(), "convert", json, "-o", back});
    EXPECT_EQ(read.exitCode, 0) << read.out << read.err;
    EXPECT_NE(read.err.find("Loading map from file '" + json + "'..."), std::string::npos) << read.err;
    EXPECT_EQ(ReadWholeFile(back), ReadWholeFile(direct));
    if (COgrInfo::Available()) {
        EXPECT_EQ(COgrInfo::FeatureCount(COgrInfo::Summary(json)), 41);
    }
}

// Key lines the editor keeps without reading them are string properties of their own
// name in GeoJSON (GDAL sees them as fields), come back in their places, and a value
// edited in a GIS tool is what the Polish text then holds.
TEST_F(Convert, KeptKeysTravelAsPropertiesAndComeBack) {
    const std::string map = m_dir.File("roads.txt");
    WriteWholeFile(map,
                   "[IMG ID]\r\nID=7\r\nName=Roads\r\nLevels=3\r\nLevel0=24\r\nLevel1=22\r\nLevel2=20\r\nZoom0=0\r\nZoom1=1\r\nZoom2=2\r\n"
                   "[END-IMG ID]\r\n\r\n"
                   "[POLYLINE]\r\nType=0x6\r\nLabel=MAIN\r\nRoadID=1234\r\n; inside the section\r\n"
                   "Data0=(50.00000,20.00000),(50.05000,20.05000)\r\nRouteParam=3,0,0,0,0,0,0,0,0,0,0,0\r\n"
                   "Data1=(50.00000,20.00000),(50.05000,20.05000)\r\nNodes1=0,1,0\r\n[END]\r\n\r\n");
    const std::string direct = m_dir.File("direct.txt");
    const std::string json = m_dir.File("roads.geojson");
    const std::string back = m_dir.File("back.txt");
    ASSERT_LE(RunProcess({CliBinary(), "convert", "--quiet", map, "-o", direct}).exitCode, 1);
    ASSERT_LE(RunProcess({CliBinary(), "convert", "--quiet", map, "-o", json}).exitCode, 1);
    ASSERT_LE(RunProcess({CliBinary(), "convert", "--quiet", json, "-o", back}).exitCode, 1);
    EXPECT_EQ(ReadWholeFile(back), ReadWholeFile(direct));

    if (COgrInfo::Available()) {
        bool ok = false;
        const auto features = COgrInfo::Features(json, ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(features.size(), 2u);
        EXPECT_EQ(features[0].fields.at("RoadID"), "1234");
        EXPECT_EQ(features[0].fields.at("RouteParam"), "3,0,0,0,0,0,0,0,0,0,0,0");
        EXPECT_EQ(features[0].fields.at("Nodes1"), "0,1,0");
    }

    // An edit in QGIS or JOSM: the property's new value replaces the kept one in place.
    std::string text = ReadWholeFile(json);
    for (size_t at = text.find("\"RoadID\":\"1234\""); at != std::string::npos; at = text.find("\"RoadID\":\"1234\"", at))
        text.replace(at, 15, "\"RoadID\":\"4321\"");
    WriteWholeFile(json, text);
    ASSERT_LE(RunProcess({CliBinary(), "convert", "--quiet", json, "-o", back}).exitCode, 1);
    std::string expected = ReadWholeFile(direct);
    expected.replace(expected.find("RoadID=1234"), 11, "RoadID=4321");
    EXPECT_EQ(ReadWholeFile(back), expected);
}
