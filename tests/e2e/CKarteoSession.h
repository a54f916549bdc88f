#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CChildProcess.h"
#include "CXDesktop.h"
#include "view/ViewStateRecord.h"

class CTempFolder;

// The karteo program running on a test's X display, with a home folder of its own (so it
// starts from the default settings and never touches the user's), the view-state record
// switched on, and its output in a log. Every wait is bounded and fails at once when the
// program ends on the way; destruction kills it if it still runs.
class CKarteoSession {
public:
    using Predicate = std::function<bool()>;
    using RecordPredicate = std::function<bool(const SViewStateRecord&)>;

    static constexpr std::chrono::seconds kWaitTimeout{30};

    CKarteoSession(const CTempFolder& folder, const CXDesktop& desktop, const std::vector<std::string>& files);

    int Pid() const;
    const CXDesktop& Desktop() const { return m_desktop; }

    // Waits for a render after the last one waited for whose record satisfies the predicate;
    // the newest such record.
    SViewStateRecord WaitForRender(const std::string& what, const RecordPredicate& wanted);
    // Any render after the last one waited for: the command's redraw.
    SViewStateRecord WaitForRender(const std::string& what) {
        return WaitForRender(what, [](const SViewStateRecord&) { return true; });
    }
    // A render with the status "Ready", no job running and a map on the screen, of which
    // the record also satisfies the predicate when there is one.
    SViewStateRecord WaitForReady(const RecordPredicate& also = {});
    const SViewStateRecord& LastRecord() const { return m_last; }

    // Polls the condition until it holds.
    void WaitUntil(const std::string& what, const Predicate& condition,
                   std::chrono::milliseconds timeout = kWaitTimeout);
    // The program's visible top-level window whose name matches the pattern.
    XWindowId WaitForWindow(const std::string& namePattern);
    XWindowId MainWindow();
    // There is no window manager to give the main window the keyboard focus back when a
    // dialog closes; this does it.
    void FocusMainWindow();

    // Opens a menu by its keys, waits for it, chooses an item by its key and waits until the
    // menu has closed, so that later keys reach the window and not the closing menu.
    void ChooseFromMenu(const std::string& openKeys, const std::string& itemKeys);

    // The program ends by itself within the time-out; its exit status.
    SExitStatus WaitForExit(std::chrono::milliseconds timeout = kWaitTimeout);

    // The program's output so far, for failure messages.
    std::string Log() const;
    // The lines the drawing and measuring tools have shown in the status bar, in order.
    std::vector<std::string> ToolTexts() const;

private:
    std::vector<SViewStateRecord> ReadRecords() const;
    // Throws with the exit status and the log when the program has ended.
    void CheckRunning();
    [[noreturn]] void Fail(const std::string& message) const;

    const CXDesktop& m_desktop;
    std::string m_stateFile;
    std::string m_toolTextFile;
    std::string m_logFile;
    std::optional<CChildProcess> m_process;
    SViewStateRecord m_last;
};
