#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/cli/CProcess.h"

namespace {

// A small map that loads without a warning; body holds its region sections.
std::string PolishMap(const std::string& body, const std::string& header = "") {
    return "; test map\r\n[IMG ID]\r\nID=1\r\nName=Test\r\n" + header +
           "Levels=2\r\nLevel0=24\r\nLevel1=22\r\nZoom0=0\r\nZoom1=1\r\n[END-IMG ID]\r\n\r\n" + body;
}

const std::string kRoad = "[RGN40]\r\nType=0x6\r\nLabel=Main\r\nData0=(50.00000,20.00000),(50.10000,20.10000)\r\n[END-RGN40]\r\n\r\n";
const std::string kTown = "[RGN20]\r\nType=0x1\r\nLabel=Town\r\nData0=(50.05000,20.05000)\r\n[END-RGN20]\r\n\r\n";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

bool IsLoadTimeLine(const std::string& line) { return std::regex_match(line, std::regex(R"(Load time \d+\.\d\d s\.)")); }

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(CliBinary().c_str(), X_OK) != 0) GTEST_SKIP() << "karteo-cli is not built";
    }

    SProcessResult Run(std::vector<std::string> args, bool errToTerminal = false) {
        args.insert(args.begin(), CliBinary());
        return RunProcess(args, errToTerminal);
    }

    std::string Fixture(const std::string& name, const std::string& content) {
        const std::string path = m_dir.File(name);
        WriteWholeFile(path, content);
        return path;
    }

    CTempDir m_dir;
};

// Usage errors: one line on standard error in one style, naming the help to read, exit 2.
TEST_F(Cli, BadArgumentsGiveOneLineAndExitTwo) {
    const std::string map = Fixture("map.txt", PolishMap(kRoad));
    struct SCase {
        std::vector<std::string> args;
        std::string line;
    };
    const SCase cases[] = {
        {{"frobnicate", map}, "karteo-cli: unknown command 'frobnicate' (see karteo-cli --help)"},
        {{"--frobnicate"}, "karteo-cli: unknown option '--frobnicate' (see karteo-cli --help)"},
        {{"help", "frobnicate"}, "karteo-cli: unknown command 'frobnicate' (see karteo-cli --help)"},
        {{"check"}, "karteo-cli: check: no input files (see karteo-cli check --help)"},
        {{"check", "--bogus", map}, "karteo-cli: check: unknown option '--bogus' (see karteo-cli check --help)"},
        {{"check", "-o", "out.txt", map}, "karteo-cli: check: unknown option '-o' (see karteo-cli check --help)"},
        {{"check", "--strict", map}, "karteo-cli: check: unknown option '--strict' (see karteo-cli check --help)"},
        {{"check", "--quiet=yes", map}, "karteo-cli: check: option '--quiet' takes no value (see karteo-cli check --help)"},
        {{"convert", map}, "karteo-cli: convert: no output file: give -o OUT.mp or -o OUT.geojson (see karteo-cli convert --help)"},
        {{"convert", "-o", "out.geojson"}, "karteo-cli: convert: no input files (see karteo-cli convert --help)"},
        {{"convert", map, "-o"}, "karteo-cli: convert: option '-o' needs a file name (see karteo-cli convert --help)"},
        {{"convert", map, "-o", "a.txt", "-o", "b.txt"},
         "karteo-cli: convert: only one output file may be given (see karteo-cli convert --help)"},
        {{"convert", map, "-o", m_dir.File("out.shp")},
         "karteo-cli: convert: cannot tell the output format of '" + m_dir.File("out.shp") +
             "': use .mp or .txt (Polish) or .geojson (GeoJSON) (see karteo-cli convert --help)"},
        {{"render", map, "-o", "x.png", "--x"}, "karteo-cli: render: unknown option '--x' (see karteo-cli render --help)"},
        {{"render", map, "-o", "x.png", "--grid=1"}, "karteo-cli: render: option '--grid' takes no value (see karteo-cli render --help)"},
        {{"render", map, "-o", "x.png", "--size"}, "karteo-cli: render: option '--size' needs a value (see karteo-cli render --help)"},
        {{"render", map}, "karteo-cli: render: no output file: give -o OUT.png (see karteo-cli render --help)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.line);
        const SProcessResult run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.line + "\n");
    }
    const SProcessResult bare = Run({});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err.rfind("usage: karteo-cli check", 0), 0u) << bare.err;
}

// Help goes to standard output with exit 0: the tool's for the tool, each command's its own.
TEST_F(Cli, HelpForTheToolAndEachCommand) {
    struct SCase {
        std::vector<std::string> args;
        std::string start;
        std::string mentions;  // an option only this help names
    };
    const SCase cases[] = {
        {{"--help"}, "usage: karteo-cli check", "karteo-cli COMMAND --help"},
        {{"-h"}, "usage: karteo-cli check", "karteo-cli COMMAND --help"},
        {{"help"}, "usage: karteo-cli check", "karteo-cli COMMAND --help"},
        {{"check", "--help"}, "usage: karteo-cli check [-q] FILE...", "FILE '-' is\nstandard input"},
        {{"check", "-h", "no-such-file.txt"}, "usage: karteo-cli check", "--quiet"},
        {{"convert", "-h"}, "usage: karteo-cli convert", "--strict"},
        {{"help", "convert"}, "usage: karteo-cli convert", "--strict"},
        {{"render", "--help"}, "usage: karteo-cli render", "--compression N"},
        {{"render", "--size", "10x10", "--help"}, "usage: karteo-cli render", ".svg and .pdf"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const SProcessResult run = Run(c.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind(c.start, 0), 0u) << run.out;
        EXPECT_NE(run.out.find(c.mentions), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find('\r'), std::string::npos);
    }
}

TEST_F(Cli, CheckPrintsTheLogAndExitsByItsWarnings) {
    const std::string clean = Fixture("clean.txt", PolishMap(kRoad));
    const std::string badLine = "Colour=red\r\n";
    const std::string warnedText = PolishMap("[RGN40]\r\nType=0x6\r\n" + badLine +
                                             "Data0=(50.00000,20.00000),(50.10000,20.10000)\r\n[END-RGN40]\r\n");
    const std::string warned = Fixture("warned.txt", warnedText);

    const SProcessResult ok = Run({"check", clean});
    EXPECT_EQ(ok.exitCode, 0);
    auto lines = Lines(ok.out);
    ASSERT_EQ(lines.size(), 2u) << ok.out;
    EXPECT_EQ(lines[0], "Loading map from file '" + clean + "'...");
    EXPECT_TRUE(IsLoadTimeLine(lines[1])) << lines[1];
    EXPECT_EQ(ok.err, "");

    const SProcessResult bad = Run({"check", warned});
    EXPECT_EQ(bad.exitCode, 1);
    lines = Lines(bad.out);
    ASSERT_EQ(lines.size(), 4u) << bad.out;
    EXPECT_EQ(lines[1], "WARNING (offset " + std::to_string(warnedText.find(badLine)) +
                            "): Unknown key name Colour. It will be kept unchanged.");
    EXPECT_EQ(lines[2], "1 warning(s).");
    EXPECT_TRUE(IsLoadTimeLine(lines[3])) << lines[3];
}

// The first file is the map, the others are merged into it: one log with an empty line
// between files, each full path once, whatever name it was given by.
TEST_F(Cli, SeveralFilesLoadAsOpenDoes) {
    const std::string first = Fixture("first.txt", PolishMap(kRoad));
    const std::string second = Fixture("second.txt", PolishMap(kTown));
    const std::string relative = std::filesystem::relative(second, std::filesystem::current_path()).string();
    const std::string roundabout = m_dir.Path() + "/./sub/../first.txt";
    std::filesystem::create_directory(m_dir.File("sub"));

    const SProcessResult run = Run({"check", first, relative, roundabout});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0], "Loading map from file '" + first + "'...");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Loading map from file '" + second + "'...");
    EXPECT_TRUE(IsLoadTimeLine(lines[3]));
}

TEST_F(Cli, FailedLoadEndsTheJobWithExitTwo) {
    const std::string first = Fixture("first.txt", PolishMap(kRoad));
    const std::string missing = m_dir.File("missing.txt");
    const std::string notAMap = Fixture("notes.txt", "just some text\r\n");
    const std::string after = Fixture("after.txt", PolishMap(kTown));
    struct SCase {
        std::string path;
        std::string warning;
    };
    const SCase cases[] = {
        {missing, "WARNING: Can't open file '" + missing + "'."},
        {notAMap, "WARNING: Unknown file type."},
        {Fixture("empty.txt", ""), "WARNING: Can't read file '" + m_dir.File("empty.txt") + "'."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.warning);
        const SProcessResult run = Run({"check", first, c.path, after});
        EXPECT_EQ(run.exitCode, 2);
        const auto lines = Lines(run.out);
        // The files after the failing one are not loaded; no summary lines follow.
        const std::vector<std::string> expected = {"Loading map from file '" + first + "'...", "",
                                                   "Loading map from file '" + c.path + "'...", c.warning,
                                                   "ERROR: loading has terminated."};
        EXPECT_EQ(lines, expected) << run.out;
    }
}

// The bar belongs on a terminal only; --quiet drops it there too.
TEST_F(Cli, ProgressBarOnlyOnATerminal) {
    const std::string map = Fixture("map.txt", PolishMap(kRoad + kTown));
    const SProcessResult terminal = Run({"check", map}, true);
    EXPECT_EQ(terminal.exitCode, 0);
    EXPECT_NE(terminal.err.find("Loading map... ["), std::string::npos) << terminal.err;
    EXPECT_NE(terminal.err.find("100%"), std::string::npos) << terminal.err;
    // It erases its line before the log is printed.
    EXPECT_EQ(terminal.err.substr(terminal.err.size() - 4), "\r\033[K");
    EXPECT_TRUE(Lines(terminal.out).size() == 2u) << terminal.out;

    EXPECT_EQ(Run({"check", "--quiet", map}, true).err, "");
    EXPECT_EQ(Run({"check", map}).err, "");
}

}  // namespace
