// A map maker finds a city on a Baltic map by its name and by its position, and zooms with
// the wheel where the pointer is: Ctrl+F, "Riga", Enter; Ctrl+G and a typed position; a
// wheel turn over the map.

#include <gtest/gtest.h>

#include <cmath>

#include "CKarteoSession.h"
#include "CScreenMap.h"
#include "E2eFixture.h"
#include "MapComparison.h"
#include "model/CRgn.h"

namespace {

// Three capitals, the coast between them and the gulf as an area, a port; Riga's label in
// code page 1257 with its long i.
std::string BalticMap() {
    return "[IMG ID]\r\nID=1\r\nName=Baltic\r\nCodePage=1257\r\nLblCoding=9\r\nLevels=2\r\nLevel0=24\r\nLevel1=18\r\n"
           "Zoom0=0\r\nZoom1=1\r\n[END-IMG ID]\r\n\r\n"
           "[RGN80]\r\nType=0x3c\r\nLabel=Rigas licis\r\nData0=(57.0,23.5),(57.0,24.0),(57.8,24.3),(58.3,23.4),(57.5,22.6)\r\n[END]\r\n\r\n"
           "[RGN40]\r\nType=0x15\r\nData0=(54.6,21.0),(56.9,24.1),(59.4,24.7)\r\n[END]\r\n\r\n"
           "[RGN20]\r\nType=0x03\r\nLabel=Tallinn\r\nOrigin0=(59.437,24.745)\r\n[END]\r\n\r\n"
           "[RGN20]\r\nType=0x03\r\nLabel=R\xeega\r\nOrigin0=(56.949,24.105)\r\n[END]\r\n\r\n"
           "[RGN20]\r\nType=0x03\r\nLabel=Vilnius\r\nOrigin0=(54.687,25.279)\r\n[END]\r\n\r\n"
           "[RGN10]\r\nType=0x2f01\r\nLabel=Rigas osta\r\nOrigin0=(57.03,24.05)\r\n[END]\r\n";
}

class FindPlaceTest : public CE2eTest {};

TEST_F(FindPlaceTest, SearchForRigaCentresAndSelectsIt) {
    const std::string path = m_folder.File("baltic.txt");
    WriteWholeFile(path, BalticMap());
    const std::unique_ptr<CMap> map = LoadMap(path);
    const CRgn* riga = nullptr;
    for (const CRgn* r : SavedRegions(*map))
        if (r->label == "R\xeega") riga = r;
    ASSERT_NE(riga, nullptr);

    CKarteoSession karteo(m_folder, m_desktop, {path});
    const SViewStateRecord loaded = karteo.WaitForReady();

    m_desktop.Key("ctrl+f");
    karteo.WaitForWindow("^Search$");
    m_desktop.Type("Riga");
    m_desktop.Screenshot(ScreenshotPath("find-place-search"));
    m_desktop.Key("Return");
    const SViewStateRecord found =
        karteo.WaitForRender("the view on Riga", [](const SViewStateRecord& r) { return r.selected == 1; });
    m_desktop.Screenshot(ScreenshotPath("find-place-riga"));

    // Riga, the city (the search ranks the whole-word match first), is selected.
    EXPECT_EQ(found.selectedLine, riga->line);
    EXPECT_LT(found.scale, loaded.scale);
    // It is in the middle of the view.
    CScreenMap screen(*map, found);
    const SClientPoint at = screen.ToClient(riga->Elements().empty() ? riga->Origins().at(0).point : riga->Elements()[0].points.at(0));
    EXPECT_LE(std::abs(at.x - found.width / 2), 1);
    EXPECT_LE(std::abs(at.y - found.height / 2), 1);
}

TEST_F(FindPlaceTest, GoToAndTheWheelZoomWhereTheyAreAsked) {
    const std::string path = m_folder.File("baltic.txt");
    WriteWholeFile(path, BalticMap());
    const std::unique_ptr<CMap> map = LoadMap(path);

    CKarteoSession karteo(m_folder, m_desktop, {path});
    const SViewStateRecord loaded = karteo.WaitForReady();

    // A wheel turn away from oneself over the map: closer, the point under the pointer kept.
    CScreenMap before(*map, loaded);
    const SClientPoint pointer{loaded.width / 3, loaded.height / 3};
    const point_t under = before.ToMap(pointer);
    m_desktop.MoveMouse(before.ToRoot(pointer));
    m_desktop.Click(before.ToRoot(pointer), 4);
    const SViewStateRecord zoomed =
        karteo.WaitForRender("the wheel zoom", [&](const SViewStateRecord& r) { return r.scale < loaded.scale; });
    CScreenMap after(*map, zoomed);
    const point_t still = after.ToMap(pointer);
    EXPECT_NEAR(still.x, under.x, 2.5 / after.View().PixelsPerDegreeX());
    EXPECT_NEAR(still.y, under.y, 2.5 / after.View().PixelsPerDegreeY());

    // Go to Tallinn's old town in degrees and minutes.
    karteo.FocusMainWindow();
    m_desktop.Key("ctrl+g");
    karteo.WaitForWindow("^Go to$");
    m_desktop.Type("N59 26.2 E24 44.7");
    m_desktop.Key("Return");
    const SViewStateRecord there = karteo.WaitForRender("the view on the position");
    m_desktop.Screenshot(ScreenshotPath("find-place-goto"));
    CScreenMap screen(*map, there);
    const SClientPoint at = screen.ToClient({24.745f, 59.43667f});
    EXPECT_LE(std::abs(at.x - there.width / 2), 1);
    EXPECT_LE(std::abs(at.y - there.height / 2), 1);
}

}  // namespace
