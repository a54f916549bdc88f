#include <gtest/gtest.h>

#include <QTest>

#include "app/CommandIds.h"
#include "app/SettingNames.h"
#include "gui/dialogs/CAffineDialog.h"
#include "gui/dialogs/CErrorLogDialog.h"
#include "gui/dialogs/CErrorLogTextBox.h"
#include "gui/dialogs/CLabelEditor.h"
#include "gui/dialogs/CObjectDialogs.h"
#include "gui/dialogs/CMapPropertiesDialog.h"
#include "gui/dialogs/CObjectPropertiesDialog.h"
#include "qt/DialogTestSupport.h"
#include "qt/MainWindowFixture.h"
#include "qt/RealInput.h"

namespace {

class MainWindowDialogs : public MainWindowTest {
protected:
    // Runs the command and returns the title and a field of the modal dialog it opened.
    std::optional<std::pair<QString, QString>> Opened(int command, const QString& field = {}) {
        std::optional<std::pair<QString, QString>> seen;
        CModalWatcher watcher([&](QWidget& modal) {
            QString value;
            if (auto* map = qobject_cast<CMapPropertiesDialog*>(&modal)) value = map->FieldText(field);
            if (auto* object = qobject_cast<CObjectPropertiesDialog*>(&modal)) value = object->FieldText(field);
            if (auto* log = qobject_cast<CErrorLogDialog*>(&modal)) value = log->TextBox().toPlainText();
            seen = std::pair(modal.windowTitle(), value);
        });
        Window().RunCommand(command);
        EXPECT_EQ(watcher.Seen(), seen.has_value());
        return seen;
    }
};

}  // namespace

TEST_F(MainWindowDialogs, TheCommandsOpenTheirDialogsOnTheDocument) {
    Load({Sample()});
    const auto map = Opened(ID_MAP_PROPERTIES, "Total:");
    ASSERT_TRUE(map);
    EXPECT_EQ(*map, std::pair(QString("Map properties"), QString("33")));
    const auto log = Opened(ID_ERROR_LOG);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->first, "Error log");
    EXPECT_TRUE(log->second.startsWith("Loading map from file '"));
}

TEST_F(MainWindowDialogs, PropertiesWantExactlyOneSelectedObject) {
    Load({Sample()});
    CMap& doc = Window().Document();
    CRgn* first = doc.rgns[KIND_POLYGON].First();
    CRgn* second = first->nextInKind;
    EXPECT_FALSE(Opened(ID_PROPERTIES));
    Window().Selection().Assign({CHitItem{&doc.rgns[KIND_POLYGON], first, -1, -1, nullptr}});
    const auto shown = Opened(ID_PROPERTIES, "Type:");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->first, "Object properties");
    EXPECT_TRUE(shown->second.endsWith(", polygon)"));
    Window().Selection().Assign({CHitItem{&doc.rgns[KIND_POLYGON], first, -1, -1, nullptr},
                                 CHitItem{&doc.rgns[KIND_POLYGON], second, -1, -1, nullptr}});
    EXPECT_FALSE(Opened(ID_PROPERTIES));
}

TEST_F(MainWindowDialogs, TheAffineDialogShowsWithItsToolAndClosingItGoesBackToDragMap) {
    Window().RunCommand(ID_TOOL_FIRST + 4);
    CAffineDialog& dialog = Window().AffineDialog();
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();  // its close box
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(m_settings.Get(kSelectMode), 0u);
    Window().RunCommand(ID_TOOL_FIRST + 4);
    EXPECT_TRUE(dialog.isVisible());
    Window().RunCommand(ID_TOOL_FIRST + 2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(m_settings.Get(kSelectMode), 2u);
}

TEST_F(MainWindowDialogs, TakingTheWindowDownWhileALabelIsEditedRenamesNothing) {
    Load({Sample()});
    CMap& doc = Window().Document();
    CRgn* lake = doc.rgns[KIND_POLYGON].First();
    Window().Selection().Assign({CHitItem{&doc.rgns[KIND_POLYGON], lake, -1, -1, nullptr}});
    ASSERT_TRUE(RealInput::Activate(Window()));
    Window().ObjectDialogs().StartRename();
    const CLabelEditor& editor = Window().ObjectDialogs().LabelEditor();
    ASSERT_TRUE(editor.IsActive());
    RealInput::Type("x");
    ASSERT_EQ(editor.text(), "x");
    // The editor loses the focus while the window is destroyed, after its history.
    m_window.reset();
}
