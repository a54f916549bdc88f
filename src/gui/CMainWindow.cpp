#include "gui/CMainWindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include "KarteoVersion.h"
#include "app/CMenuState.h"
#include "app/CSettings.h"
#include "app/CommandIds.h"
#include "app/RegionClipboard.h"
#include "app/StartWindowSize.h"
#include "app/StatusTexts.h"
#include "app/UserGuide.h"
#include "app/tools/CAffineTool.h"
#include "edit/CodePageCommand.h"
#include "edit/DeleteCommand.h"
#include "edit/actions/region/CAddMapAction.h"
#include "edit/actions/region/CJoinLinesAction.h"
#include "gui/CCommandActions.h"
#include "gui/CHistoryButton.h"
#include "gui/CLevelsMenu.h"
#include "gui/CMapViewWidget.h"
#include "gui/CRecentMenu.h"
#include "gui/CScaleBox.h"
#include "gui/CSharedAccelerators.h"
#include "gui/CStatusBarWidget.h"
#include "gui/ToolbarIcons.h"
#include "gui/dialogs/CAffineDialog.h"
#include "app/SearchTarget.h"
#include "gui/dialogs/CErrorLogDialog.h"
#include "gui/dialogs/CGoToDialog.h"
#include "gui/dialogs/CSearchDialog.h"
#include "gui/dialogs/CMapPropertiesDialog.h"
#include "gui/dialogs/CObjectDialogs.h"
#include "io/CErrorLog.h"
#include "model/CodePage.h"
#include "model/MapLock.h"
#include "platform/JobFlags.h"
#include "qt/CQtClipboard.h"
#include "qt/QtThread.h"

namespace {

// The tool that closing the affine dialog makes current.
constexpr int kDragMapTool = 0;

// Commands that do nothing while a load job runs.
bool IsIdleOnlyCommand(int id) {
    switch (id) {
        case ID_NEW: case ID_OPEN: case ID_ADD: case ID_SAVE: case ID_SAVE_AS: case ID_MAP_PROPERTIES:
        case ID_ERROR_LOG: case ID_UNDO: case ID_REDO: case ID_UNSELECT: case ID_ZOOM_IN: case ID_ZOOM_OUT:
        case ID_FULL_MAP: case ID_SHOW_ALL_LEVELS: case ID_PROPERTIES: case ID_SEARCH: case ID_SEARCH_NEXT:
        case ID_SEARCH_PREVIOUS: case ID_GOTO:
        case ID_CUT: case ID_COPY: case ID_PASTE: case ID_PASTE_AT_POINTER: case ID_ADD_ELEMENT: case ID_JOIN:
        case ID_EDIT_KEYS:
            return true;
        default: break;
    }
    return ScaleIndexOfCommand(id) >= 0 || (id >= ID_RECENT_FIRST && id <= ID_REDO_LIST_LAST);
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

CMainWindow::CMainWindow(CSettings& settings, CQtStyles& styles)
    : m_settings(settings),
      m_styles(styles),
      m_actions(std::make_unique<CCommandActions>(this, [this](int id) { RunCommand(id); })) {
    setWindowTitle(QStringLiteral("[*]Karteo"));
    // The first start has no stored size: the window takes one from the screen.
    const QRect screenArea = screen() != nullptr ? screen()->availableGeometry() : QRect();
    const SWindowSize size = StartWindowSize(m_settings.GetDword(kMainWidth.name, 0), m_settings.GetDword(kMainHeight.name, 0),
                                             screenArea.width(), screenArea.height());
    resize(size.width, size.height);

    m_statusBar = new CStatusBarWidget(this);
    setStatusBar(m_statusBar);
    m_status.SetView(m_statusBar);
    CreateMenus();
    CreateToolBar();
    CMapViewWidget::SHandlers viewHandlers;
    viewHandlers.runCommand = [this](int id) { RunCommand(id); };
    viewHandlers.giveFocus = [this] { GiveFocusToWindow(); };
    viewHandlers.updateMenus = [this] { UpdateMenus(); };
    m_mapView = new CMapViewWidget({m_document, m_view, m_selection, m_history, m_styles, m_settings, m_status},
                                   std::move(viewHandlers), this);
    setCentralWidget(m_mapView);
    m_selectionDialogs = std::make_unique<CObjectDialogs>(m_document, m_view, m_history, m_selection, this, m_mapView);
    SetObjectDialogs(m_selectionDialogs.get());
    m_mapView->Tools().SetAffineDialog(&AffineDialog());

    m_selection.SetView(this);
    m_history.SetView(this);
    m_view.SetHost(this);
    m_recent.SetMenu(m_recentMenu.get());
    addAction(m_actions->Action(ID_ESCAPE));
    setAcceptDrops(true);
}

CMainWindow::~CMainWindow() {
    // The load thread may be waiting on this window; it must end while the window lives.
    m_runner.StopLoad();
    m_recent.SetMenu(nullptr);
    m_view.SetHost(nullptr);
    m_history.SetView(nullptr);
    m_selection.SetView(nullptr);
}

void CMainWindow::CreateMenus() {
    const CCommandActions& a = *m_actions;
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    for (const int id : {ID_NEW, ID_OPEN, ID_ADD, ID_SAVE, ID_SAVE_AS}) file->addAction(a.Action(id));
    file->addSeparator();
    file->addAction(a.Action(ID_PAGE_SETUP));
    file->addAction(a.Action(ID_PRINT));
    file->addSeparator();
    file->addAction(a.Action(ID_MAP_PROPERTIES));
    file->addAction(a.Action(ID_ERROR_LOG));
    QAction* beforeExit = file->addSeparator();
    file->addAction(a.Action(ID_EXIT));
    m_recentMenu = std::make_unique<CRecentMenu>(file, beforeExit, a);
    // A recent file may have gone since the menu state was last refreshed.
    connect(file, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(a.Action(ID_UNDO));
    edit->addAction(a.Action(ID_REDO));
    edit->addSeparator();
    for (const int id : {ID_CUT, ID_COPY, ID_PASTE, ID_PASTE_AT_POINTER, ID_DELETE}) edit->addAction(a.Action(id));
    edit->addSeparator();
    for (const int id : {ID_ADD_ELEMENT, ID_JOIN, ID_EDIT_KEYS}) edit->addAction(a.Action(id));
    edit->addSeparator();
    edit->addAction(a.Action(ID_UNSELECT));
    edit->addSeparator();
    for (const int id : {ID_SEARCH, ID_SEARCH_NEXT, ID_SEARCH_PREVIOUS}) edit->addAction(a.Action(id));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(a.Action(ID_ZOOM_IN));
    view->addAction(a.Action(ID_ZOOM_OUT));
    QMenu* scales = view->addMenu(QStringLiteral("&Scale"));
    for (const int id : kScaleCommandIds) scales->addAction(a.Action(id));
    view->addAction(a.Action(ID_FULL_MAP));
    view->addAction(a.Action(ID_GOTO));
    m_levelsMenu = std::make_unique<CLevelsMenu>(view->addMenu(QStringLiteral("&Levels")), a);
    view->addSeparator();
    for (const int id : {ID_SHOW_MINIMAP, ID_SHOW_RULER, ID_SHOW_GRID, ID_SHOW_LABELS, ID_TRANSPARENT_POLYGONS})
        view->addAction(a.Action(id));
    view->addSeparator();
    view->addAction(a.Action(ID_REFRESH));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    for (int n = 0; n < kToolCount; ++n) tools->addAction(a.Action(ID_TOOL_FIRST + n));
    tools->addSeparator();
    for (int n = kFirstDrawTool; n < kAllToolCount; ++n) tools->addAction(a.Action(CommandOfTool(n)));
    tools->addSeparator();
    tools->addAction(a.Action(ID_OPTIONS));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(a.Action(ID_WEB_PAGE));
    help->addSeparator();
    help->addAction(a.Action(ID_ABOUT));
}

void CMainWindow::CreateToolBar() {
    const CCommandActions& a = *m_actions;
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("Toolbar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar->setIconSize(QSize(16, 16));
    const auto add = [&](int id) {
        QAction* action = a.Action(id);
        if (action->icon().isNull()) action->setIcon(CommandIcon(id, *style()));
        m_toolBar->addAction(action);
    };
    for (const int id : {ID_NEW, ID_ADD, ID_SAVE}) add(id);
    m_toolBar->addSeparator();
    for (const int id : {ID_PRINT, ID_MAP_PROPERTIES}) add(id);
    m_toolBar->addSeparator();
    for (int n = 0; n < kToolCount; ++n) add(ID_TOOL_FIRST + n);
    m_toolBar->addSeparator();
    for (int n = kFirstDrawTool; n < kAllToolCount; ++n) add(CommandOfTool(n));
    m_toolBar->addSeparator();

    CScaleBox::SHandlers handlers;
    handlers.runCommand = [this](int id) { RunCommand(id); };
    handlers.applyText = [this](const std::string& text) {
        if (BusyFlag()) return;
        const CMapLockGuard lock(MapLock());
        // A typed scale that rounds to the current one changes nothing, yet the box must
        // show the scale as the view writes it, not as it was typed.
        if (m_view.SetScaleFromText(text)) m_view.UpdateScaleStatus();
    };
    handlers.restoreText = [this] {
        const CMapLockGuard lock(MapLock());
        m_view.UpdateScaleStatus();
    };
    handlers.returnFocus = [this] { GiveFocusToWindow(); };
    m_scaleBox = new CScaleBox(std::move(handlers), m_toolBar);
    m_scaleBox->setToolTip(QStringLiteral("Scale"));
    m_toolBar->addWidget(m_scaleBox);
    for (const int id : {ID_ZOOM_IN, ID_ZOOM_OUT}) add(id);
    m_toolBar->addSeparator();
    for (const int id : {ID_SHOW_LABELS, ID_SHOW_RULER, ID_SHOW_GRID, ID_TRANSPARENT_POLYGONS}) add(id);
    m_toolBar->addSeparator();

    for (const int id : {ID_UNDO, ID_REDO}) a.Action(id)->setIcon(CommandIcon(id, *style()));
    m_undoButton = new CHistoryButton(
        a.Action(ID_UNDO), [this] { return ShownNames(m_history.UndoNames(kMaxDropDownEntries)); }, ID_UNDO_LIST_FIRST,
        [this](int id) { RunCommand(id); }, m_toolBar);
    m_redoButton = new CHistoryButton(
        a.Action(ID_REDO), [this] { return ShownNames(m_history.RedoNames(kMaxDropDownEntries)); }, ID_REDO_LIST_FIRST,
        [this](int id) { RunCommand(id); }, m_toolBar);
    m_toolBar->addWidget(m_undoButton);
    m_toolBar->addWidget(m_redoButton);
    m_toolBar->addSeparator();
    for (const int id : {ID_CUT, ID_COPY, ID_PASTE, ID_DELETE}) add(id);
}

void CMainWindow::StartUp(const std::vector<std::string>& files) {
    m_recent.LoadRecentFiles();
    SelectTool(static_cast<int>(m_settings.Get(kSelectMode) < kAllToolCount ? m_settings.Get(kSelectMode) : 0));
    m_commands.NewMap();
    if (m_settings.Get(kMainMaximized))
        showMaximized();
    else
        show();
    activateWindow();
    GiveFocusToWindow();
    if (!files.empty()) m_runner.StartLoad(files, true);
}

bool CMainWindow::IsIdleOnly(int id) const { return IsIdleOnlyCommand(id); }

void CMainWindow::RunCommand(int id) {
    if (BusyFlag() && IsIdleOnly(id)) return;
    // The mouse tool takes its own commands first (it is offered none while a job runs).
    if (m_mapView->Tools().Command(id)) {
        UpdateMenus();
        return;
    }

    switch (id) {
        case ID_NEW: m_commands.NewMap(); break;
        case ID_OPEN:
        case ID_ADD: {
            const std::vector<std::string> files = m_dialogs.ShowOpenDialog(this, id == ID_OPEN);
            if (!files.empty()) m_runner.StartLoad(files, id == ID_OPEN);
            break;
        }
        case ID_SAVE: m_commands.SaveMap(m_file.Path()); break;
        case ID_SAVE_AS: m_commands.SaveMapAs(); break;
        case ID_EXIT: close(); break;
        case ID_ERROR_LOG: ShowErrorLogDialog(); break;
        case ID_MAP_PROPERTIES:
            CMapPropertiesDialog::Show(m_document, m_file.Path(), this, [this](unsigned codePage) {
                return ChangeCodePage(m_history, m_document, codePage);
            });
            break;
        case ID_UNDO: UndoSteps(1, true); break;
        case ID_REDO: UndoSteps(1, false); break;
        case ID_DELETE: DeleteSelection(m_history, m_selection, this); break;
        case ID_COPY: CopySelection(); break;
        case ID_CUT:
            if (CopySelection()) DeleteSelection(m_history, m_selection, this);
            break;
        case ID_PASTE:
        case ID_PASTE_AT_POINTER: Paste(id == ID_PASTE_AT_POINTER); break;
        case ID_ADD_ELEMENT:
            if (m_selection.Count() == 1 && m_selection[0].HasRegion())
                m_mapView->Tools().AddElementTo(*m_selection[0].region);
            break;
        case ID_JOIN: JoinSelection(); break;
        case ID_UNSELECT: m_selection.Unselect(); break;
        case ID_ESCAPE:
            if (BusyFlag())
                m_runner.StopLoad();
            else
                m_selection.Unselect();
            m_mapView->SetMark(std::nullopt);  // the Go to mark
            m_mapView->Tools().Cancel();
            break;
        case ID_ZOOM_IN:
        case ID_ZOOM_OUT: {
            const CMapLockGuard lock(MapLock());
            id == ID_ZOOM_IN ? m_view.ZoomIn() : m_view.ZoomOut();
            break;
        }
        case ID_FULL_MAP: {
            const CMapLockGuard lock(MapLock());
            if (!m_document.bounds.IsEmpty()) m_view.ZoomToFullMap();
            break;
        }
        case ID_SHOW_ALL_LEVELS: m_view.SelectLevel(kAllLevels); break;
        case ID_SHOW_MINIMAP:
            Toggle(kShowMiniMap, false);
            m_mapView->UpdateMiniMapVisibility();
            break;
        case ID_SHOW_RULER: Toggle(kShowRuler, false); break;
        case ID_SHOW_GRID: Toggle(kShowGrid, false); break;
        case ID_SHOW_LABELS: Toggle(kShowLabels, true); break;
        case ID_TRANSPARENT_POLYGONS: Toggle(kTransparentPolygons, true); break;
        case ID_PROPERTIES:
            if (m_selection.Count() == 1) m_objectDialogs->ShowObjectProperties(m_selection[0]);
            break;
        case ID_EDIT_KEYS: m_objectDialogs->ShowKeyEditor(); break;
        case ID_REFRESH:
            if (!BusyFlag()) Redraw();
            break;
        case ID_SEARCH: SearchDialog().Open(); break;
        case ID_SEARCH_NEXT:
        case ID_SEARCH_PREVIOUS:
            // Without results yet, F3 asks what to look for.
            if (!SearchDialog().ShowNext(id == ID_SEARCH_NEXT ? 1 : -1)) SearchDialog().Open();
            break;
        case ID_GOTO: GoToDialog().Open(); break;
        case ID_WEB_PAGE: OpenWebPage(); break;
        case ID_ABOUT: ShowAbout(); break;
        default:
            if (const int scale = ScaleIndexOfCommand(id); scale >= 0) {
                const CMapLockGuard lock(MapLock());
                m_view.SetScaleFromMenu(static_cast<size_t>(scale));
            } else if (const int tool = ToolOfCommand(id); tool >= 0) {
                SelectTool(tool);
            } else if (id >= ID_LEVEL_FIRST && id <= ID_LEVEL_LAST) {
                m_view.SelectLevel(id - ID_LEVEL_FIRST);
            } else if (id >= ID_RECENT_FIRST && id <= ID_RECENT_LAST) {
                const size_t index = static_cast<size_t>(id - ID_RECENT_FIRST);
                if (const auto path = m_recent.EntryToOpen(index, m_prompts)) m_runner.StartLoad({*path}, true);
            } else if (id >= ID_UNDO_LIST_FIRST && id <= ID_UNDO_LIST_LAST) {
                UndoSteps(id - ID_UNDO_LIST_FIRST + 1, true);
            } else if (id >= ID_REDO_LIST_FIRST && id <= ID_REDO_LIST_LAST) {
                UndoSteps(id - ID_REDO_LIST_FIRST + 1, false);
            }
            // Page setup, Print, Cut, Copy, Paste and Options are shown disabled.
            break;
    }
    UpdateMenus();
}

bool CMainWindow::CopySelection() {
    const std::string text = SelectedRegionsAsPolishText(m_document, m_selection);
    if (text.empty()) return false;
    CQtClipboard::Put(text, DocumentCodePage());
    return true;
}

void CMainWindow::Paste(bool atPointer) {
    const std::optional<CQtClipboard::SContent> content = CQtClipboard::Get(DocumentCodePage());
    if (!content) return;
    std::optional<point_t> pointer;
    if (atPointer) {
        const QPoint p = m_mapView->viewport()->mapFromGlobal(QCursor::pos());
        if (m_mapView->viewport()->rect().contains(p)) {
            const CMapLockGuard lock(MapLock());
            pointer = m_view.ToMap(p.x(), p.y());
        }
    }
    PasteRegions(m_history, m_selection, m_document, ReadPolishRegions(content->bytes, m_document, content->inTargetCodePage),
                 pointer);
}

void CMainWindow::JoinSelection() {
    if (m_selection.Count() != 2 || !m_selection[0].HasRegion() || !m_selection[1].HasRegion()) return;
    CRgn& first = *m_selection[0].region;
    CRgn& second = *m_selection[1].region;
    {
        const CMapLockGuard lock(MapLock());
        if (!CJoinLinesAction::Joined(first, second)) return;
    }
    if (m_history.Perform(std::make_unique<CJoinLinesAction>(m_document, first, second))) {
        m_selection.Pick(CHitItem{&m_document.rgns[first.kind & 3], &first, -1, -1, nullptr}, false, false);
    }
}

void CMainWindow::UndoSteps(int count, bool undo) {
    for (int i = 0; i < count; ++i) undo ? m_history.UndoLast() : m_history.RedoLast();
    // Undoing a transformation gives back the pairs it was made from.
    if (m_affineDialog != nullptr) m_affineDialog->Refresh();
    Redraw();
}

void CMainWindow::SelectTool(int tool) { m_mapView->Tools().Select(tool); }

void CMainWindow::SetObjectDialogs(IObjectDialogs* dialogs) {
    m_objectDialogs = dialogs != nullptr ? dialogs : &m_noObjectDialogs;
    m_mapView->Tools().SetObjectDialogs(dialogs);
}

void CMainWindow::Toggle(const SBoolSetting& setting, bool rerender) {
    m_settings.Set(setting, !m_settings.Get(setting));
    UpdateMenus();
    if (rerender)
        Redraw();
    else
        m_mapView->Repaint();
}

void CMainWindow::UpdateMenus() {
    const bool busy = BusyFlag();
    SMenuInputs in;
    in.busy = busy;
    {
        const CMapLockGuard lock(MapLock());
        bool attached = !m_document.images.empty();
        for (const auto& file : m_document.files) attached = attached || file->attached;
        in.mapEmpty = m_document.RegionCount() == 0 && !attached;
        in.extentEmpty = m_document.bounds.IsEmpty();
    }
    in.modified = m_history.IsModified();
    setWindowModified(in.modified);
    in.native = m_file.IsNative();
    // The load thread writes the log while a job runs.
    in.logEmpty = busy || ErrorLog().IsLogEmpty();
    in.selectionEmpty = m_selection.IsEmpty();
    {
        const CMapLockGuard lock(MapLock());
        for (const CHitItem& item : m_selection.Items())
            in.regionSelected = in.regionSelected || (item.HasRegion() && (item.region->flags & RGN_ATTACHED) == 0);
        in.oneRegionSelected = m_selection.Count() == 1 && in.regionSelected;
        in.canJoin = m_selection.Count() == 2 && m_selection[0].HasRegion() && m_selection[1].HasRegion() &&
                     CJoinLinesAction::Joined(*m_selection[0].region, *m_selection[1].region).has_value();
    }
    in.showMiniMap = m_settings.Get(kShowMiniMap);
    in.showRuler = m_settings.Get(kShowRuler);
    in.showGrid = m_settings.Get(kShowGrid);
    in.showLabels = m_settings.Get(kShowLabels);
    in.transparentPolygons = m_settings.Get(kTransparentPolygons);
    in.selectMode = m_settings.Get(kSelectMode);
    for (size_t i = 0; i < m_recent.ShownCount(); ++i) in.recentExists.push_back(m_recent.RecentFileExists(i));

    const CMenuState state = CMenuState::Compute(in);
    m_actions->Apply(state);
    std::vector<bool> recentEnabled;
    for (size_t i = 0; i < in.recentExists.size(); ++i) recentEnabled.push_back(state.IsEnabled(ID_RECENT_FIRST + static_cast<int>(i)));
    m_recentMenu->SetEnabled(recentEnabled);

    const auto setEntry = [this](int id, const SMenuEntry& entry) {
        QAction* action = m_actions->Action(id);
        action->setText(QString::fromStdString(DecodeUnlessUtf8(entry.text, DocumentCodePage())));
        action->setToolTip(CCommandActions::ToolTipOf(action->text()));
        action->setEnabled(entry.enabled);
    };
    setEntry(ID_UNDO, m_history.UndoMenuEntry(busy));
    setEntry(ID_REDO, m_history.RedoMenuEntry(busy));
    m_scaleBox->setEnabled(state.IsEnabled(ID_ZOOM_IN));
    UpdateLevelsMenuChecks(m_levels, m_view.SelectedLevel());
    m_levelsMenu->ShowChecks(m_levels);
}

void CMainWindow::UpdateCommands() {
    // A job that failed after its first file has named the document all the same.
    PostToThreadOf(*this, [this] {
        RefreshTitle();
        UpdateMenus();
    });
}

void CMainWindow::AddRecentFile(const std::string& path) {
    PostToThreadOf(*this, [this, path] { m_recent.AddRecentFile(path); });
}

bool CMainWindow::PerformAddMap(CMap& loaded) {
    return CallOnThreadOf(*this, [&] { return m_history.Perform(std::make_unique<CAddMapAction>(m_document, loaded)); });
}

void CMainWindow::FitViewToMap() {
    PostToThreadOf(*this, [this] {
        {
            const CMapLockGuard lock(MapLock());
            if (m_document.bounds.IsEmpty()) return;
            m_view.ZoomToFullMap();
        }
        m_fitDrawn = true;
        m_mapView->BuildMiniMap();
    });
}

void CMainWindow::RefreshAfterLoad() {
    PostToThreadOf(*this, [this] {
        RefreshTitle();
        RebuildLevelsMenu();
        UpdateMenus();
        if (!m_fitDrawn) Redraw();
        m_fitDrawn = false;
    });
}

void CMainWindow::ClearStatus() {
    PostToThreadOf(*this, [this] {
        // What the load thread left waiting is older than the clearing.
        m_statusSink.DropPending();
        m_status.ClearStatus();
        m_scaleBox->ShowText(QString());
    });
}

void CMainWindow::ShowErrorLog() {
    PostToThreadOf(*this, [this] {
        ++m_errorLogsShown;
        ShowErrorLogDialog();
    });
}

void CMainWindow::ProcessEventsUntilWoken() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

void CMainWindow::WakeUp() {
    // Any event ends the wait of ProcessEventsUntilWoken.
    QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
}

void CMainWindow::RefreshTitle() {
    // "*" before the name while the map has unsaved changes, as desktops show it; a "[*]"
    // inside the file name is doubled so that Qt shows it as it is.
    QString title = QString::fromStdString(FormatWindowTitle(m_file.Path()));
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(QStringLiteral("[*]") + title);
    setWindowModified(m_history.IsModified());
}

void CMainWindow::ResetTools() { m_mapView->Tools().Reset(); }

void CMainWindow::HideMiniMapImage() { m_mapView->HideMiniMapImage(); }

std::optional<std::string> CMainWindow::AskSaveFileName(const std::string& preset) {
    return m_dialogs.AskSaveFileName(this, preset);
}

void CMainWindow::RefreshView() {
    // The map's rectangle has changed (New emptied it): the extents, and so the scroll
    // bars, must follow it before the render.
    {
        const CMapLockGuard lock(MapLock());
        m_view.Recompute();
    }
    Redraw();
}

void CMainWindow::Redraw() { m_mapView->Redraw(); }

void CMainWindow::Repaint() { m_mapView->Repaint(); }

void CMainWindow::ShowScaleRatio(std::string_view text) { m_status.SetPartText(CStatusBar::kScaleRatio, text); }

void CMainWindow::ShowLevelText(std::string_view text) { m_status.SetPartText(CStatusBar::kLevelText, text); }

void CMainWindow::ShowScaleBoxText(std::string_view text) { m_scaleBox->ShowText(FromUtf8(text)); }

void CMainWindow::RebuildLevelsMenu() {
    m_levels = ::RebuildLevelsMenu(m_document);
    UpdateLevelsMenuChecks(m_levels, m_view.SelectedLevel());
    m_levelsMenu->Show(m_levels);
}

void CMainWindow::ShowErrorLogDialog() {
    FileCodePages fileCodePages;
    {
        const CMapLockGuard lock(MapLock());
        fileCodePages = OwnFileCodePages(m_document);
    }
    CErrorLogDialog dialog(ErrorLog(), m_file.Path(), DocumentCodePage(), this, std::move(fileCodePages));
    dialog.exec();
}

std::vector<std::string> CMainWindow::ShownNames(std::vector<std::string> names) const {
    // Action names quote labels as the file holds them.
    const unsigned codePage = DocumentCodePage();
    for (std::string& name : names) name = DecodeUnlessUtf8(name, codePage);
    return names;
}

unsigned CMainWindow::DocumentCodePage() const {
    const CMapLockGuard lock(MapLock());
    return MapCodePage(m_document);
}

CAffineDialog& CMainWindow::AffineDialog() {
    if (m_affineDialog == nullptr) {
        CAffineDialog::SHandlers handlers;
        handlers.selectPair = [this](int pair) { m_mapView->Tools().AffineTool().SelectPair(pair); };
        handlers.centreOnPair = [this](int pair) { m_mapView->Tools().AffineTool().CentreOnPair(pair); };
        handlers.clearPair = [this](int pair) { m_mapView->Tools().AffineTool().ClearPair(pair); };
        handlers.apply = [this] {
            m_mapView->Tools().AffineTool().Apply();
            UpdateMenus();
        };
        handlers.closed = [this] { SelectTool(kDragMapTool); };
        m_affineDialog = new CAffineDialog(m_mapView->Tools().Affine(), m_settings, std::move(handlers), m_mapView);
        // Escape there clears the pair being placed, as in the map view.
        ShareAccelerators(*m_affineDialog, true);
    }
    return *m_affineDialog;
}

void CMainWindow::ShareAccelerators(QWidget& window, bool withEscape) const {
    new CSharedAccelerators(*m_actions, window, withEscape);
}

CSearchDialog& CMainWindow::SearchDialog() {
    if (m_searchDialog == nullptr) {
        CSearchDialog::SHandlers handlers;
        handlers.show = [this](const CRgn& rgn) { ShowFoundObject(rgn); };
        handlers.busy = [] { return BusyFlag().load(); };
        handlers.revision = [this] { return m_history.Revision(); };
        m_searchDialog = new CSearchDialog(m_document, std::move(handlers), this);
        ShareAccelerators(*m_searchDialog, false);
    }
    return *m_searchDialog;
}

CGoToDialog& CMainWindow::GoToDialog() {
    if (m_goToDialog == nullptr) {
        m_goToDialog = new CGoToDialog([this](const point_t& position) { GoToPosition(position); }, this);
        ShareAccelerators(*m_goToDialog, false);
    }
    return *m_goToDialog;
}

void CMainWindow::ShowFoundObject(const CRgn& found) {
    if (BusyFlag()) return;
    SViewTarget target;
    {
        const CMapLockGuard lock(MapLock());
        if (found.IsDeleted()) return;
        // The index reads the document; the document itself is this window's to change.
        CRgn& rgn = const_cast<CRgn&>(found);
        CHitItem item;
        item.list = &m_document.rgns[rgn.kind];
        item.region = &rgn;
        m_selection.Assign({item});
        target = TargetOf(rgn, m_view);
    }
    m_view.ShowAt(target.centre, target.scale);
    UpdateMenus();
}

void CMainWindow::GoToPosition(const point_t& position) {
    if (BusyFlag()) return;
    m_mapView->SetMark(position);
    m_view.ShowAt(position, m_view.Scale());
    // The dialog has closed: the keyboard goes back to the map, for Escape and the zoom keys.
    activateWindow();
    GiveFocusToWindow();
}

void CMainWindow::OpenWebPage() {
    // The program's page is its user guide, installed under share/doc/karteo.
    std::vector<std::string> dataFolders;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dataFolders.push_back(QFile::encodeName(folder).toStdString());
    const std::vector<std::string> candidates =
        UserGuideCandidates(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(), dataFolders);
    const std::optional<std::string> guide = FindUserGuide(candidates);
    if (!guide) {
        m_prompts.MessageBox(UserGuideMissingText(candidates), "Karteo");
        return;
    }
    // Without a program to show it, the user is at least told where it is.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(*guide)))))
        m_prompts.MessageBox("The user guide is\n" + *guide, "Karteo");
}

void CMainWindow::ShowAbout() {
    QMessageBox::about(this, QStringLiteral("About Karteo"),
                       QStringLiteral("Karteo\nVersion: " KARTEO_VERSION "\n\nAn editor for vector maps in the Polish format."));
}

void CMainWindow::GiveFocusToWindow() { setFocus(Qt::OtherFocusReason); }

void CMainWindow::closeEvent(QCloseEvent* event) {
    if (m_runner.HasThread()) m_runner.StopLoad();
    if (!m_commands.SavePrompt()) {
        event->ignore();
        return;
    }
    event->accept();
    // The program ends with its window, whatever other window of it (a modeless dialog,
    // a tooltip) is still on the screen.
    QCoreApplication::quit();
}

void CMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    StoreWindowSize();
}

void CMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) StoreWindowSize();
}

void CMainWindow::StoreWindowSize() {
    if (isMinimized()) return;
    if (isMaximized()) {
        m_settings.Set(kMainMaximized, true);
        return;
    }
    m_settings.Set(kMainWidth, static_cast<uint32_t>(width()));
    m_settings.Set(kMainHeight, static_cast<uint32_t>(height()));
    m_settings.Set(kMainMaximized, false);
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainWindow::dropEvent(QDropEvent* event) {
    if (AddDroppedFiles(event->mimeData()->urls())) event->acceptProposedAction();
}

bool CMainWindow::AddDroppedFiles(const QList<QUrl>& urls) {
    std::vector<std::string> files;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    if (files.empty()) return false;
    m_runner.StartLoad(files, false);
    return true;
}

void CMainWindow::keyPressEvent(QKeyEvent* event) {
    if (m_actions->TriggerKeypadShortcut(event->keyCombination())) return;
    if (!BusyFlag() && m_mapView->ToolKey(event->key(), event->modifiers())) return;
    if (!m_mapView->ScrollByKey(event->key())) QMainWindow::keyPressEvent(event);
}

void CMainWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!CMapViewWidget::IsScrollKey(event->key())) {
        QMainWindow::keyReleaseEvent(event);
        return;
    }
    // A held key repeats its press; only the real release ends the scroll.
    if (!event->isAutoRepeat()) m_mapView->EndKeyScroll();
}

void CMainWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) GiveFocusToWindow();
    QMainWindow::mousePressEvent(event);
}
