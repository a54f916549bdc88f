// Making maps as a map maker does: draw a road with three clicks, pick its type and type
// its label, save; copy a point of interest from one Karteo window into another; measure
// the distance between two points of interest and compare it with PROJ's geod.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "CKarteoSession.h"
#include "CScreenMap.h"
#include "E2eFixture.h"
#include "MapComparison.h"
#include "model/CRgn.h"

namespace {

constexpr char kNewLabel[] = "Nowa Droga";
constexpr int kClearance = 10;  // pixels from every vertex, so that no click snaps

// The free pixel nearest to the wanted one, on a spiral of 4-pixel steps.
std::optional<SClientPoint> FreePointNear(const CMap& map, const CScreenMap& screen, SClientPoint wanted) {
    std::vector<SClientPoint> vertices;
    for (const CRgn* r : SavedRegions(map)) {
        for (const CRgnElement& e : r->Elements())
            for (const point_t& p : e.points) vertices.push_back(screen.ToClient(p));
        for (const CRgnOrigin& o : r->Origins()) vertices.push_back(screen.ToClient(o.point));
    }
    for (int ring = 0; ring < 20; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dy = -ring; dy <= ring; ++dy) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const SClientPoint p{wanted.x + 4 * dx, wanted.y + 4 * dy};
                if (!screen.IsInMiddle(p)) continue;
                bool clear = true;
                for (const SClientPoint& v : vertices)
                    clear = clear && (std::abs(v.x - p.x) > kClearance || std::abs(v.y - p.y) > kClearance);
                if (clear) return p;
            }
        }
    }
    return std::nullopt;
}

// Points of interest that a Select click on their position selects, in file order.
std::vector<const CRgn*> ClickablePois(CScreenMap& screen, const CMap& map) {
    std::vector<const CRgn*> found;
    for (const CRgn* r : SavedRegions(map)) {
        if (r->kind != KIND_POI || r->Origins().empty() || r->label.empty()) continue;
        const SClientPoint p = screen.ToClient(r->Origins()[0].point);
        if (!screen.IsInMiddle(p)) continue;
        screen.ClearSelection();
        if (screen.SelectAt(p) == r) found.push_back(r);
    }
    return found;
}

const CRgn* FindRegion(const CMap& map, uint16_t kind, const std::string& label) {
    for (const CRgn* r : SavedRegions(map))
        if (r->kind == kind && r->label == label) return r;
    return nullptr;
}

// "Length: 4.924 km" or "Length: 849.6 m" in metres.
std::optional<double> MeasuredMetres(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    double value = 0;
    std::string unit;
    if (!(in >> word >> value >> unit) || word != "Length:") return std::nullopt;
    if (unit.rfind("km", 0) == 0) return value * 1000.0;
    if (unit.rfind("m", 0) == 0) return value;
    return std::nullopt;
}

class DrawAndMeasureTest : public CE2eTest {};

TEST_F(DrawAndMeasureTest, APolylineOfThreeClicksWithItsTypeAndLabelIsSaved) {
    const std::string path = CopySample("sample.txt");
    const std::unique_ptr<CMap> original = LoadMap(path);
    CKarteoSession karteo(m_folder, m_desktop, {path});
    const SViewStateRecord loaded = karteo.WaitForReady();
    CScreenMap screen(*original, loaded);

    const SClientPoint centre{loaded.width / 2, loaded.height / 2};
    std::vector<SClientPoint> clicks;
    for (const SClientPoint wanted : {SClientPoint{centre.x - 120, centre.y - 70}, SClientPoint{centre.x - 20, centre.y - 100},
                                      SClientPoint{centre.x + 110, centre.y - 60}}) {
        const std::optional<SClientPoint> p = FreePointNear(*original, screen, wanted);
        ASSERT_TRUE(p) << "no free pixel near " << wanted.x << "," << wanted.y;
        clicks.push_back(*p);
    }

    karteo.ChooseFromMenu("alt+t", "l");  // Draw polyline
    karteo.WaitForRender("the Draw polyline tool");
    m_desktop.Click(screen.ToRoot(clicks[0]));
    m_desktop.Click(screen.ToRoot(clicks[1]));
    m_desktop.MoveMouse(screen.ToRoot({clicks[2].x - 30, clicks[2].y}));
    karteo.WaitUntil("the rubber band's length and bearing", [&] {
        const std::vector<std::string> texts = karteo.ToolTexts();
        return !texts.empty() && texts.back().rfind("Segment: ", 0) == 0;
    });
    m_desktop.Screenshot(ScreenshotPath("draw-polyline"));
    m_desktop.DoubleClick(screen.ToRoot(clicks[2]));

    // The type by its code, typed into the list, then the label in the in-place editor.
    karteo.WaitForWindow("Change region type");
    m_desktop.Type("0x0006");
    m_desktop.Screenshot(ScreenshotPath("draw-polyline-type"));
    m_desktop.Key("Return");
    karteo.WaitForRender("the new road");
    m_desktop.Type(kNewLabel);
    m_desktop.Key("Return");
    karteo.WaitForRender("the label");
    m_desktop.Screenshot(ScreenshotPath("draw-polyline-done"));

    karteo.FocusMainWindow();
    m_desktop.Key("ctrl+s");
    m_desktop.Key("ctrl+q");
    const SExitStatus exit = karteo.WaitForExit();
    ASSERT_TRUE(exit.Clean()) << "karteo " << exit.Describe() << "\n" << karteo.Log();

    const std::string text = ReadWholeFile(path);
    EXPECT_NE(text.find("[RGN40]\r\nType=0x6\r\nLabel=Nowa Droga\r\nData0=("), std::string::npos);
    const SCheckResult check = CheckWithCli(path);
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;

    // The map compiler takes the new road too (where it is installed).
    if (access("/usr/bin/mkgmap", X_OK) == 0) {
        const std::string mp = m_folder.File("drawn.mp");
        WriteWholeFile(mp, text);
        const SToolResult compiled =
            RunTool({"/usr/bin/mkgmap", "--route", "--output-dir=" + m_folder.File("img"), mp}, {"LANG=C"},
                    std::chrono::seconds(120));
        EXPECT_EQ(compiled.exit.code, 0) << compiled.output;
    }

    const std::unique_ptr<CMap> saved = LoadMap(path);
    const std::vector<const CRgn*> regions = SavedRegions(*saved);
    ASSERT_EQ(regions.size(), SavedRegions(*original).size() + 1);
    const CRgn& road = *regions.back();  // at the end of the file order
    EXPECT_EQ(road.label, kNewLabel);
    EXPECT_EQ(road.kind, KIND_POLYLINE);
    EXPECT_EQ(road.typeCode, 0x06);
    ASSERT_EQ(road.Elements().size(), 1u);
    EXPECT_EQ(road.Elements()[0].level, 0u);
    ASSERT_EQ(road.Elements()[0].points.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const point_t expected = screen.ToMap(clicks[i]);
        EXPECT_NEAR(road.Elements()[0].points[i].x, expected.x, 1e-5) << i;
        EXPECT_NEAR(road.Elements()[0].points[i].y, expected.y, 1e-5) << i;
    }
}

TEST_F(DrawAndMeasureTest, ARegionCopiedInOneWindowPastesIntoAnother) {
    const std::string source = CopySample("sample.txt");
    const std::unique_ptr<CMap> original = LoadMap(source);
    // The second map: the sample's header and one point of interest of its own, on both
    // levels that must not be empty.
    const std::string sampleText = ReadWholeFile(source);
    const size_t headerEnd = sampleText.find("[END-IMG ID]");
    ASSERT_NE(headerEnd, std::string::npos);
    const std::string target = m_folder.File("other.txt");
    WriteWholeFile(target, sampleText.substr(0, headerEnd) +
                               "[END-IMG ID]\r\n\r\n[RGN10]\r\nType=0x2f01\r\nLabel=Marker\r\nData0=(49.60000,19.50000)\r\n"
                               "Data1=(49.60000,19.50000)\r\n[END]\r\n");

    CKarteoSession first(m_folder, m_desktop, {source});
    const SViewStateRecord loaded = first.WaitForReady();
    CScreenMap screen(*original, loaded);
    const std::vector<const CRgn*> pois = ClickablePois(screen, *original);
    ASSERT_FALSE(pois.empty()) << "no point of interest can be clicked in the middle of the view";
    const CRgn& poi = *pois.front();

    first.ChooseFromMenu("alt+t", "s");
    first.WaitForRender("the Select tool");
    m_desktop.Click(screen.ToRoot(screen.ToClient(poi.Origins()[0].point)));
    m_desktop.Key("ctrl+c");

    CTempFolder otherFolder;
    CKarteoSession second(otherFolder, m_desktop, {target});
    second.WaitForReady();
    second.FocusMainWindow();
    m_desktop.Key("ctrl+v");
    second.WaitForRender("the pasted region");
    m_desktop.Screenshot(ScreenshotPath("paste-between-windows"));
    m_desktop.Key("ctrl+s");
    m_desktop.Key("ctrl+q");
    const SExitStatus exit = second.WaitForExit();
    ASSERT_TRUE(exit.Clean()) << "karteo " << exit.Describe() << "\n" << second.Log();
    first.FocusMainWindow();
    m_desktop.Key("ctrl+q");
    ASSERT_TRUE(first.WaitForExit().Clean()) << first.Log();

    const std::unique_ptr<CMap> saved = LoadMap(target);
    const CRgn* pasted = FindRegion(*saved, KIND_POI, poi.label.str());
    ASSERT_NE(pasted, nullptr) << ReadWholeFile(target);
    EXPECT_EQ(pasted->typeCode, poi.typeCode);
    ASSERT_EQ(pasted->Origins().size(), 1u);
    EXPECT_EQ(pasted->Origins()[0].point, poi.Origins()[0].point);
    EXPECT_NE(FindRegion(*saved, KIND_POI, "Marker"), nullptr);
    const SCheckResult check = CheckWithCli(target);
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST_F(DrawAndMeasureTest, TheMeasuredDistanceBetweenTwoPoisAgreesWithGeod) {
    const std::string path = CopySample("sample.txt");
    const std::unique_ptr<CMap> original = LoadMap(path);
    CKarteoSession karteo(m_folder, m_desktop, {path});
    const SViewStateRecord loaded = karteo.WaitForReady();
    CScreenMap screen(*original, loaded);
    // Two points of interest far apart on the screen; the clicks snap to their positions.
    const std::vector<const CRgn*> pois = ClickablePois(screen, *original);
    const CRgn* from = nullptr;
    const CRgn* to = nullptr;
    int best = 0;
    for (const CRgn* a : pois)
        for (const CRgn* b : pois) {
            const SClientPoint pa = screen.ToClient(a->Origins()[0].point);
            const SClientPoint pb = screen.ToClient(b->Origins()[0].point);
            const int d = std::abs(pa.x - pb.x) + std::abs(pa.y - pb.y);
            if (d > best) {
                best = d;
                from = a;
                to = b;
            }
        }
    ASSERT_GT(best, 60) << "no two points of interest far enough apart";

    karteo.ChooseFromMenu("alt+t", "e");  // Measure
    karteo.WaitForRender("the Measure tool");
    m_desktop.Click(screen.ToRoot(screen.ToClient(from->Origins()[0].point)));
    m_desktop.DoubleClick(screen.ToRoot(screen.ToClient(to->Origins()[0].point)));
    std::optional<double> measured;
    karteo.WaitUntil("the measured length", [&] {
        const std::vector<std::string> texts = karteo.ToolTexts();
        if (texts.empty()) return false;
        measured = MeasuredMetres(texts.back());
        return measured.has_value();
    });
    m_desktop.Screenshot(ScreenshotPath("measure"));

    const point_t a = from->Origins()[0].point;
    const point_t b = to->Origins()[0].point;
    const std::string input = m_folder.File("geod-in.txt");
    std::ostringstream line;
    line.precision(10);
    line << a.y << ' ' << a.x << ' ' << b.y << ' ' << b.x << '\n';
    WriteWholeFile(input, line.str());
    const SToolResult geod = RunTool({"/usr/bin/geod", "-I", "+ellps=WGS84", "-f", "%.4f", input}, {"LANG=C"});
    ASSERT_EQ(geod.exit.code, 0) << geod.output;
    std::istringstream out(geod.output);
    double az1 = 0, az2 = 0, metres = 0;
    ASSERT_TRUE(out >> az1 >> az2 >> metres) << geod.output;
    EXPECT_NEAR(*measured, metres, metres * 0.001) << from->label << " to " << to->label;
    m_desktop.Key("ctrl+q");
    EXPECT_TRUE(karteo.WaitForExit().Clean());
}

}  // namespace
