#pragma once

#include <QScrollBar>
#include <QTest>

#include <string>

#include "app/CommandIds.h"
#include "app/tools/CToolBox.h"
#include "gui/CMapViewWidget.h"
#include "model/CRgn.h"
#include "model/MapLock.h"
#include "qt/MainWindowFixture.h"
#include "view/CMapView.h"

// The main window with its map view sized as a test needs it; mouse input goes to the
// map view's client area as the window system would send it.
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
    }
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
    QPoint ScreenOfOrigin(const CRgn& rgn) { return ScreenOf(rgn.origins.at(0).point); }

    void Click(QPoint p, Qt::KeyboardModifiers keys = {}) { QTest::mouseClick(Port(), Qt::LeftButton, keys, p); }
    void RightClick(QPoint p, Qt::KeyboardModifiers keys = {}) { QTest::mouseClick(Port(), Qt::RightButton, keys, p); }
    // Press, two moves and release, as a hand would drag.
    void DragLeft(QPoint from, QPoint to) {
        QTest::mousePress(Port(), Qt::LeftButton, {}, from);
        QTest::mouseMove(Port(), (from + to) / 2);
        QTest::mouseMove(Port(), to);
        QTest::mouseRelease(Port(), Qt::LeftButton, {}, to);
    }
};
