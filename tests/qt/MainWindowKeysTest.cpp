// The main window's keys where people press them: in the modeless affine dialog.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/CommandIds.h"
#include "gui/CMapViewWidget.h"
#include "gui/dialogs/CAffineDialog.h"
#include "qt/MainWindowFixture.h"
#include "qt/RealInput.h"

namespace {

class MainWindowKeys : public MainWindowTest {
protected:
    // Places the current pair with a drag of the mouse over the map, as the tool expects it.
    void DragPair(QPoint from, QPoint to) {
        QWidget* port = Window().MapView()->viewport();
        QWindow* window = Window().windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, port->mapTo(&Window(), from));
        QTest::mouseMove(window, port->mapTo(&Window(), to));
        QTest::mouseRelease(window, Qt::LeftButton, {}, port->mapTo(&Window(), to));
    }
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

}  // namespace
