#include "CXDesktop.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "CChildProcess.h"

namespace {

std::string Number(int v) { return std::to_string(v); }

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

CXDesktop::CXDesktop(std::string display) : m_display(std::move(display)) {
    const char* path = std::getenv("PATH");
    m_environment = {"DISPLAY=" + m_display, std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin")};
}

std::string CXDesktop::Run(const std::string& tool, const std::vector<std::string>& args) const {
    std::vector<std::string> argv{FindProgram(tool)};
    argv.insert(argv.end(), args.begin(), args.end());
    const SToolResult result = RunTool(argv, m_environment);
    if (!result.exit.Clean()) {
        std::string line = tool;
        for (const std::string& arg : args) line += " " + arg;
        throw std::runtime_error(line + ": " + result.exit.Describe() + "\n" + result.output);
    }
    return result.output;
}

void CXDesktop::Key(const std::string& keys) const {
    std::vector<std::string> args{"key", "--delay", "30"};
    std::istringstream in(keys);
    for (std::string key; in >> key;) args.push_back(key);
    Run("xdotool", args);
}

void CXDesktop::Type(const std::string& text) const { Run("xdotool", {"type", "--delay", "30", text}); }

void CXDesktop::MoveMouse(SRootPoint p) const { Run("xdotool", {"mousemove", Number(p.x), Number(p.y)}); }

void CXDesktop::Click(SRootPoint p, int button) const {
    MoveMouse(p);
    Run("xdotool", {"click", Number(button)});
}

void CXDesktop::DoubleClick(SRootPoint p) const {
    MoveMouse(p);
    Run("xdotool", {"click", "--repeat", "2", "--delay", "60", "1"});
}

void CXDesktop::Drag(SRootPoint from, SRootPoint to, int steps) const {
    MoveMouse(from);
    Run("xdotool", {"mousedown", "1"});
    for (int i = 1; i <= steps; ++i)
        MoveMouse({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    Run("xdotool", {"mouseup", "1"});
}

void CXDesktop::Focus(XWindowId window) const { Run("xdotool", {"windowfocus", std::to_string(window)}); }

XWindowId CXDesktop::FocusedWindow() const { return std::stoul(Run("xdotool", {"getwindowfocus"})); }

std::vector<XWindowId> CXDesktop::Search(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{FindProgram("xdotool"), "search"};
    argv.insert(argv.end(), args.begin(), args.end());
    const SToolResult result = RunTool(argv, m_environment);
    // xdotool search ends with 1 when it found nothing.
    if (result.exit.signalled || result.exit.code > 1)
        throw std::runtime_error("xdotool search: " + result.exit.Describe());
    std::vector<XWindowId> windows;
    std::istringstream in(result.output);
    for (XWindowId id; in >> id;) windows.push_back(id);
    return windows;
}

std::vector<XWindowId> CXDesktop::VisibleWindowsNamed(const std::string& pattern) const {
    return Search({"--onlyvisible", "--name", pattern});
}

std::vector<XWindowId> CXDesktop::VisibleWindowsOf(int pid) const {
    return Search({"--onlyvisible", "--pid", Number(pid)});
}

std::optional<std::string> CXDesktop::Query(const std::string& tool, const std::vector<std::string>& args) const {
    std::vector<std::string> argv{FindProgram(tool)};
    argv.insert(argv.end(), args.begin(), args.end());
    const SToolResult result = RunTool(argv, m_environment);
    if (!result.exit.Clean()) return std::nullopt;
    return result.output;
}

bool CXDesktop::IsPopup(XWindowId window) const {
    // The window may have gone since it was found; then it is no popup.
    const std::string id = std::to_string(window);
    const std::optional<std::string> info = Query("xwininfo", {"-id", id});
    if (!info || info->find("Override Redirect State: yes") == std::string::npos) return false;
    const std::optional<std::string> type = Query("xprop", {"-id", id, "_NET_WM_WINDOW_TYPE"});
    return type && type->find("_NET_WM_WINDOW_TYPE_TOOLTIP") == std::string::npos;
}

bool CXDesktop::HasOpenMenu(int pid) const {
    for (const XWindowId window : VisibleWindowsOf(pid))
        if (IsPopup(window)) return true;
    return false;
}

bool SScreenPixels::IsWhite(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return rgb.compare(at, 3, "\xff\xff\xff") == 0;
}

SScreenPixels CXDesktop::ScreenPixels(const std::string& scratch) const {
    // A binary PPM: "P6", width, height and 255 separated by single blanks, then the pixels.
    Run("import", {"-window", "root", "-depth", "8", "ppm:" + scratch});
    const std::string ppm = ReadFileBytes(scratch);
    std::remove(scratch.c_str());
    std::istringstream header(ppm);
    std::string magic;
    int maximum = 0;
    SScreenPixels pixels;
    header >> magic >> pixels.width >> pixels.height >> maximum;
    if (magic != "P6" || maximum != 255 || pixels.width <= 0 || pixels.height <= 0)
        throw std::runtime_error("import gave no binary PPM picture");
    const std::size_t size = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 3;
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    if (ppm.size() < start + size) throw std::runtime_error("import gave a short PPM picture");
    pixels.rgb = ppm.substr(start, size);
    return pixels;
}

void CXDesktop::Capture(const std::string& window, const std::string& path) const {
    // Raw pixels compare without the time stamps that PNG files carry.
    const std::string raw = path + ".rgb";
    std::string previous;
    for (int attempt = 0; attempt < 20; ++attempt) {
        Run("import", {"-window", window, "rgb:" + raw});
        std::string pixels = ReadFileBytes(raw);
        const bool settled = !pixels.empty() && pixels == previous;
        previous = std::move(pixels);
        if (settled) break;
    }
    std::remove(raw.c_str());
    Run("import", {"-window", window, path});
}
