// An OziExplorer track added to the sample map through File > Add... is drawn with the map,
// can be deleted as a whole file, and never reaches the saved Polish file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <sstream>

#include "CKarteoSession.h"
#include "CScreenMap.h"
#include "E2eFixture.h"
#include "MapComparison.h"
#include "model/CRgn.h"

namespace {

// From the town centre eastwards past the sample's east edge, so that the map's bounds
// show whether the track has been merged in.
std::string TrackFile() {
    std::ostringstream out;
    out << "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\nReserved 3\r\n"
        << "0,2,255,Test track,0,0,2,8421376\r\n15\r\n";
    for (int k = 0; k < 15; ++k) {
        char line[80];
        std::snprintf(line, sizeof line, "%.6f,%.6f,%d,0,0,,\r\n", 49.514 + k * 0.0004, 19.430 + k * 0.0035,
                      k == 0 ? 1 : 0);
        out << line;
    }
    return out.str();
}

// A track vertex that a Select click selects the track at, in the middle of the view.
std::optional<SClientPoint> PickTrackVertex(CScreenMap& screen, const CMap& map) {
    for (const CRgn* r = map.firstInFile; r != nullptr; r = r->nextInFile) {
        if ((r->flags & RGN_ATTACHED) == 0) continue;
        for (const CRgnElement& element : r->Elements()) {
            for (const point_t& point : element.points) {
                const SClientPoint p = screen.ToClient(point);
                screen.ClearSelection();
                if (screen.IsInMiddle(p) && screen.SelectAt(p) == r) return p;
            }
        }
    }
    return std::nullopt;
}

struct SFileIdentity {
    ino_t inode = 0;
    timespec modified{};
};

SFileIdentity IdentityOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + path);
    return {st.st_ino, st.st_mtim};
}

bool SameFile(const SFileIdentity& a, const SFileIdentity& b) {
    return a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

class TrackTest : public CE2eTest {};

TEST_F(TrackTest, AddedTrackIsShownDeletedAndNotSaved) {
    const std::string path = CopySample("sample.txt");
    const std::string trackPath = m_folder.File("walk.plt");
    WriteWholeFile(trackPath, TrackFile());
    const std::unique_ptr<CMap> original = LoadMap(path);
    const SFileIdentity before = IdentityOf(path);

    CKarteoSession karteo(m_folder, m_desktop, {path});
    karteo.WaitForReady();

    // File > Add... is the third entry; the menu opens on the first.
    karteo.ChooseFromMenu("alt+f", "Down Down Return");
    karteo.WaitForWindow("^Add$");
    m_desktop.Type(trackPath);
    m_desktop.Key("Return");
    karteo.WaitUntil("the Add dialog to take the file", [&] { return m_desktop.VisibleWindowsNamed("^Add$").empty(); });
    // The window's map has the merged bounds once the track is in.
    std::unique_ptr<CMap> merged = LoadMap(path);
    merged->Merge(*LoadMap(trackPath));
    ASSERT_FALSE(merged->bounds == original->bounds);
    const SViewStateRecord added =
        karteo.WaitForReady([&](const SViewStateRecord& r) { return r.bounds == merged->bounds; });
    m_desktop.Screenshot(ScreenshotPath("track-added"));
    karteo.FocusMainWindow();

    CScreenMap screen(*merged, added);
    const std::optional<SClientPoint> vertex = PickTrackVertex(screen, *merged);
    ASSERT_TRUE(vertex) << "no vertex of the track can be clicked in the middle of the view";

    karteo.ChooseFromMenu("alt+t", "s");
    karteo.WaitForRender("the Select tool");
    m_desktop.Click(screen.ToRoot(*vertex));
    m_desktop.Key("Delete");
    karteo.WaitForRender("the deletion");
    m_desktop.Screenshot(ScreenshotPath("track-deleted"));

    m_desktop.Key("ctrl+s");
    m_desktop.Key("ctrl+q");
    const SExitStatus exit = karteo.WaitForExit();
    ASSERT_TRUE(exit.Clean()) << "karteo " << exit.Describe() << "\n" << karteo.Log();

    EXPECT_FALSE(SameFile(before, IdentityOf(path))) << "nothing was saved";
    const std::string text = ReadWholeFile(path);
    EXPECT_EQ(text.find(";@FILE"), std::string::npos) << text;
    const SCheckResult check = CheckWithCli(path);
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    const SMapDifferences differences = CompareMaps(*original, *LoadMap(path));
    EXPECT_TRUE(differences.Empty()) << Describe(differences);
}

}  // namespace
