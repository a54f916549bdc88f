#pragma once

#include <QScrollBar>
#include <QTest>

#include <string>

#include "app/CommandIds.h"
#include "app/tools/CToolBox.h"
#include "gui/CMapViewWidget.h"
#include "gui/CMiniMapWidget.h"
#include "model/CRgn.h"
#include "model/MapLock.h"
#include "qt/MainWindowFixture.h"
#include "qt/RealInput.h"
#include "view/CMapView.h"

// The main window with its map view sized as a test needs it; mouse input goes through the
// window to the map view's client area as the window system would send it.
class MapViewTest : public MainWindowTest {
protected:
    CMapViewWidget& MapView() { return *Window().MapView(); }
    QWidget* Port() { return MapView().viewport(); }
    CMapView& View() { return Window().View(); }

    // Resizes the window so that the view's client area is w x h, and waits for the
    // render that follows a resize.
    void SizeViewTo(int w, int h) {
        const QSize wanted(w, h);
        const QDeadlineTimer deadline(10000);
        while (Port()->size() != wanted && !deadline.hasExpired()) {
            Window().resize(Window().size() + wanted - Port()->size());
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ASSERT_EQ(Port()->size(), wanted);
        WaitForRender();
    }
    void WaitForRender() {
        const QDeadlineTimer deadline(10000);
        // The buffer is in device pixels; its logical size is the view's.
        const auto logical = [this] { return MapView().BackBuffer().deviceIndependentSize().toSize(); };
        while (logical() != Port()->size() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(logical(), Port()->size());
    }
    // The sample in an 800 x 600 view, fitted.
    void LoadSampleIn800x600() {
        Window();
        SizeViewTo(800, 600);
        Load({Sample()});
        ActivateWindow();
    }
    // The window shown and active, as a person's click on it leaves it.
    void ActivateWindow() { ASSERT_TRUE(RealInput::Activate(Window())); }
    void UseTool(int tool) { Window().RunCommand(ID_TOOL_FIRST + tool); }

    // The window position of a map point.
    QPoint ScreenOf(point_t p) {
        const CMapLockGuard lock(MapLock());
        return {View().ToScreenX(p.x), View().ToScreenY(p.y)};
    }
    // The region of a kind with the label.
    CRgn* Labelled(uint16_t kind, const std::string& label) {
        CRgn* found = nullptr;
        Window().Document().rgns[kind].ForEach([&](CRgn& rgn) {
            if (found == nullptr && rgn.label == label) found = &rgn;
        });
        return found;
    }
    QPoint ScreenOfOrigin(const CRgn& rgn) { return ScreenOf(rgn.Origins().at(0).point); }
    // Whether the mini-map lies over the view's point, so that a click there reaches it, not the map.
    bool UnderMiniMap(QPoint p) {
        const CMiniMapWidget* miniMap = MapView().MiniMap();
        return miniMap->isVisible() && miniMap->geometry().adjusted(-2, -2, 2, 2).contains(p);
    }

    // Input goes to the active window at the view's point, as the window system sends it.
    void Click(QPoint p, Qt::KeyboardModifiers keys = {}) { RealInput::Click(*Port(), p, Qt::LeftButton, keys); }
    void RightClick(QPoint p, Qt::KeyboardModifiers keys = {}) { RealInput::Click(*Port(), p, Qt::RightButton, keys); }
    void DragLeft(QPoint from, QPoint to) { RealInput::Drag(*Port(), from, to); }
    void Press(QPoint p) { RealInput::Press(*Port(), p); }
    void Move(QPoint p) { RealInput::Move(*Port(), p); }
    void Release(QPoint p) { RealInput::Release(*Port(), p); }
};
