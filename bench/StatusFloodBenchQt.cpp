// How long the window thread takes to serve an event (a key press such as Escape) while the
// load thread reports progress and status as fast as it can, as a load with thousands of
// attachments does, and how many status bar updates the flood becomes.
//   build/bin/StatusFloodBenchQt
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string_view>
#include <thread>

#include "app/CStatusBar.h"
#include "app/IStatusBarView.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"
#include "qt/CQtStatusSink.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stands in for the status bar's widgets: counts what would be repainted.
class CCountingView final : public IStatusBarView {
public:
    void ShowPartText(int, std::string_view) override { ++updates; }
    void ShowProgress(int) override { ++updates; }
    long updates = 0;
};

void BM_EventLatencyDuringStatusFlood(benchmark::State& state) {
    const long calls = state.range(0);
    for (auto _ : state) {
        CCountingView view;
        CStatusBar bar(&view);
        CQtStatusSink sink(bar);
        QObject window;
        BusyFlag() = true;
        std::atomic<bool> done = false;
        const auto begin = Clock::now();
        std::thread worker([&] {
            for (long i = 0; i < calls; ++i) {
                SetProgress(static_cast<int>(i % 100));
                SetStatusText(i % 2 == 0 ? "Loading map..." : "Loading attached file...");
            }
            done = true;
        });
        double worst = 0;
        // A key press every 20 ms while the flood runs, and one after it.
        while (!done) {
            const auto posted = Clock::now();
            bool served = false;
            QMetaObject::invokeMethod(&window, [&] { served = true; }, Qt::QueuedConnection);
            while (!served) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - posted).count());
            const auto next = posted + std::chrono::milliseconds(20);
            while (Clock::now() < next) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        worker.join();
        const double flood = std::chrono::duration<double>(Clock::now() - begin).count();
        // Everything queued is served before the job counts as over.
        BusyFlag() = false;
        const auto drainStart = Clock::now();
        QCoreApplication::processEvents();
        const double drain = std::chrono::duration<double, std::milli>(Clock::now() - drainStart).count();
        state.SetIterationTime(flood);
        state.counters["worst_event_ms"] = worst;
        state.counters["drain_ms"] = drain;
        state.counters["bar_updates"] = static_cast<double>(view.updates);
        state.counters["calls"] = static_cast<double>(2 * calls);
    }
}

BENCHMARK(BM_EventLatencyDuringStatusFlood)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
