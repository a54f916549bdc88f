#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/CObjectProperties.h"
#include "app/CSourceTextWindow.h"
#include "app/MapHeaderText.h"
#include "core/edit/EditTestSupport.h"
#include "core/formats/polish/CTempFolder.h"
#include "model/CMap.h"

namespace {

constexpr int kTimeoutMs = 5000;

// The views' messages for path, gathered in a child process, so that a view that blocks
// on the file fails the test after the timeout instead of hanging it. None on a timeout.
template <class TRead>
std::optional<std::string> ReadWithin(TRead gather) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string text = gather();
        const ssize_t written = write(fds[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string text;
    bool done = false;
    while (child > 0 && !done) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, kTimeoutMs) <= 0) break;
        char buffer[512];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) text.append(buffer, static_cast<size_t>(n));
        done = n <= 0;
    }
    close(fds[0]);
    if (child <= 0) return std::nullopt;
    if (!done) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!done || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

class ReadOnlyFileViews : public ::testing::Test {
protected:
    // What the source text window, the map header and the object properties show for the
    // file at path, one line each.
    std::optional<std::string> Shown(const std::string& path) {
        CMap map;
        CMapBuilder build{map};
        CRgn& road = build.Polyline({{20, 50}, {20.1f, 50.1f}}, 0x06);
        road.fileOffset = 0;
        road.endOffset = 4;
        road.file = &map.NewFile(path, false);
        return ReadWithin([&] {
            const CSourceTextWindow window = CSourceTextWindow::Read(path, 0);
            return (window.Message().empty() ? window.Bytes() : window.Message()) + "\n" +
                   ReadMapHeaderText(path, 4, 1252) + "\n" + CObjectProperties(road, 1252).ReadSourceText();
        });
    }

    CTempFolder folder;
};

}  // namespace

// The file was replaced since it was loaded: only a regular file is read, and nothing in
// its place makes a view wait.
TEST_F(ReadOnlyFileViews, OnlyARegularFileIsReadAndNothingElseBlocks) {
    const std::string text = "[IMG ID]\r\n";
    const std::string regular = folder.Write("map.txt", text);
    const std::string fifo = folder.File("fifo.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("folder.txt"));
    std::filesystem::create_symlink(fifo, folder.File("to-fifo.txt"));
    std::filesystem::create_symlink(regular, folder.File("to-map.txt"));

    const std::string refused = "Can't open the file.\nCan't open the file.\n(Can't open the file)";
    const struct {
        const char* name;
        std::string shown;
    } cases[] = {
        {"map.txt", text + "\n[IMG\n[IMG"},
        {"to-map.txt", text + "\n[IMG\n[IMG"},
        {"fifo.txt", refused},
        {"to-fifo.txt", refused},
        {"folder.txt", refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> shown = Shown(folder.File(c.name));
        ASSERT_TRUE(shown.has_value()) << "no answer within " << kTimeoutMs << " ms";
        EXPECT_EQ(*shown, c.shown);
    }
}
