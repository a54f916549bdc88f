#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>

#include "app/CSettings.h"
#include "core/edit/EditTestSupport.h"
#include "edit/AffineCommand.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "geo/CAffineState.h"
#include "gui/dialogs/CAffineDialog.h"
#include "model/CMap.h"
#include "qt/CQtSettingsStore.h"
#include "qt/DialogTestSupport.h"
#include "qt/RealInput.h"

namespace {

// The dialog over a stand-in map view, applying to a map of one road, with settings of its own.
class AffineDialog : public ::testing::Test {
protected:
    AffineDialog() {
        settings.OpenSettings(&store);
        CMapBuilder(map).Polyline({{20, 50}, {20.5f, 50.5f}});
        mapView.resize(800, 600);
        mapView.show();
    }

    std::unique_ptr<CAffineDialog> MakeDialog(bool show = true) {
        CAffineDialog::SHandlers handlers;
        // As the affine tool does them.
        handlers.selectPair = [this](int pair) {
            selectedPairs.push_back(pair);
            state.current = pair;
        };
        handlers.centreOnPair = [this](int pair) { centredPairs.push_back(pair); };
        handlers.clearPair = [this](int pair) { state.pairs[static_cast<size_t>(pair)].set = false; };
        handlers.apply = [this] { ApplyAffineTransform(state, history, map); };
        handlers.closed = [this] { ++closings; };
        auto dialog = std::make_unique<CAffineDialog>(state, settings, std::move(handlers), &mapView);
        if (!show) return dialog;
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        EXPECT_TRUE(RealInput::Activate(*dialog));
        return dialog;
    }
    // A click in the middle of the button, through its window.
    static void ClickOn(QWidget& button) { RealInput::Click(button, button.rect().center()); }

    // Places the pair as the tool's drag does.
    void Drag(int pair, point_t from, point_t to) {
        state.current = pair;
        state.Press(from);
        state.Release(to);
    }

    QString Info(CAffineDialog& dialog) {
        QString text;
        CModalWatcher watcher([&](QWidget& modal) {
            if (auto* box = qobject_cast<QMessageBox*>(&modal)) text = box->windowTitle() + "|" + box->text();
        });
        ClickOn(dialog.InfoButton());
        EXPECT_TRUE(watcher.Seen());
        return text;
    }

    CTestSettingsFolder settingsFolder;
    CQtSettingsStore store;
    CSettings settings;
    CScriptedPrompts prompts;
    CMap map;
    CSelection selection;
    CUndoStack history{selection};
    CAffineState state;
    QWidget mapView;
    std::vector<int> selectedPairs, centredPairs;
    int closings = 0;
};

}  // namespace

TEST_F(AffineDialog, ApplyWantsOneOrThreePairsAndEachPairsButtonsWantItSet) {
    auto dialog = MakeDialog();
    EXPECT_EQ(dialog->windowTitle(), "Affine transformation");
    EXPECT_TRUE(dialog->PairButton(0).isChecked());
    EXPECT_EQ(dialog->PairButton(2).text(), "&3rd");
    EXPECT_FALSE(dialog->ApplyButton().isEnabled());
    const struct {
        std::array<bool, 3> set;
        bool apply;
    } cases[] = {{{true, false, false}, true},
                 {{true, true, false}, false},
                 {{false, true, true}, false},
                 {{true, true, true}, true},
                 {{false, false, true}, true}};
    for (const auto& c : cases) {
        for (size_t i = 0; i < 3; ++i) state.pairs[i].set = c.set[i];
        dialog->Refresh();
        EXPECT_EQ(dialog->ApplyButton().isEnabled(), c.apply);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(dialog->ShowButton(i).isEnabled(), c.set[static_cast<size_t>(i)]);
            EXPECT_EQ(dialog->ClearButton(i).isEnabled(), c.set[static_cast<size_t>(i)]);
        }
    }
}

TEST_F(AffineDialog, PairButtonsChooseShowAndClearThePairs) {
    auto dialog = MakeDialog();
    Drag(1, {20, 50}, {20.01f, 50});
    state.current = 0;
    dialog->Refresh();
    EXPECT_TRUE(dialog->PairButton(0).isChecked());
    ClickOn(dialog->PairButton(1));
    EXPECT_EQ(selectedPairs, std::vector<int>{1});
    EXPECT_TRUE(dialog->PairButton(1).isChecked());
    ClickOn(dialog->ShowButton(1));
    EXPECT_EQ(centredPairs, std::vector<int>{1});
    // A pair that is not set has its buttons off.
    ClickOn(dialog->ShowButton(2));
    EXPECT_EQ(centredPairs, std::vector<int>{1});
    ClickOn(dialog->ClearButton(1));
    EXPECT_FALSE(state.pairs[1].set);
    EXPECT_FALSE(dialog->ShowButton(1).isEnabled());
    EXPECT_FALSE(dialog->ClearButton(1).isEnabled());
    EXPECT_FALSE(dialog->ApplyButton().isEnabled());
}

TEST_F(AffineDialog, InfoShowsTheNetParametersOfEveryShiftAndUndoTakesOneBack) {
    auto dialog = MakeDialog();
    // Shifts from longitude 0, so that they are the floats 0.01 and 0.02 themselves.
    Drag(0, {0, 50}, {0.01f, 50});
    dialog->Refresh();
    ClickOn(dialog->ApplyButton());
    Drag(0, {0, 50.25f}, {0.02f, 50.25f});
    dialog->Refresh();
    ClickOn(dialog->ApplyButton());
    ASSERT_EQ(history.UndoNames(10).size(), 2u);

    const QString info = Info(*dialog);
    EXPECT_TRUE(info.startsWith("Affine transformation|Net parameters of all previous\n map transformations:\n\n")) << info.toStdString();
    EXPECT_TRUE(info.contains("\nB1=0.030000\n")) << info.toStdString();
    EXPECT_TRUE(info.endsWith("\nB2=0.000000"));
    history.UndoLast();
    EXPECT_TRUE(Info(*dialog).contains("\nB1=0.010000\n"));
}

TEST_F(AffineDialog, ItsPlaceOverTheMapViewIsKeptAndClosingLeavesTheTool) {
    settings.Set(kAffTransX, 30);
    settings.Set(kAffTransY, 40);
    // Made, and shown with its tool, before the window is on the screen, as start-up does.
    mapView.hide();
    auto dialog = MakeDialog(false);
    dialog->show();
    mapView.move(250, 120);
    mapView.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    EXPECT_EQ(mapView.mapFromGlobal(dialog->pos()), QPoint(30, 40));
    dialog->move(mapView.mapToGlobal(QPoint(120, 70)));
    EXPECT_EQ(settings.Get(kAffTransX), 120u);
    EXPECT_EQ(settings.Get(kAffTransY), 70u);
    dialog->move(mapView.mapToGlobal(QPoint(-15, 5)));
    EXPECT_EQ(settings.Get(kAffTransX), 0u);
    EXPECT_EQ(settings.Get(kAffTransY), 5u);
    // The store is the test's own file, not the user's.
    EXPECT_TRUE(store.FileName().startsWith(settingsFolder.Dir().path()));

    ASSERT_TRUE(RealInput::Activate(*dialog));
    RealInput::Key(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(closings, 1);
}
