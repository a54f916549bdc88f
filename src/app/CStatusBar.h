#pragma once

#include <array>
#include <string>
#include <string_view>

class IStatusBarView;

// The eight parts of the main window's status bar and the rules for changing them.
// Parts: 0 the status text, 1 the progress bar, 2 the percent, 4 the scale ratio, 5 the
// level text, 7 the cursor position; 3 and 6 stay empty. Window thread only.
class CStatusBar {
public:
    static constexpr int kPartCount = 8;
    enum EPart { kText = 0, kProgressBar = 1, kPercent = 2, kScaleRatio = 4, kLevelText = 5, kPosition = 7 };
    // Right edges of the parts in pixels.
    static constexpr std::array<int, kPartCount> kRightEdges{100, 208, 248, 268, 338, 388, 408, 543};

    explicit CStatusBar(IStatusBarView* view = nullptr) : m_view(view) {}
    void SetView(IStatusBarView* view) { m_view = view; }

    // Only a text that differs from the current one is passed on. "Ready*" marks warnings of
    // the last load or save; the render passes after it ("Rendering...", "Ready") keep the
    // mark, which only the next job or New takes away.
    void SetStatusText(std::string_view text);
    // Clamped to 0..100; a value that differs sets the bar and the percent text.
    void SetProgress(int percent);
    // "No file(s)", progress 0, the percent, scale, level and position parts emptied.
    void ClearStatus();
    void ShowCursorPosition(float longitude, float latitude);
    void SetPartText(int part, std::string_view text);
    // The line of the drawing and measuring tools (segment length and bearing, measured
    // length and area), beside the eight parts.
    void SetToolText(std::string_view text);
    const std::string& ToolText() const { return m_toolText; }

    const std::string& PartText(int part) const { return m_parts[part]; }
    int Progress() const { return m_progress; }

private:
    std::array<std::string, kPartCount> m_parts;
    std::string m_toolText;
    int m_progress = 0;
    bool m_warnings = false;
    IStatusBarView* m_view;
};
