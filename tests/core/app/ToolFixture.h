#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CSettings.h"
#include "app/tools/CToolBox.h"
#include "app/tools/IToolHost.h"
#include "app/tools/SPopupMenu.h"
#include "core/edit/EditFixture.h"
#include "edit/CHitTester.h"
#include "platform/ICanvas.h"
#include "platform/JobFlags.h"
#include "view/CMapView.h"

// The map view window as the tools see it: what they asked of it, in order.
class CFakeToolHost final : public IToolHost {
public:
    void SetCursor(EToolCursor c) override { cursor = c; }
    void Redraw() override {
        ++redraws;
        shiftX = shiftY = 0;
    }
    void Repaint() override { ++repaints; }
    void ShiftPicture(int dx, int dy) override {
        shiftX = dx;
        shiftY = dy;
    }
    void ShowPopup(const SPopupMenu& menu, int x, int y) override { popups.push_back({menu, {x, y}}); }
    int DragThreshold() const override { return threshold; }
    void UpdateMenus() override { ++menuUpdates; }
    void ShowToolText(std::string_view text) override { toolText = text; }

    EToolCursor cursor = EToolCursor::Arrow;
    int redraws = 0;
    int repaints = 0;
    int shiftX = 0;
    int shiftY = 0;
    std::vector<std::pair<SPopupMenu, SScreenPoint>> popups;
    int threshold = 4;
    int menuUpdates = 0;
    std::string toolText;
};

class CRecordingObjectDialogs final : public IObjectDialogs {
public:
    void ShowObjectProperties(const CHitItem& item) override { properties.push_back(item); }
    void StartRename() override { ++renames; }
    void ShowChangeType() override { ++changeTypes; }
    std::optional<uint16_t> ChooseNewType(uint16_t kind, std::optional<uint16_t> preselected) override {
        typeQuestions.push_back({kind, preselected});
        return typeAnswer;
    }
    std::vector<CHitItem> properties;
    std::vector<std::pair<uint16_t, std::optional<uint16_t>>> typeQuestions;
    std::optional<uint16_t> typeAnswer;
    int renames = 0;
    int changeTypes = 0;
};

class CRecordingAffineDialog final : public IAffineDialog {
public:
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Refresh() override { ++refreshes; }
    bool visible = false;
    int refreshes = 0;
};

// The edit document in an 800 x 600 view with the five tools; settings without a store.
class ToolFixture : public EditFixture {
protected:
    ToolFixture() {
        map.UpdateAspect();
        mapView.SetClientSize(800, 600);
        mapView.ZoomToFullMap();
        tools.SetObjectDialogs(&dialogs);
        tools.SetAffineDialog(&affineDialog);
        BusyFlag() = false;
        StopRequestFlag() = false;
        selection.SetView(&view);
    }
    ~ToolFixture() override { BusyFlag() = false; }

    // Screen position of a map point.
    SScreenPoint At(point_t p) const { return {mapView.ToScreenX(p.x), mapView.ToScreenY(p.y)}; }
    void Click(SScreenPoint p, SMouseKeys keys = {}) {
        tools.LButtonDown(p.x, p.y, keys);
        tools.LButtonUp(p.x, p.y, keys);
    }
    void RightClick(SScreenPoint p, SMouseKeys keys = {}) {
        tools.RButtonDown(p.x, p.y, keys);
        tools.RButtonUp(p.x, p.y, keys);
    }
    void Drag(SScreenPoint from, SScreenPoint to) {
        tools.LButtonDown(from.x, from.y, {});
        tools.MouseMove((from.x + to.x) / 2, (from.y + to.y) / 2, {});
        tools.MouseMove(to.x, to.y, {});
        tools.LButtonUp(to.x, to.y, {});
    }

    CMapView mapView{map};
    CHitTester hits{map, history};
    CFakeToolHost host;
    CSettings settings;
    CRecordingObjectDialogs dialogs;
    CRecordingAffineDialog affineDialog;
    CToolBox tools{{map, mapView, selection, history, hits, host, settings}};
};
