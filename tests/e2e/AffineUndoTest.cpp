// A three-pair affine transformation placed with the mouse and applied, then undone, redone
// and undone again with the main window's keys in the affine dialog: the map saved after
// that must be the original exactly.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "CKarteoSession.h"
#include "E2eFixture.h"
#include "MapComparison.h"

namespace {

class AffineUndoTest : public CE2eTest {};

TEST_F(AffineUndoTest, UndoInTheDialogGivesBackTheMapExactly) {
    const std::string path = CopySample("sample.txt");
    const std::unique_ptr<CMap> original = LoadMap(path);

    CKarteoSession karteo(m_folder, m_desktop, {path});
    const SViewStateRecord loaded = karteo.WaitForReady();
    karteo.ChooseFromMenu("alt+t", "a");
    karteo.WaitForRender("the affine tool");
    const XWindowId dialog = karteo.WaitForWindow("^Affine transformation$");

    // Three pairs: a small rotation and stretch, as fitting a map to a scan gives.
    const int cx = loaded.left + loaded.width / 2;
    const int cy = loaded.top + loaded.height / 2;
    const struct {
        const char* pairKey;
        SRootPoint from, to;
    } pairs[] = {
        {"alt+1", {cx - 120, cy - 80}, {cx - 112, cy - 86}},
        {"alt+2", {cx + 130, cy - 60}, {cx + 133, cy - 51}},
        {"alt+3", {cx - 20, cy + 110}, {cx - 29, cy + 114}},
    };
    for (const auto& pair : pairs) {
        m_desktop.Focus(dialog);
        m_desktop.Key(pair.pairKey);
        // A mnemonic clicks its button as an animation that ends 100 ms later.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        m_desktop.Drag(pair.from, pair.to);
    }
    m_desktop.Screenshot(ScreenshotPath("affine-pairs"));

    m_desktop.Focus(dialog);
    m_desktop.Key("alt+a");
    const SViewStateRecord applied = karteo.WaitForRender(
        "the transformation", [&](const SViewStateRecord& r) { return !(r.bounds == loaded.bounds); });
    m_desktop.Screenshot(ScreenshotPath("affine-applied"));

    // Undo, redo and undo again with the keys of the main window, the dialog active.
    const auto hasBounds = [](const rect_t& bounds) {
        return [bounds](const SViewStateRecord& r) { return r.bounds == bounds; };
    };
    m_desktop.Key("ctrl+z");
    karteo.WaitForRender("the undo", hasBounds(loaded.bounds));
    m_desktop.Key("ctrl+y");
    karteo.WaitForRender("the redo", hasBounds(applied.bounds));
    m_desktop.Key("ctrl+z");
    karteo.WaitForRender("the second undo", hasBounds(loaded.bounds));

    // Save counts only a modified map, and saving clears the history: an identity shift
    // (one pair whose target is its source) makes it modified without moving a coordinate.
    // Escape in the dialog clears the current pair.
    m_desktop.Key("Escape");
    for (const char* pairKey : {"alt+2", "alt+1"}) {
        m_desktop.Key(pairKey);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        m_desktop.Key("Escape");
    }
    m_desktop.Click({cx, cy});
    m_desktop.Focus(dialog);
    m_desktop.Key("alt+a");
    karteo.WaitForRender("the identity shift");
    const auto savedAt = std::filesystem::last_write_time(path);
    m_desktop.Key("ctrl+s");
    karteo.WaitUntil("the map to be saved", [&] { return std::filesystem::last_write_time(path) != savedAt; });
    m_desktop.Key("ctrl+q");
    const SExitStatus exit = karteo.WaitForExit();
    ASSERT_TRUE(exit.Clean()) << exit.Describe() << "\n" << karteo.Log();

    const std::unique_ptr<CMap> undone = LoadMap(path);
    const SMapDifferences differences = CompareMaps(*original, *undone);
    EXPECT_TRUE(differences.Empty()) << Describe(differences);
}

}  // namespace
