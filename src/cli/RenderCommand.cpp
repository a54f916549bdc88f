#include "cli/RenderCommand.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/CLoadSequence.h"
#include "cli/CPictureOutput.h"
#include "cli/CStdinCopy.h"
#include "cli/CVectorCanvas.h"
#include "cli/CliHelp.h"
#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "qt/CQtCanvas.h"
#include "qt/CQtCanvasBands.h"
#include "qt/CQtMeasureSession.h"
#include "qt/CQtStyles.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"
#include "view/Overlays.h"
#include "view/RenderThreads.h"

namespace {

constexpr SOptionSpec kRenderOptions[] = {
    {"--size", true},      {"--scale", true}, {"--center", true}, {"--level", true},      {"--compression", true},
    {"--no-labels", false}, {"--opaque", false}, {"--grid", false}, {"--ruler", false},
};

struct SRenderArgs {
    int width = 1024;
    int height = 768;
    std::optional<float> scale;
    std::optional<point_t> center;
    std::optional<int> level;
    std::optional<int> compression;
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

// Returns an error text, empty when the options are good.
std::string ReadRenderOptions(const SCliOptions& options, SRenderArgs& args) {
    for (const auto& [name, v] : options.extra) {
        if (name == "--size") {
            double w = 0, h = 0;
            if (!ParsePair(v, 'x', w, h) || w < 1 || h < 1 || w > 16384 || h > 16384)
                return "--size needs WIDTHxHEIGHT in pixels (at most 16384)";
            args.width = static_cast<int>(w);
            args.height = static_cast<int>(h);
        } else if (name == "--scale") {
            float s = 0;
            if (!ParseNumber(std::string_view(v), s) || !(s > 0)) return "--scale needs metres per pixel above 0";
            args.scale = s;
        } else if (name == "--center") {
            double lat = 0, lon = 0;
            if (!ParsePair(v, ',', lat, lon) || lat < -90 || lat > 90 || lon < -180 || lon > 180)
                return "--center needs LAT,LON in degrees";
            args.center = point_t{static_cast<float>(lon), static_cast<float>(lat)};
        } else if (name == "--level") {
            int l = 0;
            if (!ParseNumber(std::string_view(v), l) || l < 0) return "--level needs a level number";
            args.level = l;
        } else if (name == "--compression") {
            int c = 0;
            if (!ParseNumber(std::string_view(v), c) || c < 0 || c > 9) return "--compression needs a level from 0 to 9";
            args.compression = c;
        } else if (name == "--no-labels") {
            args.labels = false;
        } else if (name == "--opaque") {
            args.transparent = false;
        } else if (name == "--grid") {
            args.grid = true;
        } else if (name == "--ruler") {
            args.ruler = true;
        }
    }
    return {};
}

}  // namespace

int RunRenderCommand(int argc, char** argv) {
    SCliOptions options;
    std::string error;
    const SCommandSpec spec{.takesOutput = true, .takesStrict = true, .extra = kRenderOptions};
    if (!ParseCliOptions(std::span<char* const>(argv + 1, static_cast<size_t>(argc - 1)), spec, options, error))
        return UsageError("render", error);
    if (options.help) {
        PrintCommandHelp("render", stdout);
        return kExitClean;
    }
    SRenderArgs args;
    if (error = ReadRenderOptions(options, args); !error.empty()) return UsageError("render", error);
    if (options.files.empty()) return UsageError("render", "no input files");
    if (options.output.empty()) return UsageError("render", "no output file: give -o OUT.png");

    // The tool never needs a window system: a display that is gone (ssh, cron) must not matter.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    const QGuiApplication app(qtArgc, qtArgv);

    CPictureOutput picture;
    if (!picture.SetPath(options.output, error)) return UsageError("render", error);
    if (args.compression) {
        if (!picture.IsPng()) return UsageError("render", "--compression is for PNG pictures only");
        picture.SetCompression(*args.compression);
    }
    CStdinCopy stdinCopy;
    if (!stdinCopy.Substitute(options.files, error)) return CommandError("render", error);

    CQtStyles styles;
    const CQtMeasureSession measure(styles);

    RegisterAllFileFormats();
    CMap document;
    const CLoadSequence::EResult result = LoadWithProgress(document, options.files, options.quiet);
    PrintLog(stderr);
    if (result != CLoadSequence::EResult::Loaded) return kExitFailed;
    const bool warned = ErrorLog().GetWarningCount() != 0;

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
            return UsageError("render", "the map has no level " + std::to_string(*args.level));
        view.SelectLevel(*args.level);
    }

    const auto draw = [&](QPaintDevice& device) {
        CQtCanvas qtCanvas(device, styles);
        qtCanvas.Painter().fillRect(0, 0, args.width, args.height, Qt::white);
        CVectorCanvas vectorCanvas(qtCanvas);
        ICanvas& canvas = picture.IsVector() ? static_cast<ICanvas&>(vectorCanvas) : qtCanvas;
        const std::atomic<bool> never{false};
        // A picture of pixels is drawn in bands on the cores the process may use.
        std::optional<CQtCanvasBands> bands;
        if (!picture.IsVector() && device.devType() == QInternal::Image)
            bands.emplace(static_cast<QImage&>(device), styles, static_cast<int>(RenderThreadCount()));
        CMapRenderer(document, view, never).Render(canvas, {args.labels, args.transparent}, bands ? &*bands : nullptr);
        if (args.grid) DrawGrid(canvas, view, {0, 0, args.width, args.height});
        if (args.ruler) DrawRuler(canvas, view, 20, args.height - 40);
    };
    if (!picture.Write(args.width, args.height, draw, error)) return CommandError("render", error);
    return WrittenExitStatus(options.strict, warned);
}
