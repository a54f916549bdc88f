#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <thread>

#include "core/app/AppFixture.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace {

class LoadJob : public AppFixture {
protected:
    std::string Loading(const std::string& path) { return "Loading map from file '" + path + "'..."; }
    bool Called(const std::string& call) const { return window.Count(call) > 0; }
};

TEST_F(LoadJob, OpenReplacesTheDocumentAndNamesIt) {
    const std::string a = folder.Write("a.ktest", "KTEST poi 19 49 poi 20 50");
    document.NewRegion(KIND_POI, 0x2f01);
    Load({a}, true);

    EXPECT_EQ(document.RegionCount(), 2u);
    EXPECT_EQ(file.Path(), a);
    EXPECT_TRUE(file.IsNative());
    EXPECT_THAT(LogLines(), ElementsAre(Loading(a), MatchesRegex("Load time [0-9]+\\.[0-9][0-9] s\\.")));
    EXPECT_EQ(status.Texts().back(), "Ready");
    EXPECT_EQ(recent.Entry(0), a);
    EXPECT_FALSE(BusyFlag());
    EXPECT_TRUE(Called("FitViewToMap"));
    EXPECT_TRUE(Called("RefreshAfterLoad"));
    EXPECT_FALSE(Called("ShowErrorLog"));
}

TEST_F(LoadJob, NamesBecomeFullPathsAndRepeatsLoadOnce) {
    const std::string a = folder.Write("a.ktest", "KTEST poi 19 49");
    const std::string sameA = (std::filesystem::path(folder.Path()) / "sub" / ".." / "." / "a.ktest").string();
    Load({a, sameA, a}, true);

    EXPECT_EQ(document.RegionCount(), 1u);
    EXPECT_EQ(LogLines().front(), Loading(a));
    EXPECT_EQ(LogLines().size(), 2u);

    const CLoadJob job = CLoadJob::Create({"x.txt", "./x.txt", "y.txt"}, false);
    ASSERT_EQ(job.paths.size(), 2u);
    EXPECT_EQ(job.paths[0], (std::filesystem::current_path() / "x.txt").string());
    EXPECT_EQ(job.paths[1], (std::filesystem::current_path() / "y.txt").string());
    EXPECT_FALSE(job.open);
}

TEST_F(LoadJob, ThreeFilesReplaceThenMergeUnderTheFirstName) {
    const std::string a = folder.Write("a.ktest", "KTEST poi 19 49");
    const std::string b = folder.Write("b.ktest", "KTEST poi 20 50 poi 21 51");
    const std::string c = folder.Write("c.ktest", "KTEST poi 22 52");
    Load({a, b, c}, true);

    EXPECT_EQ(document.RegionCount(), 4u);
    EXPECT_EQ(file.Path(), a);
    EXPECT_EQ(document.bounds, (rect_t{19, 49, 22, 52}));
    // An empty line between files; every opened file becomes recent.
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], Loading(b));
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{c, b, a}));
}

TEST_F(LoadJob, WarningsAreCountedAndShowReadyStar) {
    const std::string a = folder.Write("a.ktest", "KTEST poi 19 49 warn");
    Load({a}, true);

    EXPECT_THAT(LogLines(), ElementsAre(Loading(a), "WARNING: Test warning.", "1 warning(s).",
                                        MatchesRegex("Load time .* s\\.")));
    EXPECT_EQ(status.Texts().back(), "Ready*");
}

TEST_F(LoadJob, StopDuringTheSecondOfThreeKeepsTheFirstWithoutDialog) {
    const std::string a = folder.Write("a.ktest", "KTEST poi 19 49");
    const std::string b = folder.Write("b.ktest", "KTEST wait");
    const std::string c = folder.Write("c.ktest", "KTEST poi 22 52");
    StartLoad({a, b, c}, true);
    while (!TestLoaderWaiting()) std::this_thread::yield();
    EXPECT_TRUE(BusyFlag());
    runner.StopLoad();

    EXPECT_FALSE(runner.HasThread());
    EXPECT_FALSE(BusyFlag());
    // Once the job is gone the request is withdrawn, or it would cut every render short.
    EXPECT_FALSE(StopRequestFlag());
    EXPECT_EQ(document.RegionCount(), 1u);
    EXPECT_EQ(file.Path(), a);
    EXPECT_EQ(LogLines().back(), "Loading was terminated by user request.");
    EXPECT_THAT(ErrorLog().Text(), ::testing::Not(HasSubstr(c)));
    EXPECT_FALSE(Called("ShowErrorLog"));
    EXPECT_TRUE(Called("ClearStatus"));
}

TEST_F(LoadJob, FailedFileEndsTheJobWithTheErrorLog) {
    const std::string a = folder.Write("a.ktest", "KTEST poi 19 49");
    const std::string b = folder.Write("b.ktest", "KTEST fail");
    const std::string c = folder.Write("c.ktest", "KTEST poi 22 52");
    Load({a, b, c}, true);

    EXPECT_EQ(document.RegionCount(), 1u);
    EXPECT_EQ(LogLines().back(), "ERROR: loading has terminated.");
    EXPECT_EQ(window.Count("ShowErrorLog"), 1);
    EXPECT_EQ(status.Texts().back(), "Failed.");
    EXPECT_FALSE(BusyFlag());
}

TEST_F(LoadJob, OpenWhoseFirstFileFailsLeavesAnEmptyUnnamedDocument) {
    Load({folder.Write("a.ktest", "KTEST poi 19 49")}, true);
    const std::string missing = (std::filesystem::path(folder.Path()) / "missing.ktest").string();
    Load({missing}, true);

    EXPECT_EQ(document.RegionCount(), 0u);
    EXPECT_EQ(file.Path(), "");
    EXPECT_THAT(LogLines(), ElementsAre(Loading(missing), "WARNING: Can't open file '" + missing + "'.",
                                        "ERROR: loading has terminated."));
}

TEST_F(LoadJob, AddGoesThroughTheAddMapActionEvenIntoAnEmptyDocument) {
    const std::string a = folder.Write("a.ktest", "KTEST poi 19 49");
    const std::string b = folder.Write("b.ktest", "KTEST poi 20 50");
    Load({a, b}, false);

    EXPECT_EQ(window.Count("PerformAddMap"), 1);
    EXPECT_EQ(document.RegionCount(), 2u);
    EXPECT_TRUE(prompts.Shown().empty());
    EXPECT_TRUE(history.IsModified());
    // Added files neither name the document nor become recent.
    EXPECT_EQ(file.Path(), "");
    EXPECT_EQ(recent.ShownCount(), 0u);
}

TEST_F(LoadJob, AddAsksWhenTheHistoryIsNotEmpty) {
    struct SCase {
        bool yes;
        uint32_t regions;
        bool hasUndo;
    };
    for (const SCase c : {SCase{false, 1, true}, SCase{true, 2, false}}) {
        SCOPED_TRACE(c.yes);
        history.ClearHistory();
        {
            const CMapLockGuard lock(MapLock());
            document.Reset();
        }
        Load({folder.Write("a.ktest", "KTEST poi 19 49")}, false);
        MakeModified();
        prompts.yes = c.yes;
        const std::string b = folder.Write("b.ktest", "KTEST poi 20 50");
        Load({b}, false);

        EXPECT_EQ(prompts.Shown().back(), "yes/no: The action cannot be undone.\nDo you want to proceed?");
        EXPECT_EQ(document.RegionCount(), c.regions);
        EXPECT_EQ(history.HasUndo(), c.hasUndo);
        EXPECT_FALSE(BusyFlag());
    }
    // The refused add ends quietly: nothing logged after its first line.
    prompts.yes = false;
    MakeModified();
    const std::string d = folder.Write("d.ktest", "KTEST poi 20 50");
    Load({d}, false);
    EXPECT_THAT(LogLines(), ElementsAre(Loading(d)));
    EXPECT_TRUE(Called("ClearStatus"));
    EXPECT_FALSE(Called("ShowErrorLog"));
}

TEST_F(LoadJob, EmptyListLogsOnlyTheLoadTime) {
    Load({}, true);
    EXPECT_THAT(LogLines(), ElementsAre("Load time 0.00 s."));
    EXPECT_EQ(status.Texts().back(), "Ready");
    // An empty map has no extent to fit.
    EXPECT_FALSE(Called("FitViewToMap"));
}

TEST_F(LoadJob, CancelInTheSavePromptStartsNoJob) {
    Load({folder.Write("a.ktest", "KTEST poi 19 49")}, true);
    MakeModified();
    prompts.answer = EAnswer::Cancel;
    Load({folder.Write("b.ktest", "KTEST poi 20 50 poi 21 51")}, true);

    EXPECT_FALSE(runner.HasThread());
    EXPECT_FALSE(BusyFlag());
    EXPECT_EQ(document.RegionCount(), 1u);
    EXPECT_EQ(prompts.Shown().back(), "yes/no/cancel: The map is modified.\nDo you want to save it?");
    EXPECT_EQ(window.Count("UpdateCommands"), 2);
}

TEST_F(LoadJob, NewJobStopsTheRunningOne) {
    StartLoad({folder.Write("a.ktest", "KTEST wait")}, true);
    while (!TestLoaderWaiting()) std::this_thread::yield();
    const std::string b = folder.Write("b.ktest", "KTEST poi 20 50");
    Load({b}, true);

    EXPECT_EQ(document.RegionCount(), 1u);
    EXPECT_EQ(file.Path(), b);
    EXPECT_EQ(status.Texts().back(), "Ready");
}

}  // namespace
