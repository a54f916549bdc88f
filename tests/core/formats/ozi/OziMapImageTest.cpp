#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/formats/ozi/OziMapTestFixture.h"
#include "formats/ozi/OziImagePath.h"

using namespace ozitest;

namespace {

class OziMapImage : public COziMapTest {
protected:
    // Loads a calibration whose line 3 is image; the log lines from "Loading map image" on.
    std::vector<std::string> LoadImageLines(const std::string& image, bool expectLoaded, CMap& map) {
        SCalibrationFile file;
        file.image = image;
        EXPECT_EQ(Load(Write("scan.map", file.Text()), map), expectLoaded) << ErrorLog().Text();
        std::vector<std::string> lines = LogLines();
        const auto from = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.rfind("Loading map image", 0) == 0; });
        lines.erase(lines.begin(), from);
        if (expectLoaded && !lines.empty()) lines.pop_back();  // "Performing image transform..."
        return lines;
    }
};

}  // namespace

TEST(OziImagePath, WindowsPathsAreResolvedAgainstTheCalibrationFolder) {
    struct SCase {
        const char* written;
        const char* resolved;
        const char* beside;
    };
    const SCase cases[] = {
        {"C:\\Maps\\scan.jpg", "/Maps/scan.jpg", "/data/maps/scan.jpg"},
        {"scan.jpg", "/data/maps/scan.jpg", "/data/maps/scan.jpg"},
        {"sub\\scan.jpg", "/data/maps/sub/scan.jpg", "/data/maps/scan.jpg"},
        {"../images/scan.jpg", "/data/maps/../images/scan.jpg", "/data/maps/scan.jpg"},
        {"/srv/scan.jpg", "/srv/scan.jpg", "/data/maps/scan.jpg"},
        {"\\\\server\\share\\scan.jpg", "//server/share/scan.jpg", "/data/maps/scan.jpg"},
        {"", "/data/maps/", "/data/maps/"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(ResolveImagePath("/data/maps/scan.map", c.written), c.resolved) << c.written;
        EXPECT_EQ(ImagePathBesideCalibration("/data/maps/scan.map", c.written), c.beside) << c.written;
    }
    // A calibration named without a folder looks in the current one.
    EXPECT_EQ(ImagePathBesideCalibration("scan.map", "C:\\Maps\\scan.jpg"), "scan.jpg");
}

TEST_F(OziMapImage, TheImageIsFoundBesideTheCalibrationFile) {
    WriteGridImage("scan.ppm");
    CMap map;
    EXPECT_EQ(LoadImageLines("C:\\Maps\\scan.ppm", true, map), (std::vector<std::string>{
                                                                   "Loading map image 'C:\\Maps\\scan.ppm'...",
                                                                   "Failed to open 'C:\\Maps\\scan.ppm'.",
                                                                   "Trying '" + Dir() + "scan.ppm'...",
                                                               }));
    EXPECT_EQ(ErrorLog().GetWarningCount(), 0u) << ErrorLog().Text();
    ASSERT_EQ(map.images.size(), 1u);
}

TEST_F(OziMapImage, ARelativePathIsTakenFromTheCalibrationFolder) {
    WriteGridImage("images/scan.ppm");
    CMap map;
    EXPECT_EQ(LoadImageLines("images\\scan.ppm", true, map),
              (std::vector<std::string>{"Loading map image 'images\\scan.ppm'..."}));
}

TEST_F(OziMapImage, AnImageFoundNowhereFailsTheLoad) {
    CMap map;
    EXPECT_EQ(LoadImageLines("C:\\Maps\\scan.ppm", false, map), (std::vector<std::string>{
                                                                    "Loading map image 'C:\\Maps\\scan.ppm'...",
                                                                    "Failed to open 'C:\\Maps\\scan.ppm'.",
                                                                    "Trying '" + Dir() + "scan.ppm'...",
                                                                    "WARNING: Can't open map image: C:\\Maps\\scan.ppm.",
                                                                }));
    EXPECT_EQ(decoder.fileOpens, 0);
    // A folder of that name is no image either.
    std::filesystem::create_directories(Dir() + "scan.ppm");
    ErrorLog().ClearLog();
    EXPECT_EQ(LoadImageLines("scan.ppm", false, map).back(), "WARNING: Can't open map image: scan.ppm.");
    // Nor is a FIFO, which would keep the load waiting for a writer.
    ASSERT_EQ(mkfifo((Dir() + "pipe.ppm").c_str(), 0666), 0);
    ErrorLog().ClearLog();
    EXPECT_EQ(LoadImageLines("pipe.ppm", false, map).back(), "WARNING: Can't open map image: pipe.ppm.");
    EXPECT_EQ(decoder.fileOpens, 0);
}

TEST_F(OziMapImage, AnImageOfOnePixelInEitherDirectionIsRefused) {
    for (const auto& [width, height] : {std::pair{1, 30}, std::pair{40, 1}}) {
        ErrorLog().ClearLog();
        WriteGridImage("scan.ppm", width, height);
        CMap map;
        EXPECT_EQ(LoadImageLines("scan.ppm", false, map).back(), "WARNING: Image should have dimensions > 1 pixel.");
        EXPECT_TRUE(map.images.empty());
    }
    ErrorLog().ClearLog();
    WriteGridImage("scan.ppm", 2, 2);
    CMap map;
    LoadImageLines("scan.ppm", true, map);
    ASSERT_EQ(map.images.size(), 1u);
    EXPECT_EQ(map.images[0]->HalfWidth(), 1);
}

TEST_F(OziMapImage, EachDecoderFailureHasItsMessage) {
    struct SCase {
        const char* name;
        const char* image;  // written beside the calibration, as PPM
        SFakeDecoderBehaviour behaviour;
        bool loads;
        std::vector<std::string> lines;  // after "Loading map image"
    };
    const std::string dir = Dir();
    const auto failed = [&dir](const std::string& image) {
        return "WARNING: Failed to render image file: '" + dir + image + "'.";
    };
    const std::string tryPicture = "Trying to load map image using LoadPicture() API...";
    const SCase cases[] = {
        {"the library decodes it", "scan.png", {}, true, {}},
        {"neither decoder takes a png",
         "scan.png",
         {.fileStatus = EImageStatus::UnknownFormat},
         false,
         {"WARNING: Unknown image format.", tryPicture,
          "WARNING: Image type '.png' is not supported by LoadPicture() API.", failed("scan.png")}},
        {"no extension",
         "scan",
         {.fileStatus = EImageStatus::UnknownFormat},
         false,
         {"WARNING: Unknown image format.", tryPicture, "WARNING: Map image type is not supported.", failed("scan")}},
        {"the picture loader takes a bmp",
         "scan.BMP",
         {.fileStatus = EImageStatus::InvalidParameter},
         true,
         {"WARNING: GDI+ failed to load image. Error code: 2.", tryPicture}},
        {"the picture loader refuses a jpg",
         "scan.jpg",
         {.fileStatus = EImageStatus::UnknownFormat, .dataDecodes = false},
         false,
         {"WARNING: Unknown image format.", tryPicture,
          "WARNING: Failed to read map image: '" + dir + "scan.jpg'. Error code: 0x800a01e1.", failed("scan.jpg")}},
        {"no memory for a gif",
         "scan.gif",
         {.allocates = false},
         false,
         {"WARNING: Not enough memory to render image.", "Try to change current video mode to diminish color depth.",
          tryPicture, "WARNING: Failed to render map image: '" + dir + "scan.gif'. Error code: 0x8007000e.",
          failed("scan.gif")}},
        {"no memory for the 24-bit rows", "scan.png", {.converts = false}, false, {"WARNING: Not enough memory."}},
        {"rendering fails",
         "scan.tif",
         {.decodeStatus = EImageStatus::GenericError},
         false,
         {"WARNING: Failed to render image (error code=1).", tryPicture,
          "WARNING: Image type '.tif' is not supported by LoadPicture() API.", failed("scan.tif")}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog().ClearLog();
        decoder.behaviour = c.behaviour;
        WriteGridImage(c.image);
        CMap map;
        std::vector<std::string> lines = LoadImageLines(c.image, c.loads, map);
        ASSERT_FALSE(lines.empty());
        lines.erase(lines.begin());
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(map.images.size(), c.loads ? 1u : 0u);
    }
}

TEST_F(OziMapImage, ProgressRunsThroughDecodingCopyAndTransform) {
    WriteGridImage("scan.ppm", 40, 250);  // three blocks of rows to copy
    SCalibrationFile file;
    file.points = {{0, 0, 37.0, 55.0}, {39, 0, 37.609375, 55.0}, {39, 249, 37.609375, 51.109375},
                   {0, 249, 37.0, 51.109375}};
    CMap map;
    ASSERT_TRUE(Load(Write("scan.map", file.Text()), map)) << ErrorLog().Text();
    const std::vector<int>& p = status.progress;
    // Decoder steps, the copy in blocks of 100 rows, the transform row by row, the end;
    // the map checks then report from 50 on.
    const auto at = [&p](int value) { return std::find(p.begin(), p.end(), value) - p.begin(); };
    ASSERT_LT(at(100), static_cast<long>(p.size()));
    EXPECT_EQ(std::vector<int>(p.begin(), p.begin() + 5), (std::vector<int>{5, 6, 10, 14, 18}));
    EXPECT_EQ(p[5], 20);
    EXPECT_EQ(p[at(100) - 1], 99);
    EXPECT_TRUE(std::is_sorted(p.begin(), p.begin() + at(100) + 1));
    EXPECT_EQ(at(100) - 5, 80);  // every percent from 20 to 99 before the first 100
}

TEST_F(OziMapImage, AStopRequestEndsTheLoadWithoutAWord) {
    WriteGridImage("scan.ppm", 40, 250);
    struct SCase {
        const char* name;
        bool whileDecoding;
        int atProgress;  // the stop comes when this value is reported
    };
    const SCase cases[] = {
        {"while decoding", true, -1},
        {"while copying", false, 14},
        {"while transforming", false, 50},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog().ClearLog();
        StopRequestFlag() = false;
        decoder.behaviour.stopWhileDecoding = c.whileDecoding;
        status.onProgress = [&c](int percent) {
            if (percent == c.atProgress) StopRequestFlag() = true;
        };
        CMap map;
        EXPECT_FALSE(Load(Write("scan.map", SCalibrationFile{}.Text()), map));
        EXPECT_EQ(ErrorLog().GetWarningCount(), 0u) << ErrorLog().Text();
        EXPECT_TRUE(map.images.empty());
        EXPECT_EQ(decoder.dataOpens, 0);  // no second decoder after a stop
    }
}
