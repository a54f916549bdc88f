#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "core/edit/EditTestSupport.h"

namespace {

// An action that writes what happens to it into a shared log.
class CLoggedAction final : public CAction {
public:
    CLoggedAction(std::string name, std::vector<std::string>& log, bool canUndo = true, bool succeeds = true,
                  bool* destroyed = nullptr)
        : m_name(std::move(name)), m_log(log), m_canUndo(canUndo), m_succeeds(succeeds), m_destroyed(destroyed) {}
    ~CLoggedAction() override {
        if (m_destroyed != nullptr) *m_destroyed = true;
    }

    void GetName(std::string& text) const override { text += m_name; }
    bool CanUndo() const override { return m_canUndo; }
    bool Do() override {
        m_log.push_back("do " + m_name);
        return m_succeeds;
    }
    void Undo() override { m_log.push_back("undo " + m_name); }
    bool Redo() override {
        m_log.push_back("redo " + m_name);
        return true;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_canUndo;
    bool m_succeeds;
    bool* m_destroyed;
};

class UndoStack : public ::testing::Test {
protected:
    UndoStack() { m_history.SetView(&m_view); }

    bool Perform(const std::string& name, bool canUndo = true, bool succeeds = true, bool* destroyed = nullptr) {
        return m_history.Perform(std::make_unique<CLoggedAction>(name, m_log, canUndo, succeeds, destroyed));
    }
    std::string UndoText() const { return m_history.UndoMenuEntry(false).text; }
    std::string RedoText() const { return m_history.RedoMenuEntry(false).text; }
    // A selection item that stands for a distinct object.
    static CHitItem Item(int n) {
        CHitItem item;
        item.list = reinterpret_cast<CRgnList*>(0x1000);
        item.region = reinterpret_cast<CRgn*>(0x2000);
        item.element = n;
        return item;
    }

    CScriptedPrompts m_prompts;
    CCountingView m_view;
    CSelection m_selection;
    CUndoStack m_history{m_selection};
    std::vector<std::string> m_log;
};

}  // namespace

TEST_F(UndoStack, PerformUndoAndRedoMoveOneActionBetweenTheListsAndNameIt) {
    EXPECT_EQ(m_history.UndoMenuEntry(false), (SMenuEntry{"Undo\tCtrl+Z", false}));
    EXPECT_EQ(m_history.RedoMenuEntry(false), (SMenuEntry{"Redo\tCtrl+Y", false}));
    EXPECT_FALSE(m_history.IsModified());

    ASSERT_TRUE(Perform("a"));
    EXPECT_TRUE(m_history.IsModified());
    EXPECT_EQ(m_history.UndoMenuEntry(false), (SMenuEntry{"Undo a\tCtrl+Z", true}));
    EXPECT_EQ(m_history.UndoMenuEntry(true), (SMenuEntry{"Undo\tCtrl+Z", false}));
    EXPECT_EQ(m_view.redraws, 1);
    EXPECT_EQ(m_view.menuUpdates, 1);

    m_history.ClearModified();
    m_history.UndoLast();
    EXPECT_TRUE(m_history.IsModified());
    EXPECT_FALSE(m_history.HasUndo());
    EXPECT_EQ(m_history.RedoMenuEntry(false), (SMenuEntry{"Redo a\tCtrl+Y", true}));
    EXPECT_EQ(m_history.RedoMenuEntry(true), (SMenuEntry{"Redo\tCtrl+Y", false}));

    m_history.ClearModified();
    m_history.RedoLast();
    EXPECT_TRUE(m_history.IsModified());
    EXPECT_EQ(UndoText(), "Undo a\tCtrl+Z");
    EXPECT_FALSE(m_history.HasRedo());
    EXPECT_EQ(m_log, (std::vector<std::string>{"do a", "undo a", "redo a"}));

    // Empty lists: nothing happens, and nothing counts as a change.
    m_history.RedoLast();
    m_history.ClearModified();
    m_history.UndoLast();
    m_history.UndoLast();
    EXPECT_EQ(m_log.size(), 4u);
}

TEST_F(UndoStack, ANewActionAfterUndoDropsTheRedoList) {
    Perform("a");
    Perform("b");
    m_history.UndoLast();
    ASSERT_TRUE(m_history.HasRedo());
    Perform("c");
    EXPECT_FALSE(m_history.HasRedo());
    EXPECT_EQ(m_history.RedoMenuEntry(false), (SMenuEntry{"Redo\tCtrl+Y", false}));
    EXPECT_EQ(UndoText(), "Undo c\tCtrl+Z");
}

TEST_F(UndoStack, IrreversibleActionAsksOnlyWhenThereIsSomethingToLose) {
    // Empty history: no question, performed, and nothing kept.
    ASSERT_TRUE(Perform("Add map", false));
    EXPECT_TRUE(m_prompts.questions.empty());
    EXPECT_FALSE(m_history.HasUndo());
    EXPECT_TRUE(m_history.IsModified());

    Perform("a");
    Perform("b");
    m_history.UndoLast();

    // Refused: destroyed, not done, both lists as they were.
    m_prompts.answerYes = false;
    bool destroyed = false;
    EXPECT_FALSE(Perform("Add map", false, true, &destroyed));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m_prompts.questions,
              (std::vector<std::string>{"Confirmation: The action cannot be undone.\nDo you want to proceed?"}));
    EXPECT_EQ(m_log.back(), "undo b");
    EXPECT_TRUE(m_history.HasUndo());
    EXPECT_TRUE(m_history.HasRedo());

    // Accepted: done, then both lists are emptied and the entries greyed.
    m_prompts.answerYes = true;
    destroyed = false;
    EXPECT_TRUE(Perform("Add map", false, true, &destroyed));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m_log.back(), "do Add map");
    EXPECT_FALSE(m_history.UndoMenuEntry(false).enabled);
    EXPECT_FALSE(m_history.RedoMenuEntry(false).enabled);
}

TEST_F(UndoStack, AFailedActionIsReportedAndChangesNothing) {
    Perform("a");
    m_history.UndoLast();
    m_history.ClearModified();
    m_selection.Assign({Item(1)});
    const int redraws = m_view.redraws;

    bool destroyed = false;
    EXPECT_FALSE(Perform("broken", true, false, &destroyed));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m_prompts.errors, (std::vector<std::string>{"The action failed."}));
    EXPECT_FALSE(m_history.HasUndo());
    EXPECT_EQ(RedoText(), "Redo a\tCtrl+Y");
    EXPECT_FALSE(m_history.IsModified());
    EXPECT_EQ(m_selection.Snapshot(), std::vector<CHitItem>{Item(1)});
    EXPECT_EQ(m_view.redraws, redraws);
}

TEST_F(UndoStack, UndoPutsBackTheSelectionOfTheMomentBeforeTheAction) {
    m_selection.Assign({Item(1), Item(2)});
    Perform("delete");
    m_selection.Clear();
    m_history.UndoLast();
    EXPECT_EQ(m_selection.Snapshot(), (std::vector<CHitItem>{Item(1), Item(2)}));

    // Redo saves the selection current at redo time; the next undo restores that one.
    m_selection.Assign({Item(3)});
    m_history.RedoLast();
    m_selection.Clear();
    m_history.UndoLast();
    EXPECT_EQ(m_selection.Snapshot(), std::vector<CHitItem>{Item(3)});
}

TEST_F(UndoStack, AGroupIsOneStepUndoneNewestFirstAndRedoneOldestFirst) {
    Perform("before");
    m_history.BeginGroup();
    Perform("x");
    Perform("y");
    Perform("z");
    m_history.EndGroup("delete [multiple objects]");
    EXPECT_EQ(UndoText(), "Undo delete [multiple objects]\tCtrl+Z");

    m_log.clear();
    m_history.UndoLast();
    EXPECT_EQ(m_log, (std::vector<std::string>{"undo z", "undo y", "undo x"}));
    EXPECT_EQ(UndoText(), "Undo before\tCtrl+Z");

    m_log.clear();
    m_history.RedoLast();
    EXPECT_EQ(m_log, (std::vector<std::string>{"redo x", "redo y", "redo z"}));
    EXPECT_EQ(UndoText(), "Undo delete [multiple objects]\tCtrl+Z");
}

TEST_F(UndoStack, AnEmptyGroupStillBecomesOneStepThatOnlyRestoresTheSelection) {
    m_selection.Assign({Item(7)});
    m_history.BeginGroup();
    m_history.EndGroup("nothing");
    EXPECT_EQ(UndoText(), "Undo nothing\tCtrl+Z");
    m_selection.Clear();
    m_history.UndoLast();
    EXPECT_FALSE(m_history.HasUndo());
    EXPECT_EQ(m_selection.Snapshot(), std::vector<CHitItem>{Item(7)});
    EXPECT_TRUE(m_log.empty());
}

TEST_F(UndoStack, NestedGroupsCloseInnerFirst) {
    const int outer = m_history.BeginGroup();
    Perform("a");
    const int inner = m_history.BeginGroup();
    EXPECT_EQ(inner, outer + 1);
    Perform("b");
    m_history.EndGroup("inner");
    EXPECT_EQ(UndoText(), "Undo inner\tCtrl+Z");
    Perform("c");
    m_history.EndGroup("outer");
    EXPECT_EQ(UndoText(), "Undo outer\tCtrl+Z");

    m_log.clear();
    m_history.UndoLast();
    EXPECT_EQ(m_log, (std::vector<std::string>{"undo c", "undo b", "undo a"}));
    EXPECT_FALSE(m_history.HasUndo());
}

TEST_F(UndoStack, AGroupWhoseMarkerWasClearedLeavesItsActionsSeparate) {
    m_history.BeginGroup();
    Perform("a");
    m_history.ClearHistory();
    Perform("b");
    Perform("c");
    m_history.EndGroup("lost");
    EXPECT_EQ(UndoText(), "Undo c\tCtrl+Z");
    m_history.UndoLast();
    EXPECT_EQ(UndoText(), "Undo b\tCtrl+Z");

    // The counter kept the lost group's number: the next group is numbered after it and
    // still closes properly.
    EXPECT_EQ(m_history.BeginGroup(), 2);
    Perform("d");
    m_history.EndGroup("found");
    EXPECT_EQ(UndoText(), "Undo found\tCtrl+Z");
}

TEST_F(UndoStack, ClearHistoryDestroysBothLists) {
    bool undone = false;
    bool done = false;
    Perform("a", true, true, &undone);
    Perform("b", true, true, &done);
    m_history.UndoLast();
    m_history.ClearHistory();
    EXPECT_TRUE(undone);
    EXPECT_TRUE(done);
    EXPECT_FALSE(m_history.HasUndo());
    EXPECT_FALSE(m_history.HasRedo());
}
