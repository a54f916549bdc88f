#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "KarteoVersion.h"

#include "app/COutOfMemory.h"
#include "app/CSettings.h"
#include "gui/CApplication.h"
#include "gui/CMainWindow.h"
#include "gui/CWindowServices.h"
#include "io/Printf.h"
#include "qt/CQtSettingsStore.h"

namespace {

// The settings store is used until the end of main.
class CSettingsSession {
public:
    CSettingsSession() { Settings().OpenSettings(&m_store); }
    ~CSettingsSession() { Settings().OpenSettings(nullptr); }
    CSettingsSession(const CSettingsSession&) = delete;
    CSettingsSession& operator=(const CSettingsSession&) = delete;

private:
    CQtSettingsStore m_store;
};

void PrintHelp() {
    std::fputs(
        "usage: karteo [FILE...]\n"
        "\n"
        "Opens the Karteo map editor. The first FILE is the map (a Polish-format .txt or .mp);\n"
        "further files (more maps, OziExplorer .map, .plt and .wpt files, MapSource .mps\n"
        "files and text exports) are merged into it or attached, as File > Open does.\n"
        "\n"
        "  -h, --help     this text\n"
        "  --version      the version\n"
        "  --             the arguments that follow are files, even when they begin with '-'\n"
        "\n"
        "Qt's own options, such as -platform offscreen, are taken as well. For work without\n"
        "a window, see karteo-cli(1).\n",
        stdout);
}

// Qt's messages while the application object connects to the window system. A failed
// connection is one fatal message after which Qt aborts; the user gets one clear line
// and exit status 1 instead. Other messages are passed on once the window system is up.
std::vector<std::string> g_startMessages;

void StartMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        g_startMessages.push_back(message.toStdString());
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && wayland.isEmpty())
        std::fputs("karteo: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
    else
        std::fprintf(stderr, "karteo: cannot open a window on display '%s'\n",
                     (display.isEmpty() ? wayland : display).constData());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--version") {
            std::fputs("karteo " KARTEO_VERSION "\nLicense GPL-3.0-or-later: GNU GPL version 3 or later.\n", stdout);
            return 0;
        }
    }
    InstallOutOfMemoryHandler();
    const QtMessageHandler previous = qInstallMessageHandler(StartMessages);
    CApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const std::string& message : g_startMessages) std::fprintf(stderr, "%s\n", message.c_str());
    g_startMessages.clear();

    // The application object has taken its own options out of the arguments.
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "karteo: unknown option '%s' (see karteo --help)\n", argv[i]);
            return 2;
        } else {
            files.emplace_back(arg);
        }
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Velk"));
    QCoreApplication::setApplicationName(QStringLiteral("Karteo"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    try {
        const CSettingsSession settings;
        CWindowServices services;
        CMainWindow window(Settings(), services.Styles());
        window.StartUp(files);
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"),
                              QString::fromStdString(StrPrintf("%s\nThe application will close.", e.what())));
        return 1;
    }
}
