#include <gmock/gmock.h>

#include <QFileInfo>
#include <QUrl>
#include <QWindow>
#include <QRegularExpression>

#include "app/CommandIds.h"
#include "gui/dialogs/CErrorLogDialog.h"
#include "gui/CMapViewWidget.h"
#include "gui/CStatusBarWidget.h"
#include "qt/MainWindowFixture.h"
#include "qt/RealInput.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// An edit that changes nothing, to make the history non-empty.
class CNoteAction final : public CAction {
public:
    void GetName(std::string& text) const override { text += "note"; }
    bool Do() override { return true; }
    void Undo() override {}
};

class MainWindowLoad : public MainWindowTest {
protected:
    // The title as the window system shows it.
    std::string ShownTitle() { return Window().windowHandle()->title().toStdString(); }
};

TEST_F(MainWindowLoad, TheTitleMarksUnsavedChanges) {
    const std::string map = TempFile("map [*].ktest", "KTEST poi 19.4 49.5");
    Load({map});
    EXPECT_EQ(ShownTitle(), map + " - Karteo");
    EXPECT_FALSE(Window().isWindowModified());

    ASSERT_TRUE(Window().History().Perform(std::make_unique<CNoteAction>()));
    EXPECT_EQ(ShownTitle(), "*" + map + " - Karteo");
    EXPECT_TRUE(Window().isWindowModified());
    // An undo is a change too, as Save counts it.
    Window().RunCommand(ID_UNDO);
    EXPECT_EQ(ShownTitle(), "*" + map + " - Karteo");

    const std::string target = TempFile("saved.txt");
    Window().Commands().SaveMap(target);
    EXPECT_EQ(ShownTitle(), target + " - Karteo");
    EXPECT_FALSE(Window().isWindowModified());

    Window().RunCommand(ID_NEW);
    EXPECT_EQ(ShownTitle(), "Karteo");
}

// The warnings mark of a load stays through the redraws after it, until the next load or New.
TEST_F(MainWindowLoad, ReadyStarStaysUntilTheNextLoad) {
    const std::string warned = TempFile("warned.ktest", "KTEST\npoi 19.4 49.5\npoi 19.6 49.7\nwarn\n");
    Load({warned});
    EXPECT_EQ(Status(CStatusBar::kText), "Ready*");
    Window().RunCommand(ID_REFRESH);
    EXPECT_EQ(Status(CStatusBar::kText), "Ready*");
    Window().RunCommand(ID_ZOOM_IN);
    EXPECT_EQ(Status(CStatusBar::kText), "Ready*");
    Window().MapView()->resize(Window().MapView()->size() + QSize(20, 10));
    Window().Redraw();
    EXPECT_EQ(Status(CStatusBar::kText), "Ready*");

    Load({Sample()});
    EXPECT_EQ(Status(CStatusBar::kText), "Ready");
    Window().RunCommand(ID_REFRESH);
    EXPECT_EQ(Status(CStatusBar::kText), "Ready");

    Load({warned});
    ASSERT_EQ(Status(CStatusBar::kText), "Ready*");
    Window().RunCommand(ID_NEW);
    EXPECT_EQ(Status(CStatusBar::kText), "No file(s)");
    const std::string clean = TempFile("clean.ktest", "KTEST\npoi 19.4 49.5\n");
    Window().Runner().StartLoad({clean}, false);
    FinishJob();
    EXPECT_EQ(Status(CStatusBar::kText), "Ready");
}

TEST_F(MainWindowLoad, OpeningTheSampleEndsReadyUnderItsFullPath) {
    const std::string sample = QFileInfo(QString::fromStdString(Sample())).absoluteFilePath().toStdString();
    Load({Sample()});

    EXPECT_EQ(ShownTitle(), sample + " - Karteo");
    EXPECT_EQ(Status(CStatusBar::kText), "Ready");
    EXPECT_EQ(Window().StatusBarWidget()->ProgressValue(), 100);
    EXPECT_GT(Window().Document().RegionCount(), 10u);
    EXPECT_THAT(ErrorLog().Text(), HasSubstr("Loading map from file '" + sample + "'..."));
    EXPECT_TRUE(QRegularExpression("Load time [0-9]+\\.[0-9][0-9] s\\.$").match(QString::fromStdString(ErrorLog().Text())).hasMatch());
    // The view was fitted to the map and drew it.
    EXPECT_THAT(Status(CStatusBar::kScaleRatio).toStdString(), ::testing::StartsWith("1 : "));
    EXPECT_EQ(Window().LevelsMenu().LevelCount(), 3);
    EXPECT_FALSE(Window().LevelsMenu().Level(2)->isEnabled());
    // The sample is the first recent file.
    EXPECT_EQ(Window().Recent().Entry(0), sample);
    EXPECT_EQ(Window().ErrorLogsShown(), 0);
}

// A render of a huge map takes seconds: once the job is over, the loaded map is drawn
// once (Open has drawn the emptied document before the job starts).
TEST_F(MainWindowLoad, ALoadDrawsTheLoadedMapOnce) {
    const std::string maps[] = {Sample(), TempFile("one.ktest", "KTEST poi 19.4 49.5"), TempFile("empty.ktest", "KTEST\n")};
    for (const std::string& map : maps) {
        Window().Runner().StartLoad({map}, true);
        const uint64_t before = Window().MapView()->RenderCount();
        FinishJob();
        EXPECT_EQ(Window().MapView()->RenderCount(), before + 1) << map;
        EXPECT_EQ(Status(CStatusBar::kText), "Ready") << map;
    }
}

TEST_F(MainWindowLoad, TheSameFileTwiceInOneSelectionLoadsOnce) {
    Load({Sample()});
    const uint32_t once = Window().Document().RegionCount();
    Load({Sample(), KARTEO_SOURCE_DIR "/data/../data/sample.txt"});
    EXPECT_EQ(Window().Document().RegionCount(), once);
}

TEST_F(MainWindowLoad, ThreeFilesReplaceAndMergeUnderTheFirstName) {
    const std::string a = TempFile("a.ktest", "KTEST poi 19.4 49.5");
    const std::string b = TempFile("b.ktest", "KTEST poi 19.5 49.6 poi 19.6 49.7");
    Load({Sample()});
    const uint32_t sample = Window().Document().RegionCount();
    Load({a, b, Sample()});
    EXPECT_EQ(Window().Document().RegionCount(), sample + 3);
    EXPECT_EQ(Window().File().Path(), a);
    EXPECT_EQ(ShownTitle(), a + " - Karteo");
}

TEST_F(MainWindowLoad, StopDuringTheSecondOfThreeKeepsTheFirstWithoutDialog) {
    Load({Sample()});
    const uint32_t sample = Window().Document().RegionCount();
    Window().Runner().StartLoad({Sample(), TempFile("b.ktest", "KTEST wait"), TempFile("c.ktest", "KTEST poi 1 1")}, true);
    const QDeadlineTimer deadline(30000);
    while (!TestLoaderWaiting() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(TestLoaderWaiting());
    EXPECT_FALSE(Enabled(ID_NEW));

    ASSERT_TRUE(RealInput::Activate(Window()));
    RealInput::Key(Qt::Key_Escape);  // waits for the job's end
    FinishJob();

    EXPECT_EQ(Window().Document().RegionCount(), sample);
    EXPECT_EQ(ShownTitle(), Window().File().Path() + " - Karteo");
    EXPECT_THAT(Window().File().Path(), HasSubstr("sample.txt"));
    EXPECT_EQ(LastLogLine(), "Loading was terminated by user request.");
    EXPECT_EQ(Window().ErrorLogsShown(), 0);
    EXPECT_EQ(Status(CStatusBar::kText), "No file(s)");
    EXPECT_TRUE(Enabled(ID_NEW));
}

TEST_F(MainWindowLoad, AFailedFileLogsTheErrorAndOpensTheErrorLog) {
    CModalAnswerer answer(CModalAnswerer::Escape());
    const std::string bad = TempFile("bad.ktest", "KTEST fail");
    Load({Sample(), bad});
    while (Window().ErrorLogsShown() == 0 || QApplication::activeModalWidget() != nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    EXPECT_EQ(LastLogLine(), "ERROR: loading has terminated.");
    EXPECT_EQ(Window().ErrorLogsShown(), 1);
    ASSERT_EQ(answer.texts.size(), 1u);
    EXPECT_EQ(answer.texts[0], "Error log");
    EXPECT_EQ(Status(CStatusBar::kText), "No file(s)");
    // The sample, loaded before, stays.
    EXPECT_GT(Window().Document().RegionCount(), 10u);
}

TEST_F(MainWindowLoad, AddingToAHistoryAsksAndNoKeepsTheDocument) {
    Load({Sample()});
    const uint32_t sample = Window().Document().RegionCount();
    ASSERT_TRUE(Window().History().Perform(std::make_unique<CNoteAction>()));
    {
        // The question comes from the load thread and is answered on the window thread.
        CModalAnswerer answer(CModalAnswerer::Press(QMessageBox::No));
        Load({TempFile("more.ktest", "KTEST poi 19.4 49.5")}, false);
        ASSERT_EQ(answer.texts.size(), 1u);
        EXPECT_EQ(answer.texts[0], "Confirmation: The action cannot be undone.\nDo you want to proceed?");
    }
    EXPECT_EQ(Window().Document().RegionCount(), sample);
    EXPECT_TRUE(Window().History().HasUndo());
    EXPECT_THAT(ErrorLog().Text(), Not(HasSubstr("Load time")));

    CModalAnswerer yes(CModalAnswerer::Press(QMessageBox::Yes));
    Load({TempFile("more.ktest")}, false);
    EXPECT_EQ(Window().Document().RegionCount(), sample + 1);
    EXPECT_FALSE(Window().History().HasUndo());
    EXPECT_EQ(Text(ID_UNDO), "Undo\tCtrl+Z");
    EXPECT_FALSE(Enabled(ID_UNDO));
}

TEST_F(MainWindowLoad, SaveLogsItsTimeEmptiesTheHistoryAndDisablesSave) {
    // A copy: Save writes back to the file the map came from.
    const std::string copy = TempFile("copy.txt");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Sample()), QString::fromStdString(copy)));
    Load({copy});
    EXPECT_FALSE(Enabled(ID_SAVE));
    ASSERT_TRUE(Window().History().Perform(std::make_unique<CNoteAction>()));
    EXPECT_TRUE(Enabled(ID_SAVE));
    Window().RunCommand(ID_SAVE);
    EXPECT_FALSE(Enabled(ID_SAVE));
    EXPECT_EQ(Window().File().Path(), copy);

    const std::string target = TempFile("saved.txt");
    ASSERT_TRUE(Window().History().Perform(std::make_unique<CNoteAction>()));
    Window().Commands().SaveMap(target);

    EXPECT_TRUE(QRegularExpression("\r\nSave time [0-9]+\\.[0-9][0-9] s$").match(QString::fromStdString(ErrorLog().Text())).hasMatch());
    EXPECT_FALSE(Window().History().HasUndo());
    EXPECT_FALSE(Window().History().IsModified());
    EXPECT_FALSE(Enabled(ID_SAVE));
    EXPECT_EQ(ShownTitle(), target + " - Karteo");
    EXPECT_EQ(Status(CStatusBar::kText), "Ready");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(target)));
    EXPECT_EQ(Window().Recent().Entry(0), target);

    // The saved file opens as the sample did.
    const uint32_t regions = Window().Document().RegionCount();
    Load({target});
    EXPECT_EQ(Window().Document().RegionCount(), regions);
}

TEST_F(MainWindowLoad, SavingWhereNoFileCanBeMadeShowsTheErrorBox) {
    Load({Sample()});
    CModalAnswerer answer(CModalAnswerer::Press(QMessageBox::Ok));
    Window().Commands().SaveMap("/no/such/folder/map.txt");
    ASSERT_EQ(answer.texts.size(), 1u);
    EXPECT_EQ(answer.texts[0], "Error: Can't open file\n/no/such/folder/map.txt.");
    EXPECT_NE(Window().File().Path(), "/no/such/folder/map.txt");
}

TEST_F(MainWindowLoad, ClosingStopsTheJobThenAsksTheSavePrompt) {
    Load({Sample()});
    ASSERT_TRUE(Window().History().Perform(std::make_unique<CNoteAction>()));
    Window().Runner().StartLoad({TempFile("w.ktest", "KTEST wait")}, false);
    while (!TestLoaderWaiting()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    CModalAnswerer answer(CModalAnswerer::Press(QMessageBox::Cancel));
    EXPECT_FALSE(Window().close());
    EXPECT_FALSE(Window().Runner().HasThread());
    ASSERT_EQ(answer.texts.size(), 1u);
    EXPECT_EQ(answer.texts[0], "Save: The map is modified.\nDo you want to save it?");
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(MainWindowLoad, DroppedFilesAreAdded) {
    Load({Sample()});
    const uint32_t sample = Window().Document().RegionCount();
    const QUrl file = QUrl::fromLocalFile(QString::fromStdString(TempFile("d.ktest", "KTEST poi 19.4 49.5")));
    EXPECT_FALSE(Window().AddDroppedFiles({QUrl("https://example.org/map.txt")}));
    ASSERT_TRUE(Window().AddDroppedFiles({file}));
    FinishJob();
    EXPECT_EQ(Window().Document().RegionCount(), sample + 1);
    EXPECT_NE(Window().File().Path(), "");  // still the sample's
    EXPECT_THAT(Window().File().Path(), HasSubstr("sample.txt"));
}

TEST_F(MainWindowLoad, CommandLineFilesAreOpenedAtStartUp) {
    m_store = std::make_unique<CQtSettingsStore>();
    m_settings.OpenSettings(m_store.get());
    m_window = std::make_unique<CMainWindow>(m_settings, TestStyles());
    m_window->StartUp({TempFile("c.ktest", "KTEST poi 1 2"), Sample()});
    FinishJob();
    EXPECT_GT(Window().Document().RegionCount(), 10u);
    EXPECT_THAT(Window().File().Path(), HasSubstr("c.ktest"));
}

}  // namespace
