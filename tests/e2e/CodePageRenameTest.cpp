// A map maker renames a road of the sample map (code page 1250) by typing Polish letters into
// the label editor; Cyrillic, which the page cannot hold, is refused with the error box. The
// saved file holds the typed label in the map's code page.

#include <gtest/gtest.h>

#include <optional>

#include "CKarteoSession.h"
#include "CScreenMap.h"
#include "E2eFixture.h"
#include "MapComparison.h"
#include "model/CRgn.h"

namespace {

constexpr char kRoadLabel[] = "Main Street";
// "Główna Północna" and "москва" as the keys that type them (xdotool types the letters it
// maps to spare keys in lower case only).
constexpr char kPolishKeys[] = "G lstroke oacute w n a space P oacute lstroke n o c n a";
constexpr char kCyrillicKeys[] = "Cyrillic_em Cyrillic_o Cyrillic_es Cyrillic_ka Cyrillic_ve Cyrillic_a";
constexpr char kLabelBytes[] = "G\xb3\xf3wna P\xf3\xb3nocna";

// A point of the road in the middle of the view where a click selects the road.
std::optional<SClientPoint> RoadPoint(CScreenMap& screen, const CRgn& road) {
    for (const CRgnElement& e : road.Elements())
        for (const point_t& point : e.points) {
            const SClientPoint p = screen.ToClient(point);
            if (!screen.IsInMiddle(p)) continue;
            screen.ClearSelection();
            if (screen.SelectAt(p) == &road) return p;
        }
    return std::nullopt;
}

class CodePageRenameTest : public CE2eTest {
protected:
    // Opens the road's label editor through its context menu and types the keys.
    void TypeLabel(CKarteoSession& karteo, SRootPoint at, const std::string& keys) {
        m_desktop.Click(at);
        m_desktop.Click(at, 3);
        karteo.WaitUntil("the road's context menu", [&] { return m_desktop.HasOpenMenu(karteo.Pid()); });
        m_desktop.Key("n");
        karteo.WaitUntil("the context menu to close", [&] { return !m_desktop.HasOpenMenu(karteo.Pid()); });
        m_desktop.Key(keys);
        m_desktop.Key("Return");
    }
};

TEST_F(CodePageRenameTest, TypedLettersAreSavedInTheMapsCodePageAndOthersAreRefused) {
    const std::string path = CopySample("sample.txt");
    const std::unique_ptr<CMap> original = LoadMap(path);
    const CRgn* road = nullptr;
    for (const CRgn* r : SavedRegions(*original))
        if (r->kind == KIND_POLYLINE && r->label == kRoadLabel) road = r;
    ASSERT_NE(road, nullptr) << "the sample has no road " << kRoadLabel;

    CKarteoSession karteo(m_folder, m_desktop, {path});
    const SViewStateRecord loaded = karteo.WaitForReady();
    CScreenMap screen(*original, loaded);
    const std::optional<SClientPoint> at = RoadPoint(screen, *road);
    ASSERT_TRUE(at) << "no point of " << kRoadLabel << " can be clicked in the middle of the view";
    karteo.ChooseFromMenu("alt+t", "s");
    karteo.WaitForRender("the Select tool");

    TypeLabel(karteo, screen.ToRoot(*at), kPolishKeys);
    karteo.WaitForRender("the rename");

    TypeLabel(karteo, screen.ToRoot(*at), kCyrillicKeys);
    const XWindowId box = karteo.WaitForWindow("^Error$");
    m_desktop.Screenshot(box, ScreenshotPath("code-page-refused"));
    m_desktop.Focus(box);
    m_desktop.Key("Return");
    karteo.WaitUntil("the error box to close", [&] { return m_desktop.VisibleWindowsNamed("^Error$").empty(); });
    karteo.FocusMainWindow();

    m_desktop.Key("ctrl+s");
    m_desktop.Key("ctrl+q");
    const SExitStatus exit = karteo.WaitForExit();
    ASSERT_TRUE(exit.Clean()) << "karteo " << exit.Describe() << "\n" << karteo.Log();

    const std::unique_ptr<CMap> saved = LoadMap(path);
    const SMapDifferences differences = CompareMaps(*original, *saved);
    ASSERT_EQ(differences.labels.size(), 1u) << Describe(differences);
    EXPECT_EQ(differences.labels[0].after, kLabelBytes);
    EXPECT_TRUE(differences.others.empty()) << Describe(differences);
}

}  // namespace
