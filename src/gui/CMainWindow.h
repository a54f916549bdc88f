#pragma once

#include <QList>
#include <QMainWindow>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "app/CDocumentCommands.h"
#include "app/CDocumentFile.h"
#include "app/CJobRunner.h"
#include "app/CPolishMapSaver.h"
#include "app/CRecentFiles.h"
#include "app/CStatusBar.h"
#include "app/IDocumentHost.h"
#include "app/IObjectDialogs.h"
#include "app/SettingNames.h"
#include "app/ILoadJobHost.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/IEditView.h"
#include "gui/CFileDialogs.h"
#include "gui/CQtPrompts.h"
#include "model/CMap.h"
#include "qt/CQtCursors.h"
#include "qt/CQtStatusSink.h"
#include "view/CMapView.h"
#include "view/IMapViewHost.h"
#include "view/LevelsMenu.h"

class CAffineDialog;
class CGoToDialog;
class CSearchDialog;
class CCommandActions;
class CHistoryButton;
class CLevelsMenu;
class CMapViewWidget;
class CObjectDialogs;
class CQtStyles;
class CRecentMenu;
class CScaleBox;
class CSettings;
class CStatusBarWidget;
class QToolBar;

// The program's frame: menus, toolbar with the scale box, status bar and map view. It
// turns every command into a call on the logic and carries out, on its own thread, what
// the load thread asks of the window.
class CMainWindow final : public QMainWindow,
                          public ILoadJobHost,
                          public IDocumentHost,
                          public IEditView,
                          public IMapViewHost {
    Q_OBJECT
public:
    CMainWindow(CSettings& settings, CQtStyles& styles);
    ~CMainWindow() override;

    // The rest of the start-up once the window exists: recent files, the current tool,
    // an empty map, the window shown, then the files of the command line opened.
    void StartUp(const std::vector<std::string>& files);

    void RunCommand(int id);
    // Files dropped on the window are added to the map; false when none is a local file.
    bool AddDroppedFiles(const QList<QUrl>& urls);

    // The dialogs that Properties and the Select tool's menus open on the selection.
    CObjectDialogs& ObjectDialogs() const { return *m_selectionDialogs; }
    // The affine tool's dialog, shown while the tool is current.
    CAffineDialog& AffineDialog();
    // The window's accelerators also work while this modeless window of it is active;
    // with withEscape its Escape is the Escape command's too.
    void ShareAccelerators(QWidget& window, bool withEscape) const;
    // Edit > Search... and View > Go to..., made when first used.
    CSearchDialog& SearchDialog();
    CGoToDialog& GoToDialog();
    // Selects the object and brings it into view, as choosing a search result does.
    void ShowFoundObject(const CRgn& rgn);
    // Centres the view on the position and marks it, as Go to does.
    void GoToPosition(const point_t& position);

    // ILoadJobHost
    void UpdateCommands() override;
    void AddRecentFile(const std::string& path) override;
    bool PerformAddMap(CMap& loaded) override;
    void FitViewToMap() override;
    void RefreshAfterLoad() override;
    void ClearStatus() override;
    void ShowErrorLog() override;
    void ProcessEventsUntilWoken() override;
    void WakeUp() override;

    // IDocumentHost
    void RefreshTitle() override;
    void ResetTools() override;
    void HideMiniMapImage() override;
    void RefreshView() override;
    std::optional<std::string> AskSaveFileName(const std::string& preset) override;

    // IEditView and IMapViewHost
    void Redraw() override;
    void Repaint() override;
    void UpdateMenus() override;
    void ShowScaleRatio(std::string_view text) override;
    void ShowLevelText(std::string_view text) override;
    void ShowScaleBoxText(std::string_view text) override;
    void RebuildLevelsMenu() override;
    void UpdateMenuStates() override { UpdateMenus(); }

    // The dialogs of the Properties command and of the Select tool's menus; nullptr puts
    // back the ones that open nothing.
    void SetObjectDialogs(IObjectDialogs* dialogs);

    // For the tests and the placeholders of the map window.
    CMap& Document() { return m_document; }
    CUndoStack& History() { return m_history; }
    CSelection& Selection() { return m_selection; }
    CMapView& View() { return m_view; }
    CDocumentFile& File() { return m_file; }
    CRecentFiles& Recent() { return m_recent; }
    CJobRunner& Runner() { return m_runner; }
    CDocumentCommands& Commands() { return m_commands; }
    CStatusBar& StatusParts() { return m_status; }
    CStatusBarWidget* StatusBarWidget() const { return m_statusBar; }
    CScaleBox* ScaleBox() const { return m_scaleBox; }
    CMapViewWidget* MapView() const { return m_mapView; }
    QToolBar* ToolBar() const { return m_toolBar; }
    CHistoryButton* UndoButton() const { return m_undoButton; }
    CHistoryButton* RedoButton() const { return m_redoButton; }
    const CCommandActions& Actions() const { return *m_actions; }
    CLevelsMenu& LevelsMenu() const { return *m_levelsMenu; }
    CRecentMenu& RecentMenu() const { return *m_recentMenu; }
    // How many Error log dialogs the load jobs have opened.
    int ErrorLogsShown() const { return m_errorLogsShown; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    void StoreWindowSize();
    bool IsIdleOnly(int id) const;
    void SelectTool(int tool);
    void Toggle(const SBoolSetting& setting, bool rerender);
    void UndoSteps(int count, bool undo);
    // Copy: false when no region of the map is selected.
    bool CopySelection();
    void Paste(bool atPointer);
    void JoinSelection();
    void GiveFocusToWindow();
    void OpenWebPage();
    void ShowAbout();
    void ShowErrorLogDialog();
    unsigned DocumentCodePage() const;
    // Undo and redo names as the menus show them: label bytes read in the map's code page.
    std::vector<std::string> ShownNames(std::vector<std::string> names) const;

    CSettings& m_settings;
    CQtStyles& m_styles;

    // Window-thread reporters first: the load thread may call them until it is joined.
    CStatusBar m_status;
    CQtStatusSink m_statusSink{m_status};
    CQtCursors m_cursors;
    CQtPrompts m_prompts{this};

    CMap m_document;
    CSelection m_selection;
    CUndoStack m_history{m_selection};
    CMapView m_view{m_document};
    CDocumentFile m_file;
    CRecentFiles m_recent{m_settings};
    CPolishMapSaver m_saver;
    CFileDialogs m_dialogs;
    CDocumentCommands m_commands{{m_document, m_history, m_selection, m_file, m_recent, *this, m_saver}};
    CJobRunner m_runner{m_document, m_file, m_commands, *this};

    std::unique_ptr<CCommandActions> m_actions;
    SLevelsMenu m_levels;
    std::unique_ptr<CLevelsMenu> m_levelsMenu;
    std::unique_ptr<CRecentMenu> m_recentMenu;
    CStatusBarWidget* m_statusBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    CScaleBox* m_scaleBox = nullptr;
    CHistoryButton* m_undoButton = nullptr;
    CHistoryButton* m_redoButton = nullptr;
    CMapViewWidget* m_mapView = nullptr;
    std::unique_ptr<CObjectDialogs> m_selectionDialogs;
    CAffineDialog* m_affineDialog = nullptr;
    CSearchDialog* m_searchDialog = nullptr;
    CGoToDialog* m_goToDialog = nullptr;
    IObjectDialogs m_noObjectDialogs;
    IObjectDialogs* m_objectDialogs = &m_noObjectDialogs;
    int m_errorLogsShown = 0;
    // The load's fit has drawn the map: the refresh after it need not draw it again.
    bool m_fitDrawn = false;
};
