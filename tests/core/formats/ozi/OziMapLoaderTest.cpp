#include <cmath>
#include <string>
#include <vector>

#include "formats/ozi/COziMapLoader.h"
#include "core/formats/ozi/OziMapTestFixture.h"

using namespace ozitest;

namespace {

class OziMapLoader : public COziMapTest {
protected:
    void SetUp() override {
        COziMapTest::SetUp();
        WriteGridImage("scan.ppm");
    }

    // Loads the calibration text and returns whether it loaded.
    bool LoadText(const std::string& text, CMap& map) { return Load(Write("scan.map", text), map); }

    static std::string Offset(const std::string& text, const std::string& line) {
        return std::to_string(text.find(line));
    }

    static unsigned Warnings() { return ErrorLog().GetWarningCount(); }
};

}  // namespace

TEST(OziMapFormat, DetectsTheSignatureIgnoringCase) {
    struct SCase {
        const char* name;
        std::string data;
        bool detected;
    };
    const SCase cases[] = {
        {"as written", "OziExplorer Map Data File Version 2.2\r\n", true},
        {"other case", "OZIEXPLORER MAP DATA FILE", true},
        {"one byte short", "OziExplorer Map Data Fil", false},
        {"track file", "OziExplorer Track Point File Version 2.1\r\n", false},
        {"UTF-8 mark", "\xEF\xBB\xBFOziExplorer Map Data File", false},
    };
    for (const SCase& c : cases) {
        COziMapLoader loader;
        EXPECT_EQ(loader.Detect(c.data.data(), static_cast<uint32_t>(c.data.size())), c.detected) << c.name;
    }
}

// A sheet across the antimeridian (its corners at 179.8° E and 179.6° W) lies over its own
// 0.6°, continuing past 180°, and its west edge is the image's west edge, not mirrored.
TEST_F(OziMapLoader, ASheetAcrossTheAntimeridianKeepsItsWidth) {
    SCalibrationFile file;
    file.points = {{0, 0, 179.8, -16.4}, {39, 0, -179.6, -16.4}, {39, 29, -179.6, -16.8}, {0, 29, 179.8, -16.8}};
    WriteGridImage("scan.ppm");
    CMap map;
    ASSERT_TRUE(Load(Write("scan.map", file.Text()), map)) << ErrorLog().Text();
    EXPECT_EQ(Warnings(), 0u) << ErrorLog().Text();
    const rect_t& rect = map.images[0]->rect;
    EXPECT_NEAR(rect.x0, 179.8, 0.02);
    EXPECT_NEAR(rect.x1, 180.4, 0.02);
    EXPECT_EQ(map.bounds, rect);
    const CImageBuffer& picture = *map.images[0]->picture;
    EXPECT_LE(PixelAt(picture, 1, 15).r, 1);    // red counts the source columns
    EXPECT_GE(PixelAt(picture, 38, 15).r, 38);
}

TEST_F(OziMapLoader, AttachesTheImageAsAMapWithoutHeader) {
    CMap map;
    const std::string path = Write("scan.map", SCalibrationFile{}.Text());
    ASSERT_TRUE(Load(path, map)) << ErrorLog().Text();
    EXPECT_EQ(Warnings(), 0u) << ErrorLog().Text();
    ASSERT_EQ(map.images.size(), 1u);
    const CRasterImage& image = *map.images[0];
    EXPECT_EQ(image.Width(), 40);
    EXPECT_EQ(image.Height(), 30);
    EXPECT_EQ(image.HalfWidth(), 20);
    EXPECT_EQ(image.HalfHeight(), 15);
    EXPECT_EQ(image.path, path);
    EXPECT_FALSE(image.removed);
    EXPECT_FALSE(image.unavailable);
    EXPECT_TRUE(map.noHeader);
    EXPECT_EQ(map.RegionCount(), 0u);
    // The map checks take the image into the map's bounds.
    EXPECT_EQ(map.bounds, image.rect);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "Performing projection calculations...",
                              "Loading map image 'scan.ppm'...",
                              "Performing image transform...",
                          }));
}

TEST_F(OziMapLoader, Line5SelectsTheDatum) {
    struct SCase {
        const char* line5;
        bool converted;
        bool unsupported;
    };
    const SCase cases[] = {
        {"WGS 84,WGS 84,   0.0000,   0.0000,WGS 84", false, false},
        {"wgs 84,", false, false},
        {"WGS 84", false, true},  // the comma belongs to the name
        {"Pulkovo 1942 (1),WGS 84,   0.0000,   0.0000,WGS 84", true, false},
        {"PULKOVO 1942", true, false},
        {"European 1950,WGS 84,   0.0000,   0.0000,WGS 84", false, true},
        {"", false, true},  // an empty line 5 is skipped: the datum stays unknown
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.line5);
        ErrorLog().ClearLog();
        SCalibrationFile file;
        file.datum = c.line5;
        CMap map;
        ASSERT_TRUE(LoadText(file.Text(), map)) << ErrorLog().Text();
        EXPECT_EQ(LogHas("Performing datum conversion to WGS84..."), c.converted);
        EXPECT_EQ(LogHas("WARNING: Some unsupported datum is used. No datum conversion performed."), c.unsupported);
        // The west edge after the half-pixel shift is 37 - 0.3125 / 39 degrees; the
        // conversion moves it about 6.6 arc seconds further west near Moscow.
        const double westShift = (map.images[0]->rect.x0 - (37.0 - 0.3125 / 39)) * 3600;
        EXPECT_NEAR(westShift, c.converted ? -6.6 : 0.0, 0.2);
    }
}

TEST_F(OziMapLoader, PulkovoPointsAreConvertedBeforeTheFit) {
    // The image's pixel 0 must land on the converted position of its calibration point,
    // so the fit must have been made from the converted points.
    SCalibrationFile file;
    file.datum = "Pulkovo 1942 (2),WGS 84,   0.0000,   0.0000,WGS 84";
    file.points = {{0, 0, 37.0, 55.0}, {399, 0, 37.399, 55.0}, {399, 299, 37.399, 54.701}, {0, 299, 37.0, 54.701}};
    WriteGridImage("scan.ppm", 400, 300);
    CMap map;
    ASSERT_TRUE(LoadText(file.Text(), map)) << ErrorLog().Text();
    EXPECT_EQ(Warnings(), 0u) << ErrorLog().Text();
    const rect_t& rect = map.images[0]->rect;
    // About -6.6" in longitude and +0.05" in latitude at 37 E, 55 N; the half-pixel
    // shift moves the west edge by half of 0.399 / 399 * 400 / 399 degrees.
    const double halfPixel = 0.5 * (0.399 + 0.399 / 399) / 399;
    EXPECT_NEAR(rect.x0, 36.99816 - halfPixel, 2e-5);
    // The north edge: the converted 55 N, widened by one row and shifted back by half.
    EXPECT_NEAR(rect.y1, 55.00001 + 0.299 / 299 - 0.5 * 0.299 / 299 * (1 + 1.0 / 299) * (1 + 0.5 / 299), 2e-5);
    EXPECT_EQ(LogLines()[0], "Performing datum conversion to WGS84...");
    // Fitted to the unconverted points, the west column would lie 1.8 pixels west of
    // the image and stay white.
    const CImageBuffer& picture = *map.images[0]->picture;
    EXPECT_EQ(PixelAt(picture, 0, 0), (SRgb{0, 0, 200}));
    EXPECT_EQ(PixelAt(picture, 0, 299), (SRgb{0, 299 & 0xff, 200}));
    EXPECT_EQ(PixelAt(picture, 150, 100), (SRgb{150, 100, 200}));
}

TEST_F(OziMapLoader, MmpnumIsCheckedButNotNeeded) {
    struct SCase {
        const char* value;
        const char* warning;
    };
    const SCase cases[] = {
        {"4", nullptr},
        {" 4", nullptr},  // "%d" skips blanks
        {"5", "Unexpected value of MMPNUM. Only 4 is supported."},
        {"x", "Unexpected format of MMPNUM."},
        {"", "Unexpected format of MMPNUM."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.value);
        ErrorLog().ClearLog();
        SCalibrationFile file;
        file.mmpnum = c.value;
        const std::string text = file.Text();
        CMap map;
        EXPECT_TRUE(LoadText(text, map)) << ErrorLog().Text();
        if (c.warning == nullptr) {
            EXPECT_EQ(Warnings(), 0u) << ErrorLog().Text();
        } else {
            EXPECT_EQ(Warnings(), 1u) << ErrorLog().Text();
            EXPECT_TRUE(LogHas("WARNING (offset " + Offset(text, "MMPNUM,") + "): " + c.warning)) << ErrorLog().Text();
        }
    }
}

TEST_F(OziMapLoader, FourPixelPointsAreNeeded) {
    const std::string notEnough = "WARNING: Not enough points (4 expected in MMPXY and MMPLL).";
    SCalibrationFile three;
    three.points.pop_back();
    CMap map;
    EXPECT_FALSE(LoadText(three.Text(), map));
    EXPECT_TRUE(LogHas(notEnough)) << ErrorLog().Text();
    EXPECT_TRUE(map.images.empty());

    // Points numbered 0 and 5 are no calibration points.
    for (const char* extra : {"MMPXY,0,5,5", "MMPXY,5,5,5"}) {
        SCOPED_TRACE(extra);
        ErrorLog().ClearLog();
        std::string text = three.Text();
        text.insert(text.find("MMPXY,1"), std::string(extra) + "\r\n");
        EXPECT_FALSE(LoadText(text, map));
        EXPECT_TRUE(LogHas(notEnough)) << ErrorLog().Text();
    }

    // The fourth pixel point may come in any order; a geographic point alone is not enough.
    ErrorLog().ClearLog();
    std::string text = three.Text();
    text.insert(text.find("MMPLL,1"), "MMPLL,4,37.0,55.0\r\n");
    EXPECT_FALSE(LoadText(text, map));
    EXPECT_TRUE(LogHas(notEnough));
    ErrorLog().ClearLog();
    text.insert(text.find("MMPXY,1"), "mmpxy,4,0,29\r\n");
    EXPECT_TRUE(LoadText(text, map)) << ErrorLog().Text();

    // Four pixel points with three geographic ones: point 4 would sit at 0°, 0°.
    ErrorLog().ClearLog();
    text = SCalibrationFile().Text();
    const size_t ll4 = text.find("MMPLL,4");
    text.erase(ll4, text.find("\r\n", ll4) + 2 - ll4);
    EXPECT_FALSE(LoadText(text, map));
    EXPECT_EQ(LogLines(), std::vector<std::string>{notEnough});
}

TEST_F(OziMapLoader, MalformedPointLinesAreReportedAtTheirOffset) {
    struct SCase {
        const char* line;
        const char* warning;
        bool loads;  // the line spoils no point that the calibration needs
    };
    const SCase cases[] = {
        {"MMPXY,1,0", "Unexpected format of MMPXY line.", false},
        {"MMPXY,1;0;0", "Unexpected format of MMPXY line.", false},
        {"MMPXY,a,0,0", "Unexpected format of MMPXY line.", false},
        {"MMPXY,1 ,0,0", "Unexpected format of MMPXY line.", false},  // a literal comma must follow at once
        // Point 1 is then left without a position: the calibration cannot be used.
        {"MMPLL,1,37.0", "Unexpected format of MMPLL line.", false},
        {"MMPLL,1,east,55", "Unexpected format of MMPLL line.", false},
        {"MMPLL,1,inf,55.0", "Impossible coordinates '1,inf,55.0'. The point is dropped.", false},
        {"MMPLL,1,37.0,-90.5", "Impossible coordinates '1,37.0,-90.5'. The point is dropped.", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.line);
        ErrorLog().ClearLog();
        SCalibrationFile file;
        std::string text = file.Text();
        // Replaces point 1's line of the same kind.
        const std::string kind = std::string(c.line).substr(0, 6);
        const size_t at = text.find(kind + "1,");
        text.replace(at, text.find("\r\n", at) - at, c.line);
        CMap map;
        EXPECT_EQ(LoadText(text, map), c.loads) << ErrorLog().Text();
        EXPECT_TRUE(LogHas("WARNING (offset " + std::to_string(at) + "): " + c.warning)) << ErrorLog().Text();
    }
}

TEST_F(OziMapLoader, PointFieldsAreReadAsScanfReadsThem) {
    SCalibrationFile file;
    std::string text = file.Text();
    const auto replace = [&text](const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
    };
    replace("MMPXY,2,39,0", "MMPXY,2, +39,\t0 trailing text");
    replace("MMPLL,2,    37.609375,    55.453125", "MMPLL,2,3.7609375e1,+55.453125");
    replace("MMPLL,4,    37.000000,    55.000000", "MMPLL,4,37,55.");
    CMap map;
    ASSERT_TRUE(LoadText(text, map)) << ErrorLog().Text();
    EXPECT_EQ(Warnings(), 0u) << ErrorLog().Text();
}

// With the empty setup line of the fixture: Mercator needs none of its parameters, UTM
// takes its zone from the points, Transverse Mercator without its meridian keeps the
// four-point fit, and Lambert without its parallels cannot be placed.
TEST_F(OziMapLoader, ProjectionsArePlacedOrRefused) {
    struct SCase {
        const char* name;
        bool loads;
        bool unsupportedName;
    };
    const SCase cases[] = {
        {"Latitude/Longitude", true, false},
        {"latitude/longitude", true, false},
        {"Transverse Mercator", true, false},
        {"Mercator", true, false},
        {"Lambert Conformal Conic", false, false},
        {"(UTM) Universal Transverse Mercator", true, false},
        {"(BNG) British National Grid", true, false},
        {"Polyconic (American)", true, true},  // an unknown name counts as Latitude/Longitude
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog().ClearLog();
        SCalibrationFile file;
        file.projection = c.name;
        const std::string text = file.Text();
        CMap map;
        EXPECT_EQ(LoadText(text, map), c.loads) << ErrorLog().Text();
        EXPECT_EQ(LogHas("WARNING: The projection type is not supported."), !c.loads);
        EXPECT_EQ(LogHas("WARNING (offset " + Offset(text, "Map Projection,") + "): Unsupported projection type."),
                  c.unsupportedName)
            << ErrorLog().Text();
        // The projection is refused after the datum and projection messages.
        EXPECT_TRUE(LogHas("Performing projection calculations..."));
    }
}

TEST_F(OziMapLoader, DistortionIsReportedForEveryCornerOffTheFit) {
    struct SCase {
        const char* name;
        const char* projection;
        int moveX;
        int moveY;
        double moveLon;
        std::vector<std::string> warnings;
    };
    const SCase cases[] = {
        {"consistent", "Latitude/Longitude", 0, 0, 0, {}},
        {"x off by 2", "Latitude/Longitude", 2, 0, 0, {"WARNING: Distorsion in (4) image corner is 2.0, 0.0 (in pixels)."}},
        {"y off by -3", "Latitude/Longitude", 0, -3, 0, {"WARNING: Distorsion in (4) image corner is 0.0, -3.0 (in pixels)."}},
        {"half a pixel", "Latitude/Longitude", 0, 0, 0.5 / 64, {}},
        {"one pixel", "Latitude/Longitude", 0, 0, 1.0 / 64, {"WARNING: Distorsion in (4) image corner is -1.0, 0.0 (in pixels)."}},
        // The bilinear fit in x passes through all four points; only y can be off.
        {"bilinear x", "Transverse Mercator", 2, 0, 0, {}},
        {"bilinear y", "Transverse Mercator", 0, 2, 0, {"WARNING: Distorsion in (4) image corner is 0.0, 2.0 (in pixels)."}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog().ClearLog();
        SCalibrationFile file;
        file.projection = c.projection;
        file.points[3].px += c.moveX;
        file.points[3].py += c.moveY;
        file.points[3].lon += c.moveLon;
        CMap map;
        EXPECT_TRUE(LoadText(file.Text(), map)) << ErrorLog().Text();
        std::vector<std::string> warnings;
        for (const std::string& line : LogLines())
            if (line.rfind("WARNING", 0) == 0) warnings.push_back(line);
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST_F(OziMapLoader, PointsOnALineCannotBeFitted) {
    SCalibrationFile file;
    file.points[2] = {20, 0, 37.3, 55.453125};  // points 1, 2 and 3 on one parallel
    CMap map;
    EXPECT_FALSE(LoadText(file.Text(), map));
    EXPECT_TRUE(LogHas("WARNING: Some points belong to a line.")) << ErrorLog().Text();
    EXPECT_FALSE(LogHas("Loading map image 'scan.ppm'..."));
}

TEST_F(OziMapLoader, AStopRequestEndsTheLoadWithoutAWord) {
    StopRequestFlag() = true;
    CMap map;
    EXPECT_FALSE(LoadText(SCalibrationFile{}.Text(), map));
    EXPECT_EQ(Warnings(), 0u) << ErrorLog().Text();
    EXPECT_TRUE(map.images.empty());
}

TEST_F(OziMapLoader, LinesAreCountedByLineFeeds) {
    // With LF line ends the image is still on line 3; a CR alone does not end a line's count.
    std::string text = SCalibrationFile{}.Text();
    std::string lf;
    for (const char ch : text)
        if (ch != '\r') lf += ch;
    CMap map;
    EXPECT_TRUE(LoadText(lf, map)) << ErrorLog().Text();

    ErrorLog().ClearLog();
    std::string crOnly;
    for (const char ch : text)
        if (ch != '\n') crOnly += ch;
    // Everything is line 1: the keys are read wherever they are, but there is no line 3.
    EXPECT_FALSE(LoadText(crOnly, map));
    EXPECT_TRUE(LogHas("WARNING: Can't open map image: .")) << ErrorLog().Text();
}
