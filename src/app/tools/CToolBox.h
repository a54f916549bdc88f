#pragma once

#include <array>
#include <memory>

#include "app/tools/CTool.h"
#include "geo/CAffineState.h"

class CAffineTool;
class CDrawTool;
class CMeasureTool;
struct CRgn;
class CSettings;

// The five mouse tools, the current one and the rules by which the map view's mouse
// input reaches it. While a load or save job runs, presses, double clicks, right
// releases and moves are dropped; releases and right presses still arrive, so that a
// drag started before the job ends properly.
class CToolBox {
public:
    struct SParts {
        CMap& map;
        CMapView& view;
        CSelection& selection;
        CUndoStack& history;
        CHitTester& hits;
        IToolHost& host;
        CSettings& settings;
    };

    // Numbered as in the Tools menu.
    enum ETool {
        kDragMap = 0,
        kZoom = 1,
        kSelect = 2,
        kMovePoints = 3,
        kAffine = 4,
        kDrawPoi = 5,
        kDrawPolyline = 6,
        kDrawPolygon = 7,
        kMeasure = 8,
        kCount = 9
    };

    explicit CToolBox(const SParts& parts);
    ~CToolBox();
    CToolBox(const CToolBox&) = delete;
    CToolBox& operator=(const CToolBox&) = delete;

    // Makes tool n current and stores it in SelectMode; a tool already current only
    // refreshes the menus. A value beyond the last tool selects tool 0.
    void Select(int n);
    // -1 until the first Select.
    int Current() const { return m_current; }
    // Every tool back to its start state, for a new document.
    void Reset();

    void LButtonDown(int x, int y, SMouseKeys keys);
    void LButtonUp(int x, int y, SMouseKeys keys);
    void LButtonDblClk(int x, int y, SMouseKeys keys);
    void RButtonDown(int x, int y, SMouseKeys keys);
    void RButtonUp(int x, int y, SMouseKeys keys);
    void MouseMove(int x, int y, SMouseKeys keys);
    // A command offered to the current tool; true when it took it.
    bool Command(int id);
    // Escape.
    void Cancel();
    // Enter or Backspace; true when the current tool took it.
    bool Key(EToolKey key, SMouseKeys keys);
    // "Add element": the drawing tool of the region's kind becomes current and its next
    // drawing is added to the region. False for a region of an attached file.
    bool AddElementTo(CRgn& rgn);
    // The drawing tool of a region kind.
    static ETool DrawToolOf(uint16_t kind);
    // The current tool's overlay; the map lock is held.
    void Draw(ICanvas& canvas);

    const CDragState& Drag() const { return m_context.drag; }
    CAffineState& Affine() { return m_affine; }
    CAffineTool& AffineTool();
    // tool is one of kDrawPoi, kDrawPolyline, kDrawPolygon.
    CDrawTool& DrawTool(ETool tool);
    CMeasureTool& MeasureTool();

    // The dialogs the tools open; nullptr puts back the ones that open nothing.
    void SetObjectDialogs(IObjectDialogs* dialogs);
    void SetAffineDialog(IAffineDialog* dialog);

private:
    CTool* CurrentTool() const { return m_current < 0 ? nullptr : m_tools[static_cast<std::size_t>(m_current)].get(); }

    CSettings& m_settings;
    CAffineState m_affine;
    SToolContext m_context;
    std::array<std::unique_ptr<CTool>, kCount> m_tools;
    int m_current = -1;
};
