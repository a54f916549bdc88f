#include "gui/CCommandActions.h"

#include "app/CMenuState.h"
#include "app/CommandIds.h"
#include "view/ScaleList.h"

CCommandActions::CCommandActions(QObject* owner, Handler handler)
    : m_handler(std::move(handler)), m_tools(new QActionGroup(owner)) {
    Add(owner, ID_NEW, "New\tCtrl+N", {Qt::CTRL | Qt::Key_N});
    Add(owner, ID_OPEN, "&Open...\tCtrl+O", {Qt::CTRL | Qt::Key_O, Qt::Key_F2});
    Add(owner, ID_ADD, "Add...");
    Add(owner, ID_SAVE, "Save\tCtrl+S", {Qt::CTRL | Qt::Key_S});
    Add(owner, ID_SAVE_AS, "Save &As...");
    Add(owner, ID_PAGE_SETUP, "Page set&up...");
    Add(owner, ID_PRINT, "&Print...\tCtrl+P", {Qt::CTRL | Qt::Key_P});
    Add(owner, ID_MAP_PROPERTIES, "Map p&roperties\tAlt+Enter",
        {QKeyCombination(Qt::AltModifier, Qt::Key_Return),
         QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_Enter)});
    Add(owner, ID_ERROR_LOG, "&Error log");
    Add(owner, ID_EXIT, "E&xit", {QKeySequence::Quit});

    Add(owner, ID_UNDO, "&Undo\tCtrl+Z", {Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace});
    // Ctrl+Shift+Z is redo elsewhere on this platform; both work.
    Add(owner, ID_REDO, "&Redo\tCtrl+Y", {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z});
    Add(owner, ID_CUT, "Cu&t\tCtrl+X", {Qt::CTRL | Qt::Key_X});
    Add(owner, ID_COPY, "&Copy\tCtrl+C", {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert});
    Add(owner, ID_PASTE, "&Paste\tCtrl+V", {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert});
    Add(owner, ID_PASTE_AT_POINTER, "Paste at p&ointer\tCtrl+Shift+V", {Qt::CTRL | Qt::SHIFT | Qt::Key_V});
    Add(owner, ID_ADD_ELEMENT, "Add &element");
    Add(owner, ID_JOIN, "&Join");
    Add(owner, ID_EDIT_KEYS, "Edit &keys...");
    Add(owner, ID_DELETE, "&Delete\tDel", {Qt::Key_Delete});
    Add(owner, ID_UNSELECT, "U&nselect\tEsc");
    Add(owner, ID_ESCAPE, "", {Qt::Key_Escape});
    Add(owner, ID_OPTIONS, "O&ptions...");
    Add(owner, ID_SEARCH, "&Search...\tCtrl+F", {Qt::CTRL | Qt::Key_F});
    Add(owner, ID_SEARCH_NEXT, "Find &next\tF3", {Qt::Key_F3});
    Add(owner, ID_SEARCH_PREVIOUS, "Find pre&vious\tShift+F3", {Qt::SHIFT | Qt::Key_F3});
    Add(owner, ID_GOTO, "&Go to...\tCtrl+G", {Qt::CTRL | Qt::Key_G});

    // The keypad's keys, the main keyboard's + (and = beside it, + without Shift) and -, and
    // the Ctrl forms other programs use.
    Add(owner, ID_ZOOM_IN, "Zoom &In\t+",
        {QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus), Qt::Key_Plus, Qt::Key_Equal, Qt::CTRL | Qt::Key_Plus,
         Qt::CTRL | Qt::Key_Equal});
    Add(owner, ID_ZOOM_OUT, "Zoom &Out\t-",
        {QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus), Qt::Key_Minus, Qt::CTRL | Qt::Key_Minus});
    for (size_t i = 0; i < kScaleList.size(); ++i) Add(owner, kScaleCommandIds[i], kScaleList[i].text);
    Add(owner, ID_FULL_MAP, "&Full map");
    Add(owner, ID_SHOW_ALL_LEVELS, "Show &all levels", {}, true);
    Add(owner, ID_SHOW_MINIMAP, "Show &mini-map", {}, true);
    Add(owner, ID_SHOW_RULER, "Show r&uler", {}, true);
    Add(owner, ID_SHOW_GRID, "Show gri&d", {}, true);
    Add(owner, ID_SHOW_LABELS, "Show la&bels", {}, true);
    Add(owner, ID_TRANSPARENT_POLYGONS, "&Transparent polygons", {}, true);
    Add(owner, ID_REFRESH, "&Refresh\tF5", {Qt::Key_F5});

    const char* const tools[kToolCount] = {"&Drag map", "&Zoom", "&Select objects", "&Move points",
                                           "&Affine transformation"};
    for (int n = 0; n < kToolCount; ++n) {
        Add(owner, ID_TOOL_FIRST + n, tools[n], {}, true);
        m_tools->addAction(Action(ID_TOOL_FIRST + n));
    }
    const char* const drawTools[kAllToolCount - kFirstDrawTool] = {"Draw P&OI", "Draw po&lyline", "Draw poly&gon",
                                                                  "M&easure"};
    for (int n = kFirstDrawTool; n < kAllToolCount; ++n) {
        Add(owner, CommandOfTool(n), drawTools[n - kFirstDrawTool], {}, true);
        m_tools->addAction(Action(CommandOfTool(n)));
    }
    Add(owner, ID_PROPERTIES, "&Properties");
    Add(owner, ID_WEB_PAGE, "Go &Web Update page...");
    Add(owner, ID_ABOUT, "&About", {Qt::ALT | Qt::Key_Slash, Qt::ALT | Qt::Key_Question});
}

void CCommandActions::Add(QObject* owner, int id, const char* text, QList<QKeySequence> keys, bool checkable) {
    QAction* action = Make(id, QString::fromUtf8(text), owner);
    action->setShortcuts(keys);
    action->setCheckable(checkable);
    m_actions[id] = action;
}

QAction* CCommandActions::Make(int id, const QString& text, QObject* owner) const {
    auto* action = new QAction(text, owner);
    action->setData(id);
    action->setToolTip(ToolTipOf(text));
    // The check mark is the menu state's to set, not the click's.
    QObject::connect(action, &QAction::triggered, action, [this, action, id] {
        if (action->isCheckable()) action->setChecked(!action->isChecked());
        m_handler(id);
    });
    return action;
}

QAction* CCommandActions::Action(int id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CCommandActions::Apply(const CMenuState& state) const {
    for (const auto& [id, action] : m_actions) {
        if (id == ID_UNDO || id == ID_REDO || id == ID_ESCAPE || id == ID_SHOW_ALL_LEVELS) continue;
        const SCommandState s = state.State(id);
        action->setEnabled(s.enabled);
        if (action->isCheckable()) action->setChecked(s.checked);
    }
}

bool CCommandActions::TriggerKeypadShortcut(QKeyCombination key) const {
    if (!key.keyboardModifiers().testFlag(Qt::KeypadModifier)) return false;
    const QKeySequence sequence(key);
    for (const auto& [id, action] : m_actions) {
        if (!action->shortcuts().contains(sequence)) continue;
        if (action->isEnabled()) action->trigger();
        return true;
    }
    return false;
}

void CCommandActions::AddShortcutsTo(QWidget& window, bool withEscape) const {
    QList<QKeySequence> own;
    for (const QAction* action : window.findChildren<QAction*>()) own += action->shortcuts();
    for (const QAction* action : window.actions()) own += action->shortcuts();
    for (const auto& [id, action] : m_actions) {
        if (action->shortcuts().isEmpty() || (id == ID_ESCAPE && !withEscape)) continue;
        bool taken = false;
        for (const QKeySequence& key : action->shortcuts()) taken = taken || own.contains(key);
        if (!taken) window.addAction(action);
    }
}

QString CCommandActions::ToolTipOf(const QString& menuText) {
    QString text = menuText;
    const qsizetype tab = text.indexOf(u'\t');
    QString keys;
    if (tab >= 0) {
        keys = text.mid(tab + 1);
        text.truncate(tab);
    }
    text.remove(u'&');
    if (text.endsWith(QStringLiteral("..."))) text.chop(3);
    return keys.isEmpty() ? text : text + QStringLiteral(" (") + keys + u')';
}
