// How long the editor takes, from its start, to show a huge map ready to work: the real
// main window (offscreen) opens the map as `karteo FILE` does, and the clock stops when
// the load job has ended, the map has been drawn and painted after it, the status bar
// says "Ready" and the window serves the next event. Each run is a fresh process.
//
//   EditorReadyBenchQt [--map=PATH] [--size=MB] [--cold] [benchmark flags]
//
// Without --map a map of --size MB (1000 by default) is generated into a temporary folder
// and removed at the end. --cold drops the page cache before each run (root only), so
// that the file comes from the disk; otherwise the file is read once first and the
// figures are those of a warm cache. Pin the cores with taskset: the load uses up to
// eight threads of those the process may run on.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CSettings.h"
#include "app/CStatusBar.h"
#include "generator/CMapGenerator.h"
#include "generator/SelfChild.h"
#include "gui/CApplication.h"
#include "gui/CMainWindow.h"
#include "gui/CMapViewWidget.h"
#include "gui/CStatusBarWidget.h"
#include "gui/CWindowServices.h"
#include "io/CErrorLog.h"
#include "platform/JobFlags.h"
#include "qt/CQtSettingsStore.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kChildFlag = "--editor-child";

struct SOptions {
    std::string map;
    uint64_t sizeMb = 1000;
    bool cold = false;
};

SOptions& Options() {
    static SOptions options;
    return options;
}

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// Notes the first paint of the map view that shows a render made after the load job
// ended (renders while it runs are counted by the poll, which sees the job busy).
class CPaintWatch final : public QObject {
public:
    explicit CPaintWatch(const CMapViewWidget& view) : m_view(view) {}
    uint64_t rendersWhileBusy = 0;
    std::optional<Clock::time_point> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted && !BusyFlag() && m_view.RenderCount() > rendersWhileBusy)
            painted = Clock::now();
        return QObject::eventFilter(watched, event);
    }

private:
    const CMapViewWidget& m_view;
};

// The child: the window as main() makes it, on settings of a temporary folder. Prints
// the load job's own time (as its log gives it), the seconds from the start to the first
// paint after the job and to the first event served with the status "Ready", then the
// region count.
int RunEditorChild(int argc, char** argv, const std::string& path) {
    const Clock::time_point start = Clock::now();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    CApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    CQtSettingsStore store;
    Settings().OpenSettings(&store);
    CWindowServices services;
    CMainWindow window(Settings(), services.Styles());
    CPaintWatch watch(*window.MapView());
    window.MapView()->viewport()->installEventFilter(&watch);
    window.StartUp({path});
    watch.rendersWhileBusy = window.MapView()->RenderCount();

    std::optional<Clock::time_point> ready;
    bool probing = false;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (BusyFlag()) watch.rendersWhileBusy = window.MapView()->RenderCount();
        const bool readyShown = window.StatusBarWidget()->PartText(CStatusBar::kText).startsWith(QStringLiteral("Ready"));
        if (BusyFlag() || !watch.painted || !readyShown || probing) return;
        // The next event the window serves: what a key press would wait for.
        probing = true;
        QMetaObject::invokeMethod(
            &window,
            [&] {
                ready = Clock::now();
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    });
    poll.start(1);
    QTimer::singleShot(120000, [] { QCoreApplication::exit(1); });
    const int result = app.exec();
    if (result != 0 || !ready) {
        std::fprintf(stderr, "not ready: exit %d, load %s, painted %s\n", result, BusyFlag() ? "running" : "ended",
                     watch.painted ? "yes" : "no");
        return 1;
    }
    const std::string& log = ErrorLog().Text();
    const size_t at = log.rfind("Load time ");
    const double loadSeconds = at == std::string::npos ? 0 : std::atof(log.c_str() + at + 10);
    std::printf("%.6f %.6f %.6f %u\n", loadSeconds, Seconds(start, *watch.painted), Seconds(start, *ready),
                window.Document().RegionCount());
    // For a profile taken with perf record -k CLOCK_MONOTONIC: the moments as it shows them.
    if (std::getenv("KARTEO_READY_TRACE") != nullptr)
        std::fprintf(stderr, "start %.6f painted %.6f ready %.6f\n", Seconds({}, start), Seconds({}, *watch.painted),
                     Seconds({}, *ready));
    std::fflush(stdout);
    // The map is not worth freeing: the process ends here.
    _exit(0);
}

void DropPageCache() {
    sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3\n";
    drop.flush();
    if (!drop) throw std::runtime_error("dropping the page cache needs root");
}

void ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(1 << 20);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    }
}

class CBenchMap {
public:
    CBenchMap() {
        if (!Options().map.empty()) {
            m_path = Options().map;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "karteo-ready-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        m_dir = pattern;
        m_path = m_dir + "/huge.mp";
        std::ofstream out(m_path, std::ios::binary);
        CMapGenerator::SOptions options;
        options.targetBytes = Options().sizeMb * 1000000;
        CMapGenerator(options).Generate([&](std::string_view chunk) { out.write(chunk.data(), static_cast<std::streamsize>(chunk.size())); });
    }
    ~CBenchMap() {
        if (m_dir.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    CBenchMap(const CBenchMap&) = delete;
    CBenchMap& operator=(const CBenchMap&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_dir;
    std::string m_path;
};

void BM_EditorReady(benchmark::State& state, const CBenchMap* map) {
    const double bytes = static_cast<double>(std::filesystem::file_size(map->Path()));
    if (!Options().cold) ReadWhole(map->Path());
    double load = 0;
    double painted = 0;
    double ready = 0;
    double best = 1e9;
    for (auto _ : state) {
        if (Options().cold) DropPageCache();
        const std::optional<std::string> text = RunThisProgram({"EditorReadyBenchQt", kChildFlag, map->Path()});
        double loadJob = 0;
        double paint = 0;
        double shown = 0;
        unsigned regions = 0;
        std::istringstream fields(text.value_or(""));
        if (!(fields >> loadJob >> paint >> shown >> regions)) {
            state.SkipWithError("the editor did not get ready");
            return;
        }
        state.SetIterationTime(shown);
        load += loadJob;
        painted += paint;
        ready += shown;
        best = std::min(best, shown);
        state.counters["regions"] = regions;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_job_s"] = load / n;
    state.counters["painted_s"] = painted / n;
    state.counters["ready_s"] = ready / n;
    state.counters["best_ready_s"] = best;
    state.counters["MB"] = bytes / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == kChildFlag) {
        int childArgc = 1;
        return RunEditorChild(childArgc, argv, argv[2]);
    }
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--map=", 0) == 0)
            Options().map = arg.substr(6);
        else if (arg.rfind("--size=", 0) == 0)
            Options().sizeMb = std::stoull(arg.substr(7));
        else if (arg == "--cold")
            Options().cold = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const CBenchMap map;
    benchmark::RegisterBenchmark(Options().cold ? "EditorReady/cold" : "EditorReady/warm", BM_EditorReady, &map)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
