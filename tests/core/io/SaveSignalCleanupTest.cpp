#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/formats/polish/CTempFolder.h"
#include "io/CSaveSignalCleanup.h"

namespace {

// While the old file is being rewritten in place a signal must wait: ending the program
// there would leave the file half old, half new.
TEST(SaveSignalCleanup, ASignalInsideTheCriticalStretchWaitsForItsEnd) {
    const CTempFolder folder;
    const std::string temp = folder.Write(".map.txt.0badcafe.tmp", "new text");
    const std::string copy = folder.Write(".map.txt.0badcafe.old", "old text");
    const pid_t pid = fork();
    if (pid == 0) {
        CSaveSignalCleanup cleanup;
        cleanup.Record(0, temp);
        cleanup.Record(1, copy);
        cleanup.EnterCritical();
        raise(SIGTERM);
        // Still here: the rewrite finished, so the old text's copy is no longer needed...
        if (!std::filesystem::exists(temp)) _exit(3);
        cleanup.Record(1, "");
        // ...and the held signal acts now, removing what is still recorded.
        cleanup.LeaveCritical();
        _exit(4);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_TRUE(std::filesystem::exists(copy));
}

TEST(SaveSignalCleanup, TheHandlersBeforeComeBackAfterTheSave) {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    {
        const CSaveSignalCleanup cleanup;
        struct sigaction during {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
