// Scales typed into the toolbar's scale box as a person types them: a click into the box,
// the text and Enter (or a click on the map), after which the window has its keys again.

#include <gtest/gtest.h>

#include <cmath>

#include "CKarteoSession.h"
#include "E2eFixture.h"

namespace {

class TypedScaleTest : public CE2eTest {
protected:
    // The scale box's edit field: the widest run of white pixels in the toolbar, the band
    // just above the map view.
    SRootPoint FindScaleBox(const SViewStateRecord& view) const {
        const SScreenPixels screen = m_desktop.ScreenPixels(m_folder.File("screen.ppm"));
        SRootPoint best;
        int bestRun = 0;
        for (int y = view.top - 45; y < view.top - 3; ++y) {
            int run = 0;
            for (int x = view.left; x < view.left + view.width; ++x) {
                run = screen.IsWhite(x, y) ? run + 1 : 0;
                if (run > bestRun) {
                    bestRun = run;
                    best = {x - run + 8, y};
                }
            }
        }
        if (bestRun < 40) throw std::runtime_error("no scale box above the map view");
        return best;
    }

    void TypeIntoBox(SRootPoint box, const std::string& text) const {
        m_desktop.Click(box);
        m_desktop.Key("ctrl+a");
        m_desktop.Type(text);
    }
};

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f * b; }

TEST_F(TypedScaleTest, TypedScalesZoomAndTheKeysGoBackToTheWindow) {
    const std::string path = CopySample("sample.txt");
    CKarteoSession karteo(m_folder, m_desktop, {path});
    const SViewStateRecord loaded = karteo.WaitForReady();
    const SRootPoint box = FindScaleBox(loaded);

    TypeIntoBox(box, "2.5 km");
    m_desktop.Key("Return");
    karteo.WaitForRender("the typed 2.5 km", [](const SViewStateRecord& r) { return Near(r.scale, 62.5f); });
    m_desktop.Screenshot(karteo.MainWindow(), ScreenshotPath("typed-scale"));

    // Enter gave the keys back: keypad + zooms in rather than typing a "+".
    m_desktop.Key("KP_Add");
    karteo.WaitForRender("keypad + after the typed scale", [](const SViewStateRecord& r) { return r.scale < 62.4f; });

    // Leaving the box by a click on the map applies what was typed.
    TypeIntoBox(box, "300m");
    m_desktop.Click({loaded.left + loaded.width / 2, loaded.top + loaded.height / 2});
    karteo.WaitForRender("the typed 300m", [](const SViewStateRecord& r) { return Near(r.scale, 7.5f); });

    // Miles and Escape leave the scale; F5 still reaches the window and redraws at it.
    for (const char* finish : {"Return", "Escape"}) {
        TypeIntoBox(box, "5 mi");
        m_desktop.Key(finish);
        m_desktop.Key("F5");
        const SViewStateRecord after = karteo.WaitForRender(std::string("F5 after ") + finish);
        EXPECT_TRUE(Near(after.scale, 7.5f)) << finish << ": " << after.scale;
    }

    m_desktop.Key("ctrl+q");
    const SExitStatus exit = karteo.WaitForExit();
    EXPECT_TRUE(exit.Clean()) << exit.Describe() << "\n" << karteo.Log();
}

}  // namespace
