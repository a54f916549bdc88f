#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CStatusBar.h"
#include "app/IStatusBarView.h"
#include "app/StatusTexts.h"

namespace {

class CRecordingBar final : public IStatusBarView {
public:
    void ShowPartText(int part, std::string_view text) override {
        shown.push_back(std::to_string(part) + ":" + std::string(text));
    }
    void ShowProgress(int percent) override { shown.push_back("bar:" + std::to_string(percent)); }
    std::vector<std::string> shown;
};

TEST(StatusTexts, CursorPositionLatitudeFirstWithHemispheres) {
    struct SCase {
        float lon, lat;
        const char* text;
    };
    const SCase cases[] = {
        {19.5f, 49.25f, "N 49.25000, E 19.50000"},
        {-0.125f, -33.5f, "S 33.50000, W 0.12500"},
        {0, 0, "S 0.00000, W 0.00000"},           // exactly 0 is south and west
        {200, 95, "N 90.00000, E 180.00000"},     // clamped to the globe
        {-181, -90.5f, "S 90.00000, W 180.00000"},
    };
    for (const SCase& c : cases) EXPECT_EQ(FormatCursorPosition(c.lon, c.lat), c.text) << c.text;
}

TEST(StatusTexts, PercentTitleAndReady) {
    EXPECT_EQ(FormatPercent(5), "  5%");
    EXPECT_EQ(FormatPercent(100), " 100%");  // the blank flag always leaves room for a sign
    EXPECT_EQ(FormatWindowTitle(""), "Karteo");
    EXPECT_EQ(FormatWindowTitle("/maps/a%d.txt"), "/maps/a%d.txt - Karteo");
    EXPECT_EQ(ReadyText(0), "Ready");
    EXPECT_EQ(ReadyText(3), "Ready*");
}

TEST(StatusBar, TextAndProgressPassOnlyChanges) {
    CRecordingBar view;
    CStatusBar bar(&view);
    bar.SetStatusText("Loading map...");
    bar.SetStatusText("Loading map...");
    bar.SetProgress(0);  // already 0
    bar.SetProgress(42);
    bar.SetProgress(42);
    bar.SetProgress(250);
    EXPECT_EQ(view.shown, (std::vector<std::string>{"0:Loading map...", "bar:42", "2: 42%", "bar:100", "2: 100%"}));
    bar.SetProgress(-3);
    EXPECT_EQ(bar.Progress(), 0);
    EXPECT_EQ(bar.PartText(CStatusBar::kPercent), "  0%");
}

TEST(StatusBar, ClearStatusEmptiesTheInformationParts) {
    CRecordingBar view;
    CStatusBar bar(&view);
    bar.SetProgress(60);
    bar.SetPartText(CStatusBar::kScaleRatio, "1 : 2000000");
    bar.SetPartText(CStatusBar::kLevelText, " =Level0");
    bar.ShowCursorPosition(19, 49);
    EXPECT_EQ(bar.PartText(CStatusBar::kPosition), "N 49.00000, E 19.00000");
    bar.ClearStatus();

    EXPECT_EQ(bar.PartText(CStatusBar::kText), "No file(s)");
    EXPECT_EQ(bar.Progress(), 0);
    for (const int part : {2, 4, 5, 7}) EXPECT_EQ(bar.PartText(part), "") << part;
    EXPECT_EQ(view.shown.back(), "7:");
    // The percent part stays empty until the progress changes again.
    bar.SetProgress(0);
    EXPECT_EQ(bar.PartText(CStatusBar::kPercent), "");
    // The status text is passed on again after the clear changed it.
    bar.SetStatusText("No file(s)");
    EXPECT_EQ(view.shown.back(), "7:");
}

}  // namespace
