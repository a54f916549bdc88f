#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <string>
#include <thread>
#include <vector>

#include "app/CStatusBar.h"
#include "app/IStatusBarView.h"
#include "platform/JobFlags.h"
#include "qt/CQtStatusSink.h"

namespace {

// Counts what reaches the widgets.
class CCountingView final : public IStatusBarView {
public:
    void ShowPartText(int part, std::string_view text) override {
        if (part == CStatusBar::kText) texts.emplace_back(text);
    }
    void ShowProgress(int percent) override { progress.push_back(percent); }
    std::vector<std::string> texts;
    std::vector<int> progress;
};

class QtStatusSink : public ::testing::Test {
protected:
    void SetUp() override { BusyFlag() = true; }
    void TearDown() override { BusyFlag() = false; }
    // Serves the window thread until the bar shows percent and text, or a deadline passes.
    void ServeUntil(int percent, const std::string& text) {
        const QDeadlineTimer deadline(10000);
        while ((bar.Progress() != percent || bar.PartText(CStatusBar::kText) != text) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    CCountingView view;
    CStatusBar bar{&view};
    CQtStatusSink sink{bar};
};

TEST_F(QtStatusSink, AFloodFromTheLoadThreadReachesTheWindowAsItsLatestValues) {
    std::thread worker([] {
        for (int i = 0; i < 200000; ++i) {
            SetProgress(i % 100);
            SetStatusText(i % 2 == 0 ? "Loading map..." : "Loading attached file...");
        }
        SetProgress(77);
        SetStatusText("Performing image transform...");
    });
    worker.join();
    ServeUntil(77, "Performing image transform...");
    EXPECT_EQ(bar.Progress(), 77);
    EXPECT_EQ(bar.PartText(CStatusBar::kText), "Performing image transform...");
    // One delivery was queued for the whole flood, not 400000.
    EXPECT_LE(view.progress.size(), 2u);
    EXPECT_LE(view.texts.size(), 2u);
}

TEST_F(QtStatusSink, TheWindowThreadsOwnCallsWinOverOlderWaitingOnes) {
    std::thread worker([] { SetStatusText("Loading map..."); });
    worker.join();
    sink.DropPending();
    bar.ClearStatus();
    const QDeadlineTimer deadline(2 * CQtStatusSink::kInterval.count() + 100);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(bar.PartText(CStatusBar::kText), "No file(s)");

    std::thread late([] { SetProgress(40); });
    late.join();
    SetProgress(90);  // on the window thread: at once, and newer
    const QDeadlineTimer again(2 * CQtStatusSink::kInterval.count() + 100);
    while (!again.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(bar.Progress(), 90);
}

// The load thread ends the job with "Ready*"; the window draws the loaded map before that
// text is delivered. The mark of the warnings survives the drawing's own status texts.
TEST_F(QtStatusSink, TheJobsLastWordsAreNotLostToTheWindowsNextDrawing) {
    BusyFlag() = false;
    std::thread worker([] { SetStatusText("Ready*"); });
    worker.join();
    SetStatusText("Rendering...");
    SetStatusText("Ready");
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.PartText(CStatusBar::kText), "Ready*");
}

TEST_F(QtStatusSink, OnceTheJobHasEndedItsLastWordsComeAtOnce) {
    std::thread worker([] { SetProgress(10); });
    worker.join();
    ServeUntil(10, "");
    // A second value inside the interval would wait while the job runs; after it, not.
    BusyFlag() = false;
    std::thread last([] {
        SetProgress(100);
        SetStatusText("Ready");
    });
    last.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.Progress(), 100);
    EXPECT_EQ(bar.PartText(CStatusBar::kText), "Ready");
}

}  // namespace
