#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "core/app/AppFixture.h"
#include "edit/CHitItem.h"

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

namespace {

class DocumentCommands : public AppFixture {
protected:
    void LoadA() { Load({folder.Write("a.ktest", "KTEST poi 19 49")}, true); }
};

TEST_F(DocumentCommands, NewMapEmptiesEverythingTheDocumentHeld) {
    LoadA();
    MakeModified();
    selection.Assign({CHitItem{}});
    prompts.answer = EAnswer::No;
    window.ClearCalls();
    ASSERT_TRUE(commands.NewMap());

    EXPECT_EQ(document.RegionCount(), 0u);
    EXPECT_TRUE(document.bounds.IsEmpty());
    EXPECT_FALSE(history.HasUndo());
    EXPECT_FALSE(history.IsModified());
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(file.Path(), "");
    EXPECT_TRUE(ErrorLog().IsLogEmpty());
    EXPECT_THAT(window.Calls(), ElementsAre("ResetTools", "RefreshTitle", "HideMiniMapImage", "ClearStatus",
                                            "RefreshView", "UpdateCommands"));
}

TEST_F(DocumentCommands, NewMapCancelledKeepsTheDocument) {
    LoadA();
    MakeModified();
    prompts.answer = EAnswer::Cancel;
    EXPECT_FALSE(commands.NewMap());
    EXPECT_EQ(document.RegionCount(), 1u);
    EXPECT_TRUE(history.IsModified());
    EXPECT_NE(file.Path(), "");
}

TEST_F(DocumentCommands, SavePromptByAnswerAndFileKind) {
    struct SCase {
        const char* name;
        bool modified;
        EAnswer answer;
        bool native;
        bool goOn;
        int questions;
        int saves;       // SaveMap writes
        int saveDialogs;
    };
    const SCase cases[] = {
        {"unmodified", false, EAnswer::Cancel, true, true, 0, 0, 0},
        {"cancel", true, EAnswer::Cancel, true, false, 1, 0, 0},
        {"no", true, EAnswer::No, true, true, 1, 0, 0},
        {"yes native", true, EAnswer::Yes, true, true, 1, 1, 0},
        {"yes foreign", true, EAnswer::Yes, false, true, 1, 0, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFakePrompts scripted;
        CFakeSaver saverHere;
        CDocumentCommands here({document, history, selection, file, recent, window, saverHere});
        history.ClearModified();
        if (c.modified) MakeModified();
        file.Set("/maps/a.txt", c.native);
        scripted.answer = c.answer;
        window.ClearCalls();
        window.saveName.reset();  // the dialog is cancelled

        EXPECT_EQ(here.SavePrompt(), c.goOn);
        EXPECT_EQ(static_cast<int>(scripted.Shown().size()), c.questions);
        EXPECT_EQ(saverHere.writes, c.saves);
        EXPECT_EQ(window.Count("AskSaveFileName /maps/a.txt"), c.saveDialogs);
    }
}

TEST_F(DocumentCommands, SaveMapLogsClearsTheHistoryAndNamesTheFile) {
    Load({folder.Write("a.ktest", "KTEST poi 19 49 warn")}, false);
    MakeModified();
    const std::string target = (std::filesystem::path(folder.Path()) / "out.txt").string();
    window.ClearCalls();
    commands.SaveMap(target);

    EXPECT_THAT(LogLines(), ElementsAre("Saving map to file '" + target + "'...", MatchesRegex("Save time [0-9]+\\.[0-9][0-9] s")));
    EXPECT_EQ(saver.writes, 1);
    EXPECT_FALSE(history.HasUndo());
    EXPECT_FALSE(history.IsModified());
    EXPECT_EQ(file.Path(), target);
    EXPECT_TRUE(file.IsNative());
    EXPECT_EQ(recent.Entry(0), target);
    EXPECT_EQ(status.Texts().back(), "Ready");
    EXPECT_EQ(status.Texts()[status.Texts().size() - 2], "Saving map...");
    EXPECT_TRUE(window.Count("RefreshTitle") == 1 && window.Count("UpdateCommands") == 1);
}

TEST_F(DocumentCommands, SaveWarningsAreCountedAndShowReadyStar) {
    saver.warn = true;
    commands.SaveMap("/maps/out.txt");
    EXPECT_THAT(LogLines(), ElementsAre("Saving map to file '/maps/out.txt'...", "WARNING: Write error: 0x1c.",
                                        "1 warning(s).", MatchesRegex("Save time [0-9.]+ s")));
    EXPECT_EQ(status.Texts().back(), "Ready*");
}

TEST_F(DocumentCommands, SaveMapToAnUnwritableTargetChangesNothing) {
    LoadA();
    MakeModified();
    const std::string before = ErrorLog().Text();
    saver.canOpen = false;
    commands.SaveMap("/no/such/folder/map.txt");

    EXPECT_EQ(prompts.Shown(), (std::vector<std::string>{"error: Can't open file\n/no/such/folder/map.txt."}));
    EXPECT_EQ(ErrorLog().Text(), before);
    EXPECT_TRUE(history.IsModified());
    EXPECT_EQ(recent.ShownCount(), 1u);
    EXPECT_NE(file.Path(), "/no/such/folder/map.txt");
    EXPECT_EQ(saver.writes, 0);
}

TEST_F(DocumentCommands, FailedWriteKeepsTheMapModifiedAndSaveOnItsOldTarget) {
    Load({folder.Write("a.ktest", "KTEST poi 19 49")}, false);
    MakeModified();
    saver.canWrite = false;
    commands.SaveMap("/maps/new.txt");

    EXPECT_EQ(prompts.Shown().back(), "error: Can't write file.");
    EXPECT_TRUE(history.IsModified());
    EXPECT_TRUE(history.HasUndo());
    EXPECT_EQ(file.Path(), "");
    EXPECT_FALSE(file.IsNative());
}

TEST_F(DocumentCommands, SaveMapAsOffersTheFileNameAndSavesTheChoice) {
    LoadA();
    const std::string name = file.Path();
    window.saveName = (std::filesystem::path(folder.Path()) / "b.txt").string();
    commands.SaveMapAs();
    EXPECT_EQ(window.Count("AskSaveFileName " + name), 1);
    EXPECT_EQ(file.Path(), *window.saveName);

    window.saveName.reset();
    commands.SaveMapAs();
    EXPECT_EQ(saver.writes, 1);
}

}  // namespace
