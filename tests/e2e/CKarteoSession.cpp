#include "CKarteoSession.h"

#include <fcntl.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "CTempFolder.h"
#include "E2eFixture.h"
#include "system/CUniqueFd.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPollInterval(20);

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

CKarteoSession::CKarteoSession(const CTempFolder& folder, const CXDesktop& desktop,
                               const std::vector<std::string>& files)
    : m_desktop(desktop),
      m_stateFile(folder.File("view-state.txt")),
      m_toolTextFile(folder.File("tool-text.txt")),
      m_logFile(folder.File("karteo.log")) {
    const std::string home = folder.MakeFolder("home");
    const std::string config = folder.MakeFolder("home/.config");
    const std::string runtime = folder.MakeFolder("runtime");
    const char* path = std::getenv("PATH");
    // A small environment of its own: the test's platform, locale and session bus stay out.
    const std::vector<std::string> environment{
        std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin"),
        "DISPLAY=" + desktop.Display(),
        "HOME=" + home,
        "XDG_CONFIG_HOME=" + config,
        "XDG_RUNTIME_DIR=" + runtime,
        "LANG=C.UTF-8",
        "QT_QPA_PLATFORM=xcb",
        "KARTEO_VIEW_STATE_FILE=" + m_stateFile,
        "KARTEO_TOOL_TEXT_FILE=" + m_toolTextFile,
    };
    std::vector<std::string> argv{std::string(KARTEO_BINARY_DIR) + "/bin/karteo"};
    argv.insert(argv.end(), files.begin(), files.end());
    const CUniqueFd log(open(m_logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    m_process.emplace(SLaunch{argv, environment, log.Get(), -1});
}

int CKarteoSession::Pid() const { return m_process->Pid(); }

std::string CKarteoSession::Log() const { return ReadFile(m_logFile); }

std::vector<std::string> CKarteoSession::ToolTexts() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(m_toolTextFile));
    std::string line;
    while (std::getline(in, line) && !in.eof()) lines.push_back(line);
    return lines;
}

void CKarteoSession::Fail(const std::string& message) const {
    // The screen as the failure left it.
    try {
        m_desktop.Screenshot(FailureScreenshotPath());
    } catch (const std::exception&) {
        // The failure itself is what the report is about.
    }
    throw std::runtime_error(message + "\n--- karteo's output:\n" + Log());
}

void CKarteoSession::CheckRunning() {
    if (const std::optional<SExitStatus> exit = m_process->Poll())
        Fail("karteo ended unexpectedly: " + exit->Describe());
}

std::vector<SViewStateRecord> CKarteoSession::ReadRecords() const {
    std::vector<SViewStateRecord> records;
    std::istringstream in(ReadFile(m_stateFile));
    std::string line;
    // A line without its line end is still being written.
    while (std::getline(in, line) && !in.eof()) {
        const std::optional<SViewStateRecord> record = ParseViewStateRecord(line);
        if (!record) Fail("unreadable view-state record: " + line);
        records.push_back(*record);
    }
    return records;
}

void CKarteoSession::WaitUntil(const std::string& what, const Predicate& condition,
                               std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        CheckRunning();
        if (condition()) return;
        if (Clock::now() >= deadline) Fail("timed out waiting for " + what);
        std::this_thread::sleep_for(kPollInterval);
    }
}

SViewStateRecord CKarteoSession::WaitForRender(const std::string& what, const RecordPredicate& wanted) {
    std::optional<SViewStateRecord> found;
    WaitUntil(what, [&] {
        const std::vector<SViewStateRecord> records = ReadRecords();
        if (records.empty() || records.back().render <= m_last.render || !wanted(records.back())) return false;
        found = records.back();
        return true;
    });
    m_last = *found;
    return m_last;
}

SViewStateRecord CKarteoSession::WaitForReady(const RecordPredicate& also) {
    return WaitForRender("the map to be loaded and shown", [&also](const SViewStateRecord& r) {
        return !r.busy && r.status == "Ready" && !r.bounds.IsEmpty() && (!also || also(r));
    });
}

XWindowId CKarteoSession::WaitForWindow(const std::string& namePattern) {
    XWindowId window = 0;
    WaitUntil("a window named \"" + namePattern + "\"", [&] {
        const std::vector<XWindowId> mine = m_desktop.VisibleWindowsOf(Pid());
        for (const XWindowId named : m_desktop.VisibleWindowsNamed(namePattern)) {
            for (const XWindowId candidate : mine) {
                if (candidate != named) continue;
                window = named;
                return true;
            }
        }
        return false;
    });
    return window;
}

XWindowId CKarteoSession::MainWindow() { return WaitForWindow("Karteo$"); }

void CKarteoSession::FocusMainWindow() {
    const XWindowId main = MainWindow();
    m_desktop.Focus(main);
    WaitUntil("the main window to have the focus", [&] { return m_desktop.FocusedWindow() == main; });
}

void CKarteoSession::ChooseFromMenu(const std::string& openKeys, const std::string& itemKeys) {
    m_desktop.Key(openKeys);
    WaitUntil("a menu to open after " + openKeys, [&] { return m_desktop.HasOpenMenu(Pid()); });
    m_desktop.Key(itemKeys);
    WaitUntil("the menu to close after " + itemKeys, [&] { return !m_desktop.HasOpenMenu(Pid()); });
}

SExitStatus CKarteoSession::WaitForExit(std::chrono::milliseconds timeout) {
    const std::optional<SExitStatus> exit = m_process->WaitFor(timeout);
    if (!exit) Fail("karteo did not end in time");
    return *exit;
}
