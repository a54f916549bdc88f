// Projected calibrations against GDAL's OZI driver: for sheets in UTM (both hemispheres),
// Transverse Mercator with its own origin, scale and false easting, Lambert Conformal
// Conic and Mercator, gdalinfo gives the sheet's geotransform from its Point lines, PROJ's
// cs2cs turns grid positions into longitude and latitude, and our placement must put
// those positions on the same pixels within half a pixel.

#include <gtest/gtest.h>
#include <simdjson.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "core/formats/polish/CTempFolder.h"
#include "formats/ozi/COziMapLoader.h"
#include "io/CErrorLog.h"

namespace {

struct SGridPoint {
    double e = 0;
    double n = 0;
};

struct SLonLat {
    double lon = 0;
    double lat = 0;
};

std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

bool Have(const char* program) { return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0; }

// PROJ's cs2cs, from the sheet's grid to WGS 84 longitude and latitude.
std::vector<SLonLat> GridToLonLat(const std::string& folder, const std::string& definition,
                                  const std::vector<SGridPoint>& points,
                                  const std::string& geographic = "+proj=longlat +datum=WGS84") {
    const std::string input = folder + "/grid.txt";
    {
        std::ofstream out(input);
        char line[80];
        for (const SGridPoint& p : points) {
            std::snprintf(line, sizeof line, "%.6f %.6f\n", p.e, p.n);
            out << line;
        }
    }
    std::istringstream lines(
        Run("cs2cs -f %.12f " + definition + " +to " + geographic + " < '" + input + "'"));
    std::vector<SLonLat> result;
    SLonLat p;
    double height = 0;
    while (lines >> p.lon >> p.lat >> height) result.push_back(p);
    return result;
}

struct SSheet {
    const char* name;
    const char* mapProjection;  // as the .map file names it
    const char* setup;          // the Projection Setup fields
    const char* definition;     // the same system for cs2cs
    int zone;                   // written into the Point lines' grid part, 0 for none
    char hemisphere;
    SGridPoint northWest;       // grid position of pixel (0, 0)
    double metresPerPixel;
    // The datum line and the geographic system of the file's positions, when not WGS 84.
    const char* datumLine = "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84";
    const char* geographic = "+proj=longlat +datum=WGS84";
};

constexpr int kWidth = 1000;
constexpr int kHeight = 800;

// The calibration file as OziExplorer writes it: Point lines (which GDAL reads) and the
// MMPXY/MMPLL corners (which we read), all four corners of the sheet.
std::string MapFile(const SSheet& sheet, const std::vector<SLonLat>& corners) {
    const int px[4] = {0, kWidth - 1, kWidth - 1, 0};
    const int py[4] = {0, 0, kHeight - 1, kHeight - 1};
    std::string text = "OziExplorer Map Data File Version 2.2\r\nsheet\r\nsheet.ppm\r\n1 ,Map Code,\r\n" +
                       std::string(sheet.datumLine) +
                       "\r\nReserved 1\r\nReserved 2\r\n"
                       "Magnetic Variation,,,E\r\nMap Projection," +
                       std::string(sheet.mapProjection) + ",PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n";
    char line[400];
    for (int i = 0; i < 4; ++i) {
        const SLonLat& c = corners[static_cast<size_t>(i)];
        const double lat = std::fabs(c.lat);
        const double lon = std::fabs(c.lon);
        const SGridPoint g{sheet.northWest.e + px[i] * sheet.metresPerPixel, sheet.northWest.n - py[i] * sheet.metresPerPixel};
        std::string grid = " grid,   ,           ,           ,";
        if (sheet.zone != 0) {
            std::snprintf(line, sizeof line, " grid, %3d,%12.3f,%12.3f,%c", sheet.zone, g.e, g.n, sheet.hemisphere);
            grid = line;
        }
        std::snprintf(line, sizeof line, "Point%02d,xy,%5d,%5d,in, deg,%4d,%14.10f,%c,%4d,%14.10f,%c,", i + 1, px[i],
                      py[i], static_cast<int>(lat), (lat - std::floor(lat)) * 60, c.lat < 0 ? 'S' : 'N',
                      static_cast<int>(lon), (lon - std::floor(lon)) * 60, c.lon < 0 ? 'W' : 'E');
        text += line + grid + "\r\n";
    }
    text += "Projection Setup," + std::string(sheet.setup) + "\r\nMM0,Yes\r\nMMPNUM,4\r\n";
    for (int i = 0; i < 4; ++i) {
        std::snprintf(line, sizeof line, "MMPXY,%d,%d,%d\r\n", i + 1, px[i], py[i]);
        text += line;
    }
    for (int i = 0; i < 4; ++i) {
        std::snprintf(line, sizeof line, "MMPLL,%d,%16.10f,%16.10f\r\n", i + 1, corners[static_cast<size_t>(i)].lon,
                      corners[static_cast<size_t>(i)].lat);
        text += line;
    }
    std::snprintf(line, sizeof line, "IWH,Map Image Width/Height,%d,%d\r\n", kWidth, kHeight);
    return text + line;
}

// GDAL's geotransform of the sheet: grid = (g0 + x g1 + y g2, g3 + x g4 + y g5).
std::array<double, 6> GdalGeoTransform(const std::string& mapPath) {
    const std::string json = Run("gdalinfo -json '" + mapPath + "' 2>/dev/null");
    std::array<double, 6> gt{};
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    simdjson::dom::array values;
    if (parser.parse(json).get(root) != simdjson::SUCCESS || root["geoTransform"].get_array().get(values) != simdjson::SUCCESS)
        return gt;
    size_t i = 0;
    for (simdjson::dom::element v : values)
        if (i < 6 && v.get_double().get(gt[i]) == simdjson::SUCCESS) ++i;
    return gt;
}

SGridPoint Apply(const std::array<double, 6>& gt, double x, double y) {
    return {gt[0] + x * gt[1] + y * gt[2], gt[3] + x * gt[4] + y * gt[5]};
}

}  // namespace

TEST(OziProjectionGdal, ProjectedSheetsLieWhereGdalPutsThem) {
    if (!Have("gdalinfo") || !Have("cs2cs")) GTEST_SKIP() << "GDAL's gdalinfo or PROJ's cs2cs is not installed";
    const SSheet sheets[] = {
        {"UTM 34 north", "(UTM) Universal Transverse Mercator", ",,,,,,,,,", "+proj=utm +zone=34 +datum=WGS84", 34, 'N',
         {400000, 5580000}, 100},
        {"UTM 19 south", "(UTM) Universal Transverse Mercator", ",,,,,,,,,", "+proj=utm +zone=19 +south +datum=WGS84", 19,
         'S', {300000, 6280000}, 100},
        // No zone in the Point lines: it comes from the sheet's position.
        {"UTM 33 guessed", "(UTM) Universal Transverse Mercator", ",,,,,,,,,", "+proj=utm +zone=33 +datum=WGS84", 0, 'N',
         {420000, 5350000}, 50},
        {"Transverse Mercator off its meridian", "Transverse Mercator",
         "     0.000000000,    21.000000000,     0.999900000,       500000.00,           0.00,,,,,",
         "+proj=tmerc +lat_0=0 +lon_0=21 +k=0.9999 +x_0=500000 +y_0=0 +datum=WGS84", 0, 'N', {550000, 5780000}, 100},
        {"Lambert Conformal Conic", "Lambert Conformal Conic",
         "    47.500000000,    13.333333333,     1.000000000,       400000.00,       400000.00,    49.000000000,    "
         "46.000000000,,,",
         "+proj=lcc +lat_0=47.5 +lon_0=13.333333333 +lat_1=49 +lat_2=46 +x_0=400000 +y_0=400000 +datum=WGS84", 0, 'N',
         {300000, 470000}, 150},
        {"Mercator", "Mercator", "     0.000000000,     0.000000000,     1.000000000,            0.00,            0.00,,,,,",
         "+proj=merc +lon_0=0 +k=1 +x_0=0 +y_0=0 +datum=WGS84", 0, 'N', {2000000, 6600000}, 100},
        // A Gauss-Krueger sheet on Pulkovo 1942: its positions are converted to WGS 84
        // before the fit, and every output position goes back through the datum shift.
        {"Pulkovo 1942 Gauss-Krueger zone 7", "Transverse Mercator",
         "     0.000000000,    39.000000000,     1.000000000,      7500000.00,           0.00,,,,,",
         "+proj=tmerc +lat_0=0 +lon_0=39 +k=1 +x_0=7500000 +y_0=0 +ellps=krass "
         "+towgs84=23.92,-141.27,-80.9,0,0.35,0.82,-0.12",
         0, 'N', {7420000, 6200000}, 100, "Pulkovo 1942 (1),WGS 84,   0.0000,   0.0000,WGS 84",
         "+proj=longlat +ellps=krass +towgs84=23.92,-141.27,-80.9,0,0.35,0.82,-0.12"},
    };
    CTempFolder folder;
    {
        std::ofstream image(folder.File("sheet.ppm"), std::ios::binary);
        image << "P6\n" << kWidth << ' ' << kHeight << "\n255\n" << std::string(static_cast<size_t>(kWidth) * kHeight * 3, '\x80');
    }
    for (const SSheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        ErrorLog().ClearLog();
        const double m = sheet.metresPerPixel;
        const std::vector<SLonLat> corners = GridToLonLat(
            folder.Path(), sheet.definition,
            {{sheet.northWest.e, sheet.northWest.n},
             {sheet.northWest.e + (kWidth - 1) * m, sheet.northWest.n},
             {sheet.northWest.e + (kWidth - 1) * m, sheet.northWest.n - (kHeight - 1) * m},
             {sheet.northWest.e, sheet.northWest.n - (kHeight - 1) * m}},
            sheet.geographic);
        ASSERT_EQ(corners.size(), 4u);
        const std::string text = MapFile(sheet, corners);
        const std::string path = folder.Write("sheet.map", text);

        const std::array<double, 6> gt = GdalGeoTransform(path);
        ASSERT_NE(gt[1], 0) << "gdalinfo gave no geotransform";
        COziMapLoader loader;
        const std::optional<SImagePlacement> placement =
            loader.ReadCalibration(text.data(), static_cast<uint32_t>(text.size()));
        ASSERT_TRUE(placement) << ErrorLog().Text();
        ASSERT_TRUE(placement->projected) << "placed without its projection";
        EXPECT_EQ(ErrorLog().GetWarningCount(), 0u) << ErrorLog().Text();

        // The corners, the middles of the edges and the centre, as gdalinfo lists them.
        std::vector<std::array<double, 2>> pixels;
        for (double x : {0.0, kWidth / 2.0, static_cast<double>(kWidth)})
            for (double y : {0.0, kHeight / 2.0, static_cast<double>(kHeight)}) pixels.push_back({x, y});
        std::vector<SGridPoint> grid;
        for (const auto& p : pixels) grid.push_back(Apply(gt, p[0], p[1]));
        const std::vector<SLonLat> positions = GridToLonLat(folder.Path(), sheet.definition, grid);
        ASSERT_EQ(positions.size(), pixels.size());
        const auto projection = placement->projected->projection->Clone();
        double worst = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            double e = positions[i].lon;
            double n = positions[i].lat;
            projection->Forward(&e, &n, 1);
            const auto& fit = *placement->projected;
            const double x = fit.x.a * e + fit.x.b * n + fit.x.c;
            const double y = fit.y.a * e + fit.y.b * n + fit.y.c;
            const double off = std::hypot(x - pixels[i][0], y - pixels[i][1]);
            worst = std::max(worst, off);
            EXPECT_LT(off, 0.5) << "pixel " << pixels[i][0] << "," << pixels[i][1] << " placed at " << x << "," << y;
        }
        // The edges bulge beyond the corners in longitude and latitude: the placed
        // rectangle holds the middle of every edge too, so no strip of the sheet is cut.
        const double midX = (kWidth - 1) / 2.0;
        const double midY = (kHeight - 1) / 2.0;
        std::vector<SGridPoint> edges;
        for (const auto& [x, y] : {std::pair{midX, 0.0}, std::pair{midX, kHeight - 1.0}, std::pair{0.0, midY},
                                   std::pair{kWidth - 1.0, midY}})
            edges.push_back(Apply(gt, x, y));
        for (const SLonLat& p : GridToLonLat(folder.Path(), sheet.definition, edges)) {
            EXPECT_GE(p.lon, placement->rect.x0 - 1e-9);
            EXPECT_LE(p.lon, placement->rect.x1 + 1e-9);
            EXPECT_GE(p.lat, placement->rect.y0 - 1e-9);
            EXPECT_LE(p.lat, placement->rect.y1 + 1e-9);
        }
        RecordProperty(std::string(sheet.name) + " worst pixel offset", std::to_string(worst));
        std::printf("  %-40s worst offset from GDAL %.2e px\n", sheet.name, worst);
    }
}
