#include <gmock/gmock.h>

#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include "app/CommandIds.h"
#include "gui/CHistoryButton.h"
#include "gui/CMapViewWidget.h"
#include "gui/CRecentMenu.h"
#include "gui/CScaleBox.h"
#include "qt/MainWindowFixture.h"
#include "qt/RealInput.h"
#include "view/ScaleList.h"

namespace {

// An edit with a name of its own that changes nothing.
class CNamedAction final : public CAction {
public:
    explicit CNamedAction(std::string name) : m_name(std::move(name)) {}
    void GetName(std::string& text) const override { text += m_name; }
    bool Do() override { return true; }
    void Undo() override {}

private:
    std::string m_name;
};

using MainWindowCommands = MainWindowTest;

// Opens the button's drop-down with a click on its arrow and clicks the entry there. The
// drop-down runs its own event loop, so the entry is clicked from a timer.
bool ChooseFromDropDown(QToolButton& button, int entry) {
    bool chosen = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QMenu* menu = RealInput::OpenMenu();
        if (menu == nullptr || chosen || entry >= menu->actions().size()) return;
        chosen = true;
        answer.stop();
        RealInput::Choose(*menu, *menu->actions().at(entry));
    });
    answer.start(5);
    RealInput::Click(button, {button.width() - 3, button.height() / 2});
    return chosen;
}

struct SStateCase {
    int id;
    bool idle, busy, empty;
};

// The menu state rules on the real window, in its three typical states.
TEST_F(MainWindowCommands, MenuStateInTheIdleBusyAndEmptyCases) {
    const SStateCase cases[] = {
        {ID_NEW, true, false, false},           {ID_OPEN, true, false, true},
        {ID_SAVE, true, false, false},          {ID_SAVE_AS, true, false, false},
        {ID_MAP_PROPERTIES, true, false, false}, {ID_ERROR_LOG, true, false, false},
        {ID_DELETE, true, false, false},        {ID_UNSELECT, true, false, false},
        {ID_TOOL_FIRST, true, false, true},     {ID_TOOL_FIRST + 4, true, false, true},
        {ID_ZOOM_IN, true, false, false},       {ID_ZOOM_OUT, true, false, false},
        {ID_FULL_MAP, true, false, false},      {kScaleCommandIds[5], true, false, false},
        {ID_SHOW_GRID, true, false, false},     {ID_REFRESH, true, false, false},
        {ID_CUT, true, false, false},           {ID_PRINT, false, false, false},
        {ID_PASTE, true, false, true},          {ID_DRAW_POLYLINE, true, false, true},
        {ID_ABOUT, true, true, true},
    };
    const auto check = [&](const char* state, bool SStateCase::*expected, bool scaleBox) {
        SCOPED_TRACE(state);
        for (const SStateCase& c : cases) EXPECT_EQ(Enabled(c.id), c.*expected) << c.id;
        EXPECT_EQ(Window().ScaleBox()->isEnabled(), scaleBox);
    };

    Window();
    check("empty", &SStateCase::empty, false);

    // A copy of the sample, so that Save could write back to it.
    const std::string copy = TempFile("copy.txt");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Sample()), QString::fromStdString(copy)));
    Load({copy});
    CRgnList& polygons = Window().Document().rgns[KIND_POLYGON];
    ASSERT_NE(polygons.First(), nullptr);
    Window().Selection().Assign({CHitItem{&polygons, polygons.First()}});
    ASSERT_TRUE(Window().History().Perform(std::make_unique<CNamedAction>("note")));
    check("idle", &SStateCase::idle, true);
    EXPECT_EQ(Text(ID_UNDO), "Undo note\tCtrl+Z");

    Window().Runner().StartLoad({TempFile("w.ktest", "KTEST wait")}, false);
    check("busy", &SStateCase::busy, false);
    EXPECT_EQ(Text(ID_UNDO), "Undo\tCtrl+Z");
    EXPECT_FALSE(Enabled(ID_UNDO));
    ASSERT_TRUE(RealInput::Activate(Window()));
    RealInput::Key(Qt::Key_Escape);
    FinishJob();
}

TEST_F(MainWindowCommands, ToolbarButtonsInOrderSharingTheirCommands) {
    std::vector<int> ids;
    for (QAction* action : Window().ToolBar()->actions()) {
        if (action->isSeparator()) {
            ids.push_back(0);
        } else if (QWidget* widget = Window().ToolBar()->widgetForAction(action); widget == Window().ScaleBox()) {
            ids.push_back(-1);
        } else if (auto* button = qobject_cast<QToolButton*>(widget); button != nullptr && button->defaultAction()) {
            ids.push_back(button->defaultAction()->data().toInt());
        } else {
            ids.push_back(action->data().toInt());
        }
    }
    const std::vector<int> expected{ID_NEW,       ID_ADD,         ID_SAVE,         0,
                                    ID_PRINT,     ID_MAP_PROPERTIES, 0,            ID_TOOL_FIRST,
                                    ID_TOOL_FIRST + 1, ID_TOOL_FIRST + 2, ID_TOOL_FIRST + 3, ID_TOOL_FIRST + 4,
                                    0,            ID_DRAW_POI,    ID_DRAW_POLYLINE, ID_DRAW_POLYGON,
                                    ID_MEASURE,   0,              -1,             ID_ZOOM_IN,      ID_ZOOM_OUT,
                                    0,            ID_SHOW_LABELS, ID_SHOW_RULER,   ID_SHOW_GRID,
                                    ID_TRANSPARENT_POLYGONS, 0,   ID_UNDO,         ID_REDO,
                                    0,            ID_CUT,         ID_COPY,         ID_PASTE,
                                    ID_DELETE};
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(Window().UndoButton()->popupMode(), QToolButton::MenuButtonPopup);
    for (QAction* action : Window().ToolBar()->actions()) {
        if (!action->isSeparator() && action->data().toInt() != 0) {
            EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
        }
    }
}

TEST_F(MainWindowCommands, MenuTextsAndAccelerators) {
    struct SCase {
        int id;
        const char* text;
        std::vector<QKeySequence> keys;
    };
    const SCase cases[] = {
        {ID_NEW, "New\tCtrl+N", {QKeySequence("Ctrl+N")}},
        {ID_OPEN, "&Open...\tCtrl+O", {QKeySequence("Ctrl+O"), QKeySequence("F2")}},
        {ID_SAVE, "Save\tCtrl+S", {QKeySequence("Ctrl+S")}},
        {ID_MAP_PROPERTIES, "Map p&roperties\tAlt+Enter", {QKeySequence("Alt+Return"), QKeySequence(Qt::AltModifier | Qt::KeypadModifier | Qt::Key_Enter)}},
        {ID_UNDO, "Undo\tCtrl+Z", {QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}},
        {ID_REDO, "Redo\tCtrl+Y", {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}},
        {ID_SEARCH, "&Search...\tCtrl+F", {QKeySequence("Ctrl+F")}},
        {ID_SEARCH_NEXT, "Find &next\tF3", {QKeySequence("F3")}},
        {ID_GOTO, "&Go to...\tCtrl+G", {QKeySequence("Ctrl+G")}},
        {ID_DELETE, "&Delete\tDel", {QKeySequence("Del")}},
        {ID_ESCAPE, "", {QKeySequence("Esc")}},
        {ID_ZOOM_IN, "Zoom &In\t+", {QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), QKeySequence("+"), QKeySequence("="), QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}},
        {ID_ZOOM_OUT, "Zoom &Out\t-", {QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), QKeySequence("-"), QKeySequence("Ctrl+-")}},
        {ID_REFRESH, "&Refresh\tF5", {QKeySequence("F5")}},
        {ID_ABOUT, "&About", {QKeySequence("Alt+/"), QKeySequence("Alt+?")}},
        {ID_WEB_PAGE, "Go &Web Update page...", {}},
        {ID_TRANSPARENT_POLYGONS, "&Transparent polygons", {}},
        {kScaleCommandIds[13], "1.5 km", {}},
    };
    for (const SCase& c : cases) {
        QAction* action = Window().Actions().Action(c.id);
        EXPECT_EQ(action->text().toStdString(), c.text);
        EXPECT_EQ(action->shortcuts(), QList<QKeySequence>(c.keys.begin(), c.keys.end())) << c.text;
    }
}

// The toggles' and tools' buttons on the toolbar, clicked.
TEST_F(MainWindowCommands, TogglesFlipTheirSettingAndCheckMark) {
    Load({Sample()});
    ASSERT_TRUE(RealInput::Activate(Window()));
    const auto clickButtonOf = [this](int id) {
        QWidget* button = Window().ToolBar()->widgetForAction(Window().Actions().Action(id));
        ASSERT_NE(button, nullptr) << id;
        RealInput::Click(*button, button->rect().center());
    };
    for (const auto& [id, setting] : {std::pair{ID_SHOW_RULER, kShowRuler}, std::pair{ID_SHOW_LABELS, kShowLabels},
                                      std::pair{ID_TRANSPARENT_POLYGONS, kTransparentPolygons}}) {
        ASSERT_TRUE(Checked(id));
        clickButtonOf(id);
        EXPECT_FALSE(Checked(id));
        EXPECT_FALSE(m_settings.Get(setting));
        clickButtonOf(id);
        EXPECT_TRUE(Checked(id));
        EXPECT_TRUE(m_settings.Get(setting));
    }
    clickButtonOf(ID_TOOL_FIRST + 3);
    EXPECT_EQ(m_settings.Get(kSelectMode), 3u);
    for (int n = 0; n < kToolCount; ++n) EXPECT_EQ(Checked(ID_TOOL_FIRST + n), n == 3);
}

TEST_F(MainWindowCommands, ScaleBoxListsTheScales) {
    Load({Sample()});
    CScaleBox* box = Window().ScaleBox();
    ASSERT_EQ(box->count(), static_cast<int>(kScaleList.size()));
    EXPECT_EQ(box->itemText(14), "2 km");

    emit box->activated(14);
    EXPECT_FLOAT_EQ(Window().View().Scale(), 50);
    EXPECT_EQ(box->currentText(), "2 km");
}

// Typed as a person types: a click into the box, Ctrl+A, the text and Enter, all through
// the window system into whichever widget has the focus.
TEST_F(MainWindowCommands, ScaleBoxTakesTypedScalesAndGivesTheKeysBack) {
    Load({Sample()});
    CScaleBox* box = Window().ScaleBox();
    ASSERT_TRUE(RealInput::Activate(Window()));
    const auto typeIntoBox = [&](const QString& text) {
        RealInput::Click(*box, {10, box->height() / 2});
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_TRUE(box->HasFocusFlag());
        RealInput::Key(Qt::Key_A, Qt::ControlModifier);
        RealInput::Type(text);
    };

    struct SCase {
        const char* typed;
        float scale;
        const char* shown;
    };
    const SCase cases[] = {
        {"2.5 km", 62.5f, "2.5 km"}, {"300m", 7.5f, "300 m"}, {"2 KM", 50, "2 km"}, {"1.5km", 37.5f, "1.5 km"},
        {"3 kmh", 75, "3 km"},       {"300 mi", 75, "3 km"},  {"5 mi", 75, "3 km"}, {"abc", 75, "3 km"},
        {"0 km", 75, "3 km"},        {"3 KM", 75, "3 km"},
    };
    for (const SCase& c : cases) {
        typeIntoBox(c.typed);
        EXPECT_EQ(box->currentText(), c.typed);
        RealInput::Key(Qt::Key_Return);
        EXPECT_FLOAT_EQ(Window().View().Scale(), c.scale) << c.typed;
        EXPECT_EQ(box->currentText().toStdString(), c.shown) << c.typed;
        EXPECT_FALSE(box->HasFocusFlag()) << c.typed;
        EXPECT_NE(QApplication::focusWidget(), box) << c.typed;
    }

    // The window has the keys again: keypad + zooms in instead of typing a "+".
    RealInput::Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_LT(Window().View().Scale(), 75);
    EXPECT_NE(box->currentText(), "3 km+");

    // Escape puts the current scale back without applying the text.
    const float before = Window().View().Scale();
    const QString shown = box->currentText();
    typeIntoBox("10 m");
    RealInput::Key(Qt::Key_Escape);
    EXPECT_FLOAT_EQ(Window().View().Scale(), before);
    EXPECT_EQ(box->currentText(), shown);
    EXPECT_NE(QApplication::focusWidget(), box);

    // While it has the focus the window's accelerators are off: F5 and keypad + edit the text.
    typeIntoBox("4");
    RealInput::Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(box->currentText(), "4+");
    EXPECT_FLOAT_EQ(Window().View().Scale(), before);

    // Leaving the box applies the text: a click on the map.
    RealInput::Key(Qt::Key_Backspace);
    RealInput::Type(" km");
    RealInput::Click(*Window().MapView()->viewport(), Window().MapView()->viewport()->rect().center());
    EXPECT_FLOAT_EQ(Window().View().Scale(), 100);
    EXPECT_EQ(box->currentText(), "4 km");
    EXPECT_FALSE(box->HasFocusFlag());
}

TEST_F(MainWindowCommands, DropDownsListAtMost22NamesAndUndoOneMorePerEntry) {
    Load({Sample()});
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(Window().History().Perform(std::make_unique<CNamedAction>("step " + std::to_string(i))));
    CHistoryButton* undo = Window().UndoButton();
    undo->FillMenu();
    const QList<QAction*> entries = undo->DropDown()->actions();
    ASSERT_EQ(entries.size(), 22);
    EXPECT_EQ(entries[0]->text(), "step 29");
    EXPECT_EQ(entries[21]->text(), "step 8");

    ASSERT_TRUE(RealInput::Activate(Window()));
    ASSERT_TRUE(ChooseFromDropDown(*undo, 4));  // the fifth entry undoes five actions
    EXPECT_EQ(Text(ID_UNDO), "Undo step 24\tCtrl+Z");
    EXPECT_EQ(Text(ID_REDO), "Redo step 25\tCtrl+Y");
    Window().RedoButton()->FillMenu();
    const QList<QAction*> redo = Window().RedoButton()->DropDown()->actions();
    ASSERT_EQ(redo.size(), 5);
    ASSERT_TRUE(ChooseFromDropDown(*Window().RedoButton(), 1));
    EXPECT_EQ(Text(ID_UNDO), "Undo step 26\tCtrl+Z");
}

// Names quote labels as the file holds them; menu and drop-down read them in the map's
// code page (the sample's is 1250).
TEST_F(MainWindowCommands, UndoNamesReadLabelsInTheMapsCodePage) {
    Load({Sample()});
    ASSERT_TRUE(Window().History().Perform(std::make_unique<CNamedAction>("delete [\xa3\xf3" "d\x9f (Town)]")));
    EXPECT_EQ(Text(ID_UNDO), QString::fromUtf8("Undo delete [Łódź (Town)]\tCtrl+Z"));
    Window().UndoButton()->FillMenu();
    const QList<QAction*> entries = Window().UndoButton()->DropDown()->actions();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->text(), QString::fromUtf8("delete [Łódź (Town)]"));
}

TEST_F(MainWindowCommands, StatusBarPartsAtTheirRightEdges) {
    CStatusBarWidget* bar = Window().StatusBarWidget();
    Window().show();
    QCoreApplication::processEvents();
    for (int part = 0; part < CStatusBar::kPartCount; ++part)
        EXPECT_EQ(bar->PartRightEdge(part), CStatusBar::kRightEdges[part]) << part;
    EXPECT_EQ(bar->findChildren<QProgressBar*>().size(), 1);
    EXPECT_EQ(Status(CStatusBar::kText), "No file(s)");

    Load({Sample()});
    EXPECT_EQ(Status(CStatusBar::kPercent), " 100%");
    Window().StatusParts().SetProgress(7);
    EXPECT_EQ(bar->ProgressValue(), 7);
    EXPECT_EQ(Status(CStatusBar::kPercent), "  7%");
}

}  // namespace

namespace {

TEST_F(MainWindowCommands, LevelsMenuShowsOneLevelAndAllAgain) {
    Load({Sample()});
    ASSERT_EQ(Window().LevelsMenu().LevelCount(), 3);
    EXPECT_EQ(Window().LevelsMenu().Level(1)->text(), "Level&1");
    EXPECT_TRUE(Checked(ID_SHOW_ALL_LEVELS));

    // View, Levels and the entry, clicked as a person does.
    ASSERT_TRUE(RealInput::Activate(Window()));
    const auto choose = [](QAction& entry) {
        RealInput::Key(Qt::Key_V, Qt::AltModifier);
        QMenu* view = RealInput::OpenMenu();
        ASSERT_NE(view, nullptr);
        QAction* levels = nullptr;
        for (QAction* item : view->actions())
            if (item->text() == "&Levels") levels = item;
        ASSERT_NE(levels, nullptr);
        RealInput::Choose(*view, *levels);
        QMenu* shown = RealInput::OpenMenu();
        ASSERT_EQ(shown, levels->menu());
        RealInput::Choose(*shown, entry);
        EXPECT_EQ(RealInput::OpenMenu(), nullptr);
    };
    choose(*Window().LevelsMenu().Level(1));
    EXPECT_EQ(Window().View().SelectedLevel(), 1);
    EXPECT_TRUE(Window().LevelsMenu().Level(1)->isChecked());
    EXPECT_FALSE(Checked(ID_SHOW_ALL_LEVELS));
    EXPECT_EQ(Status(CStatusBar::kLevelText), " *Level1");

    choose(*Window().Actions().Action(ID_SHOW_ALL_LEVELS));
    EXPECT_EQ(Window().View().SelectedLevel(), -1);
    EXPECT_TRUE(Checked(ID_SHOW_ALL_LEVELS));
    EXPECT_FALSE(Window().LevelsMenu().Level(1)->isChecked());
}

}  // namespace

namespace {

// Receives what the program asks the desktop to open.
class COpenedUrls : public QObject {
    Q_OBJECT
public:
    COpenedUrls() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~COpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
    std::vector<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls.push_back(url); }
};

TEST_F(MainWindowCommands, TheWebPageCommandOpensTheUserGuide) {
    const COpenedUrls opened;
    Window().RunCommand(ID_WEB_PAGE);
    ASSERT_EQ(opened.urls.size(), 1u);
    ASSERT_TRUE(opened.urls[0].isLocalFile());
    const QFileInfo guide(opened.urls[0].toLocalFile());
    EXPECT_EQ(guide.fileName(), "README.md");
    EXPECT_TRUE(guide.isFile());
}

TEST_F(MainWindowCommands, AboutNamesTheProgramAndItsVersion) {
    CModalAnswerer answer(CModalAnswerer::Press(QMessageBox::Ok));
    Window().RunCommand(ID_ABOUT);
    ASSERT_EQ(answer.texts.size(), 1u);
    EXPECT_TRUE(answer.texts[0].startsWith("About Karteo: Karteo\nVersion: 0.52b")) << answer.texts[0].toStdString();
}

}  // namespace

#include "MainWindowCommandsTest.moc"
