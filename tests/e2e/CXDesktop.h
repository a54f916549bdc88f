#pragma once

#include <optional>
#include <string>
#include <vector>

// A window of the X server, as xdotool numbers it.
using XWindowId = unsigned long;

// Screen positions in root-window pixels.
struct SRootPoint {
    int x = 0;
    int y = 0;
};

// A screen capture: 8-bit red, green and blue per pixel, rows from the top.
struct SScreenPixels {
    int width = 0;
    int height = 0;
    std::string rgb;
    // Pure white, as an empty text field is.
    bool IsWhite(int x, int y) const;
};

// The person at the keyboard: xdotool's key and mouse events, window look-ups and
// screenshots on one X display.
class CXDesktop {
public:
    explicit CXDesktop(std::string display);

    const std::string& Display() const { return m_display; }

    // xdotool key names separated by blanks, each a press and release ("ctrl+s", "Down Return").
    void Key(const std::string& keys) const;
    // Typed as a person would, character by character.
    void Type(const std::string& text) const;
    void MoveMouse(SRootPoint p) const;
    void Click(SRootPoint p, int button = 1) const;
    // Two clicks of the left button within the double-click time.
    void DoubleClick(SRootPoint p) const;
    // A press, moves in steps towards the target and a release, as a hand drags.
    void Drag(SRootPoint from, SRootPoint to, int steps = 8) const;

    // Gives the window the keyboard focus, as a window manager would when a dialog closes.
    void Focus(XWindowId window) const;
    XWindowId FocusedWindow() const;

    // Visible windows whose name matches the regular expression (xdotool search).
    std::vector<XWindowId> VisibleWindowsNamed(const std::string& pattern) const;
    // Visible top-level windows of the program with this process id.
    std::vector<XWindowId> VisibleWindowsOf(int pid) const;
    // True when one of the process's visible windows is a menu: a window that bypasses the
    // window manager (override-redirect) and is no tooltip. Without a window manager Qt marks
    // context menus as normal windows, so the type alone does not tell.
    bool HasOpenMenu(int pid) const;

    // The whole screen ("root") or one window as a PNG file, once two captures in a row show
    // the same pixels: a render is painted a moment after it is recorded.
    void Screenshot(const std::string& path) const { Capture("root", path); }
    void Screenshot(XWindowId window, const std::string& path) const { Capture(std::to_string(window), path); }

    // The whole screen's pixels as they are now, by way of a scratch file at the path.
    SScreenPixels ScreenPixels(const std::string& scratch) const;

private:
    void Capture(const std::string& window, const std::string& path) const;
    bool IsPopup(XWindowId window) const;
    std::string Run(const std::string& tool, const std::vector<std::string>& args) const;
    // The tool's output, or nothing when it failed.
    std::optional<std::string> Query(const std::string& tool, const std::vector<std::string>& args) const;
    std::vector<XWindowId> Search(const std::vector<std::string>& args) const;

    std::string m_display;
    std::vector<std::string> m_environment;
};
