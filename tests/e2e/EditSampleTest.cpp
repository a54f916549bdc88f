// A map maker's session on the sample map: zoom in, rename a road through its context menu
// and the label editor, delete a point of interest and undo that, move a vertex of the
// road, save and quit. The saved file must hold exactly these changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "CKarteoSession.h"
#include "CScreenMap.h"
#include "E2eFixture.h"
#include "MapComparison.h"
#include "model/CRgn.h"

namespace {

constexpr char kRoadLabel[] = "Main Street";
constexpr char kNewLabel[] = "Nowa Droga";
constexpr int kMoveX = 26;
constexpr int kMoveY = 18;

SClientPoint Offset(SClientPoint p) { return {p.x + kMoveX, p.y + kMoveY}; }

const CRgn* FindRegion(const CMap& map, uint16_t kind, const std::string& label) {
    for (const CRgn* r : SavedRegions(map))
        if (r->kind == kind && r->label == label) return r;
    return nullptr;
}

std::size_t PositionOf(const CMap& map, const CRgn* region) {
    const std::vector<const CRgn*> regions = SavedRegions(map);
    return static_cast<std::size_t>(std::find(regions.begin(), regions.end(), region) - regions.begin());
}

struct SVertexPick {
    SClientPoint at;
    SPointHit point;
};

// A vertex of the road where a Select click selects the road and the Move points tool then
// takes exactly this vertex, in the middle of the view with room to move it there.
std::optional<SVertexPick> PickRoadVertex(CScreenMap& screen, const CRgn& road) {
    for (std::size_t e = 0; e < road.Elements().size(); ++e) {
        CPointView points = road.Elements()[e].points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const SClientPoint p = screen.ToClient(points[i]);
            if (!screen.IsInMiddle(p) || !screen.IsInMiddle(Offset(p))) continue;
            screen.ClearSelection();
            if (screen.SelectAt(p) != &road) continue;
            const std::optional<SPointHit> hit = screen.PointAt(p);
            if (hit && hit->region == &road && hit->element == e && hit->index == i) return SVertexPick{p, *hit};
        }
    }
    return std::nullopt;
}

// A point of interest that a Select click on its position selects, well away from the vertex.
const CRgn* PickPoi(CScreenMap& screen, const CMap& map, SClientPoint vertex) {
    for (const CRgn* r : SavedRegions(map)) {
        if (r->kind != KIND_POI || r->Origins().empty()) continue;
        const SClientPoint p = screen.ToClient(r->Origins()[0].point);
        if (!screen.IsInMiddle(p) || (std::abs(p.x - vertex.x) < 12 && std::abs(p.y - vertex.y) < 12)) continue;
        screen.ClearSelection();
        if (screen.SelectAt(p) == r) return r;
    }
    return nullptr;
}

// The positions picked on one record still hold on the other.
bool SameView(const SViewStateRecord& a, const SViewStateRecord& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height && a.scale == b.scale &&
           a.scrollX == b.scrollX && a.scrollY == b.scrollY && a.scrollPosX == b.scrollPosX &&
           a.scrollPosY == b.scrollPosY && a.level == b.level;
}

class EditSampleTest : public CE2eTest {};

TEST_F(EditSampleTest, RenameDeleteUndoAndMoveAreSavedExactly) {
    const std::string path = CopySample("sample.txt");
    const std::unique_ptr<CMap> original = LoadMap(path);
    const CRgn* road = FindRegion(*original, KIND_POLYLINE, kRoadLabel);
    ASSERT_NE(road, nullptr) << "the sample has no road " << kRoadLabel;

    CKarteoSession karteo(m_folder, m_desktop, {path});
    const SViewStateRecord loaded = karteo.WaitForReady();
    m_desktop.Screenshot(karteo.MainWindow(), ScreenshotPath("window"));

    m_desktop.Key("KP_Add");
    const SViewStateRecord zoomed =
        karteo.WaitForRender("the zoom in", [&](const SViewStateRecord& r) { return r.scale < loaded.scale; });

    CScreenMap screen(*original, zoomed);
    const std::optional<SVertexPick> vertex = PickRoadVertex(screen, *road);
    ASSERT_TRUE(vertex) << "no vertex of " << kRoadLabel << " can be clicked in the middle of the view";
    const CRgn* poi = PickPoi(screen, *original, vertex->at);
    ASSERT_NE(poi, nullptr) << "no point of interest can be clicked in the middle of the view";
    const SClientPoint target = Offset(vertex->at);

    // The Select tool, then the road's context menu and its label editor.
    karteo.ChooseFromMenu("alt+t", "s");
    karteo.WaitForRender("the Select tool");
    m_desktop.Click(screen.ToRoot(vertex->at));
    m_desktop.Click(screen.ToRoot(vertex->at), 3);
    karteo.WaitUntil("the road's context menu", [&] { return m_desktop.HasOpenMenu(karteo.Pid()); });
    m_desktop.Key("n");
    karteo.WaitUntil("the context menu to close", [&] { return !m_desktop.HasOpenMenu(karteo.Pid()); });
    m_desktop.Type(kNewLabel);
    m_desktop.Screenshot(ScreenshotPath("edit-sample-rename"));
    m_desktop.Key("Return");
    karteo.WaitForRender("the rename");

    // Delete a point of interest and take it back.
    m_desktop.Click(screen.ToRoot(screen.ToClient(poi->Origins()[0].point)));
    m_desktop.Key("Delete");
    karteo.WaitForRender("the deletion");
    m_desktop.Key("ctrl+z");
    karteo.WaitForRender("the undo");
    m_desktop.Key("Escape");

    // Move points: a click selects the road, a drag moves the vertex.
    karteo.ChooseFromMenu("alt+t", "m");
    const SViewStateRecord beforeMove = karteo.WaitForRender("the Move points tool");
    ASSERT_TRUE(SameView(beforeMove, zoomed)) << "the view moved during the edits";
    m_desktop.Click(screen.ToRoot(vertex->at));
    m_desktop.Drag(screen.ToRoot(vertex->at), screen.ToRoot(target));
    karteo.WaitForRender("the moved vertex");
    m_desktop.Screenshot(ScreenshotPath("edit-sample"));

    m_desktop.Key("ctrl+s");
    m_desktop.Key("ctrl+q");
    const SExitStatus exit = karteo.WaitForExit();
    ASSERT_TRUE(exit.Clean()) << "karteo " << exit.Describe() << "\n" << karteo.Log();

    const SCheckResult check = CheckWithCli(path);
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;

    const std::unique_ptr<CMap> saved = LoadMap(path);
    const SMapDifferences differences = CompareMaps(*original, *saved);
    const std::size_t roadAt = PositionOf(*original, road);
    ASSERT_EQ(differences.labels.size(), 1u) << Describe(differences);
    EXPECT_EQ(differences.labels[0].region, roadAt);
    EXPECT_EQ(differences.labels[0].after, kNewLabel);
    ASSERT_EQ(differences.points.size(), 1u) << Describe(differences);
    const SPointMove& moved = differences.points[0];
    EXPECT_EQ(moved.region, roadAt);
    EXPECT_EQ(moved.element, vertex->point.element);
    EXPECT_EQ(moved.index, vertex->point.index);
    // The release pixel's map position, as the file's five decimals keep it.
    const point_t expected = screen.ToMap(target);
    EXPECT_NEAR(moved.after.x, expected.x, 1e-5);
    EXPECT_NEAR(moved.after.y, expected.y, 1e-5);
    EXPECT_TRUE(differences.others.empty()) << Describe(differences);
    EXPECT_NE(FindRegion(*saved, KIND_POI, poi->label.str()), nullptr) << "the undone deletion of " << poi->label;
}

}  // namespace
