#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "KarteoVersion.h"
#include "core/cli/CProcess.h"

namespace {

const std::string kHeader =
    "[IMG ID]\r\nID=1\r\nName=Test\r\nLevels=2\r\nLevel0=24\r\nLevel1=22\r\nZoom0=0\r\nZoom1=1\r\n[END-IMG ID]\r\n\r\n";
const std::string kRoad =
    "[RGN40]\r\nType=0x6\r\nLabel=Main\r\nData0=(50.00000,20.00000),(50.10000,20.10000)\r\n[END-RGN40]\r\n";
// One unknown key: a warning.
const std::string kWarnedRoad =
    "[RGN40]\r\nType=0x6\r\nColour=red\r\nData0=(50.00000,20.00000),(50.10000,20.10000)\r\n[END-RGN40]\r\n";

std::string Sample() { return std::string(KARTEO_SOURCE_DIR) + "/data/sample.txt"; }
std::string GuiBinary() { return std::string(KARTEO_BINARY_DIR) + "/bin/karteo"; }

class CliConventions : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(CliBinary().c_str(), X_OK) != 0) GTEST_SKIP() << "karteo-cli is not built";
        m_clean = m_dir.File("clean.txt");
        m_warned = m_dir.File("warned.txt");
        WriteWholeFile(m_clean, kHeader + kRoad);
        WriteWholeFile(m_warned, kHeader + kWarnedRoad);
    }

    SProcessResult Run(std::vector<std::string> args, const SProcessSetup& setup = {}) {
        args.insert(args.begin(), CliBinary());
        return RunProcess(args, setup);
    }

    CTempDir m_dir;
    std::string m_clean;
    std::string m_warned;
};

TEST_F(CliConventions, VersionIsTheProjectsVersion) {
    const SProcessResult run = Run({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, std::string("karteo-cli ") + KARTEO_VERSION +
                           "\nLicense GPL-3.0-or-later: GNU GPL version 3 or later.\n");
}

// check's log is its result (standard output); convert's and render's output is the file,
// their log a side note on standard error. A written output is success, warnings or not,
// unless --strict; a failed load is 2. Every line ends with LF alone.
TEST_F(CliConventions, StreamsAndExitStatus) {
    struct SCase {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        bool logOnStdout;
        bool warning;
    };
    const std::string missing = m_dir.File("missing.txt");
    const std::string txt = m_dir.File("out.txt");
    const std::string png = m_dir.File("out.png");
    const SCase cases[] = {
        {"check clean", {"check", m_clean}, 0, true, false},
        {"check warned", {"check", m_warned}, 1, true, true},
        {"check failed", {"check", missing}, 2, true, true},
        {"convert clean", {"convert", m_clean, "-o", txt}, 0, false, false},
        {"convert warned", {"convert", m_warned, "-o", txt}, 0, false, true},
        {"convert warned strict", {"convert", "--strict", m_warned, "-o", txt}, 1, false, true},
        {"convert clean strict", {"convert", "--strict", m_clean, "-o", txt}, 0, false, false},
        {"convert failed", {"convert", missing, "-o", txt}, 2, false, true},
        {"render clean", {"render", m_clean, "-o", png}, 0, false, false},
        {"render warned", {"render", m_warned, "-o", png}, 0, false, true},
        {"render warned strict", {"render", m_warned, "-o", png, "--strict"}, 1, false, true},
        {"render failed", {"render", missing, "-o", png}, 2, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SProcessResult run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        const std::string& log = c.logOnStdout ? run.out : run.err;
        const std::string& other = c.logOnStdout ? run.err : run.out;
        EXPECT_EQ(other, "");
        EXPECT_EQ(log.rfind("Loading map from file '", 0), 0u) << log;
        EXPECT_EQ(log.find('\r'), std::string::npos) << log;
        EXPECT_EQ(log.back(), '\n');
        EXPECT_EQ(log.find("WARNING") != std::string::npos, c.warning) << log;
    }
}

// '-' is standard input for the maps and standard output for GeoJSON.
TEST_F(CliConventions, DashIsStandardInputAndOutput) {
    SProcessSetup fromWarned;
    fromWarned.inputFile = m_warned;
    const SProcessResult check = Run({"check", "-"}, fromWarned);
    EXPECT_EQ(check.exitCode, 1) << check.out << check.err;
    EXPECT_NE(check.out.find("Unknown key name Colour"), std::string::npos) << check.out;

    SProcessSetup fromSample;
    fromSample.inputFile = Sample();
    const SProcessResult geojson = Run({"convert", "-", "-o", "-"}, fromSample);
    EXPECT_EQ(geojson.exitCode, 0) << geojson.err;
    EXPECT_EQ(geojson.out.rfind("{\"type\":\"FeatureCollection\"", 0), 0u) << geojson.out.substr(0, 200);
    EXPECT_EQ(geojson.out.substr(geojson.out.size() - 4), "\n]}\n");
    EXPECT_NE(geojson.err.find("Saving map to standard output...\n"), std::string::npos) << geojson.err;
    // The same features as from the file itself.
    const std::string file = m_dir.File("sample.geojson");
    ASSERT_EQ(Run({"convert", Sample(), "-o", file}).exitCode, 0);
    EXPECT_EQ(geojson.out, ReadWholeFile(file));

    const SProcessResult twice = Run({"check", "-", "-"}, fromWarned);
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_EQ(twice.err, "karteo-cli: check: standard input ('-') may be given once\n");
    // A file named '-' is still reachable.
    EXPECT_EQ(Run({"check", "./-"}).exitCode, 2);
}

// No window system is needed: a display that has gone and a missing runtime folder leave
// no trace on standard error beyond the tool's own log.
TEST_F(CliConventions, RenderNeedsNoDisplay) {
    SProcessSetup goneDisplay;
    goneDisplay.setVariables = {"DISPLAY=:59", "QT_QPA_PLATFORM=xcb"};
    goneDisplay.unsetVariables = {"XDG_RUNTIME_DIR", "WAYLAND_DISPLAY"};
    const std::string png = m_dir.File("out.png");
    const SProcessResult run = Run({"render", "-q", m_clean, "-o", png}, goneDisplay);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("Loading map from file '" + m_clean + "'...\nLoad time ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("QStandardPaths"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("qt."), std::string::npos) << run.err;
    EXPECT_EQ(ReadWholeFile(png).substr(1, 3), "PNG");
}

// The window program: help and version without a window system, and one clear line and
// exit 1 when there is no display to open a window on.
TEST(GuiConventions, HelpVersionAndNoDisplay) {
    if (access(GuiBinary().c_str(), X_OK) != 0) GTEST_SKIP() << "karteo is not built";
    SProcessSetup noDisplay;
    noDisplay.unsetVariables = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

    const SProcessResult help = RunProcess({GuiBinary(), "--help"}, noDisplay);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: karteo [FILE...]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    const SProcessResult version = RunProcess({GuiBinary(), "--version"}, noDisplay);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind(std::string("karteo ") + KARTEO_VERSION + "\n", 0), 0u) << version.out;

    const SProcessResult none = RunProcess({GuiBinary(), Sample()}, noDisplay);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "karteo: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");

    SProcessSetup gone = noDisplay;
    gone.setVariables = {"DISPLAY=:59"};
    const SProcessResult goneRun = RunProcess({GuiBinary(), Sample()}, gone);
    EXPECT_EQ(goneRun.exitCode, 1);
    EXPECT_EQ(goneRun.err, "karteo: cannot open a window on display ':59'\n");

    SProcessSetup offscreen;
    offscreen.setVariables = {"QT_QPA_PLATFORM=offscreen"};
    const SProcessResult unknown = RunProcess({GuiBinary(), "--frobnicate"}, offscreen);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("karteo: unknown option '--frobnicate' (see karteo --help)\n"), std::string::npos)
        << unknown.err;
}

}  // namespace
