#include "cli/RenderCommand.h"

#include "cli/CLoadSequence.h"

#include <QGuiApplication>
#include <QImage>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "platform/ITextMeasure.h"
#include "qt/CQtCanvas.h"
#include "qt/CQtStyles.h"
#include "qt/CQtTextMeasure.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"
#include "view/Overlays.h"

namespace {

constexpr int kWritten = 0;
constexpr int kWrittenWithWarnings = 1;
constexpr int kFailed = 2;

struct SRenderArgs {
    std::vector<std::string> files;
    std::string output;
    int width = 1024;
    int height = 768;
    std::optional<float> scale;
    std::optional<point_t> center;
    std::optional<int> level;
    bool labels = true;
    bool transparent = true;
    bool grid = false;
    bool ruler = false;
};

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "A,B" into two numbers.
bool ParsePair(std::string_view text, char separator, double& a, double& b) {
    const std::size_t at = text.find(separator);
    return at != std::string_view::npos && ParseNumber(text.substr(0, at), a) && ParseNumber(text.substr(at + 1), b);
}

int Usage(const std::string& message) {
    std::fprintf(stderr, "karteo-cli render: %s\n", message.c_str());
    std::fprintf(stderr,
                 "usage: karteo-cli render FILE... -o OUT.png [--size WxH] [--scale M] [--center LAT,LON]\n"
                 "                         [--level N] [--no-labels] [--opaque] [--grid] [--ruler]\n");
    return kFailed;
}

// Returns an error text, empty when the arguments are good.
std::string ParseArgs(int argc, char** argv, SRenderArgs& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "-o" || a == "--output") {
            if (!value(v)) return "-o needs a file name";
            args.output = v;
        } else if (a == "--size") {
            double w = 0, h = 0;
            if (!value(v) || !ParsePair(v, 'x', w, h) || w < 1 || h < 1 || w > 16384 || h > 16384)
                return "--size needs WIDTHxHEIGHT in pixels (at most 16384)";
            args.width = static_cast<int>(w);
            args.height = static_cast<int>(h);
        } else if (a == "--scale") {
            float s = 0;
            if (!value(v) || !ParseNumber(v, s) || !(s > 0)) return "--scale needs metres per pixel above 0";
            args.scale = s;
        } else if (a == "--center") {
            double lat = 0, lon = 0;
            if (!value(v) || !ParsePair(v, ',', lat, lon) || lat < -90 || lat > 90 || lon < -180 || lon > 180)
                return "--center needs LAT,LON in degrees";
            args.center = point_t{static_cast<float>(lon), static_cast<float>(lat)};
        } else if (a == "--level") {
            int l = 0;
            if (!value(v) || !ParseNumber(v, l) || l < 0) return "--level needs a level number";
            args.level = l;
        } else if (a == "--no-labels") {
            args.labels = false;
        } else if (a == "--opaque") {
            args.transparent = false;
        } else if (a == "--grid") {
            args.grid = true;
        } else if (a == "--ruler") {
            args.ruler = true;
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option " + std::string(a);
        } else {
            args.files.emplace_back(a);
        }
    }
    if (args.files.empty()) return "no input files";
    if (args.output.empty()) return "no output file (-o OUT.png)";
    return {};
}

// Restores the previous text measurement when the command ends.
class CInstalledMeasure {
public:
    explicit CInstalledMeasure(ITextMeasure* measure) : m_previous(InstallTextMeasure(measure)) {}
    ~CInstalledMeasure() { InstallTextMeasure(m_previous); }
    CInstalledMeasure(const CInstalledMeasure&) = delete;
    CInstalledMeasure& operator=(const CInstalledMeasure&) = delete;

private:
    ITextMeasure* m_previous;
};

}  // namespace

int RunRenderCommand(int argc, char** argv) {
    SRenderArgs args;
    if (const std::string error = ParseArgs(argc, argv, args); !error.empty()) return Usage(error);

    // Without a display, Qt draws on its offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    const QGuiApplication app(qtArgc, qtArgv);

    CQtStyles styles;
    CQtTextMeasure measure(styles.Fonts());
    const CInstalledMeasure installed(&measure);

    RegisterAllFileFormats();
    CMap document;
    const bool loaded = CLoadSequence(document).Run(args.files) == CLoadSequence::EResult::Loaded;
    if (!ErrorLog().IsLogEmpty()) std::fprintf(stderr, "%s\n", ErrorLog().Text().c_str());
    if (!loaded) return kFailed;

    CMapView view(document);
    view.SetClientSize(args.width, args.height);
    view.ZoomToFullMap();
    if (args.scale) {
        view.ZoomAtCenter(*args.scale);
        if (!args.center) {
            const rect_t& b = document.bounds;
            view.CenterOn({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
        }
    }
    if (args.center) view.CenterOn(*args.center);
    if (args.level) {
        if (static_cast<std::size_t>(*args.level) >= document.levels.size())
            return Usage("the map has no level " + std::to_string(*args.level));
        view.SelectLevel(*args.level);
    }

    QImage picture(args.width, args.height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        CQtCanvas canvas(picture, styles);
        const std::atomic<bool> never{false};
        CMapRenderer(document, view, never).Render(canvas, {args.labels, args.transparent});
        if (args.grid) DrawGrid(canvas, view, {0, 0, args.width, args.height});
        if (args.ruler) DrawRuler(canvas, view, 20, args.height - 40);
    }
    if (!picture.save(QString::fromStdString(args.output), "PNG")) {
        std::fprintf(stderr, "karteo-cli render: cannot write '%s'\n", args.output.c_str());
        return kFailed;
    }
    return ErrorLog().GetWarningCount() != 0 ? kWrittenWithWarnings : kWritten;
}
