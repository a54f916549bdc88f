// The main window's keys where people press them: in the modeless affine dialog.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/CommandIds.h"
#include "gui/CMapViewWidget.h"
#include "gui/dialogs/CAffineDialog.h"
#include "gui/dialogs/CGoToDialog.h"
#include "gui/dialogs/CSearchDialog.h"
#include "edit/CSelection.h"
#include "qt/MainWindowFixture.h"
#include "qt/RealInput.h"

namespace {

class MainWindowKeys : public MainWindowTest {
protected:
    // Places the current pair with a drag of the mouse over the map, as the tool expects it.
    void DragPair(QPoint from, QPoint to) { RealInput::Drag(*Window().MapView()->viewport(), from, to); }
    CAffineState& Affine() { return Window().MapView()->Tools().Affine(); }
};

TEST_F(MainWindowKeys, AcceleratorsWorkInTheAffineDialog) {
    Load({Sample()});
    ASSERT_TRUE(RealInput::Activate(Window()));
    Window().RunCommand(ID_TOOL_FIRST + 4);
    CAffineDialog& dialog = Window().AffineDialog();
    ASSERT_TRUE(dialog.isVisible());
    const rect_t bounds = Window().Document().bounds;

    DragPair({300, 300}, {340, 320});
    ASSERT_TRUE(Affine().pairs[0].set);
    ASSERT_TRUE(RealInput::Activate(dialog));
    RealInput::Click(dialog.ApplyButton(), dialog.ApplyButton().rect().center());
    ASSERT_TRUE(Window().History().HasUndo());
    ASSERT_NE(Window().Document().bounds, bounds);

    // Ctrl+Z with the dialog active undoes the transformation.
    ASSERT_EQ(QApplication::activeWindow(), &dialog);
    RealInput::Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Window().History().HasUndo());
    EXPECT_EQ(Window().Document().bounds, bounds);
    RealInput::Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Window().History().HasUndo());
    RealInput::Key(Qt::Key_Z, Qt::ControlModifier);

    // Keypad + zooms in from the dialog too.
    const float scale = Window().View().Scale();
    RealInput::Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_LT(Window().View().Scale(), scale);

    // Escape clears the current pair; the dialog and the tool stay.
    ASSERT_TRUE(Affine().pairs[0].set);
    ASSERT_TRUE(RealInput::Activate(dialog));
    RealInput::Key(Qt::Key_Escape);
    EXPECT_FALSE(Affine().pairs[0].set);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_settings.Get(kSelectMode), 4u);
    EXPECT_FALSE(dialog.ApplyButton().isEnabled());
}

// The Search and Go to dialogs share the keys too, but keep their own: F3 walks the
// results once (not two actions on one key, both dead), Escape closes the dialog.
TEST_F(MainWindowKeys, TheSearchAndGoToDialogsShareTheKeysButKeepTheirOwn) {
    Load({Sample()});
    ASSERT_TRUE(RealInput::Activate(Window()));
    RealInput::Key(Qt::Key_F, Qt::ControlModifier);
    CSearchDialog& search = Window().SearchDialog();
    ASSERT_TRUE(search.isVisible());
    ASSERT_TRUE(RealInput::Activate(search));
    RealInput::Type("karteo");
    RealInput::Key(Qt::Key_Return);
    ASSERT_EQ(Window().Selection().Count(), 1u);
    const CRgn* first = Window().Selection()[0].region;
    RealInput::Key(Qt::Key_F3);
    ASSERT_EQ(Window().Selection().Count(), 1u);
    EXPECT_NE(Window().Selection()[0].region, first);

    // A key of the main window with the dialog active: Alt+Enter opens Map properties.
    // (Keypad + and - type into the dialog's text field, as they must.)
    ASSERT_EQ(QApplication::activeWindow(), &search);
    const auto opensMapProperties = [] {
        CModalAnswerer answer(CModalAnswerer::Escape());
        RealInput::Key(Qt::Key_Return, Qt::AltModifier);
        return answer.texts == std::vector<QString>{"Map properties"};
    };
    EXPECT_TRUE(opensMapProperties());
    ASSERT_TRUE(RealInput::Activate(search));
    RealInput::Key(Qt::Key_Escape);
    EXPECT_FALSE(search.isVisible());

    ASSERT_TRUE(RealInput::Activate(Window()));
    RealInput::Key(Qt::Key_G, Qt::ControlModifier);
    CGoToDialog& goTo = Window().GoToDialog();
    ASSERT_TRUE(goTo.isVisible());
    ASSERT_TRUE(RealInput::Activate(goTo));
    EXPECT_TRUE(opensMapProperties());
    ASSERT_TRUE(RealInput::Activate(goTo));
    RealInput::Key(Qt::Key_Escape);
    EXPECT_FALSE(goTo.isVisible());
}

}  // namespace
