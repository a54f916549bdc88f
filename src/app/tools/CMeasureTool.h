#pragma once

#include "app/tools/CPathSketch.h"
#include "app/tools/CTool.h"

// Measure: clicks lay out a path whose geodesic length on the WGS 84 ellipsoid shows in
// the status bar, the rubber band to the pointer included. A click back on the first
// point closes the path and adds the enclosed area; a double click or Enter ends an open
// path. Backspace takes the last point back, Escape clears; the next click after an
// ended path starts a new one. Points snap to the map's vertices unless Alt is held.
class CMeasureTool final : public CTool {
public:
    using CTool::CTool;

    // The measured path so far, without the rubber band.
    double LengthMetres() const;
    // 0 unless closed.
    double AreaSquareMetres() const;
    bool IsClosed() const { return m_closed; }
    bool IsEnded() const { return m_ended; }
    const CPathSketch& Sketch() const { return m_sketch; }

    void Reset() override;
    void Activate() override;
    void Deactivate() override;
    void OnLButtonDown(int x, int y, SMouseKeys keys) override;
    void OnLButtonUp(int, int, SMouseKeys) override {}
    void OnLButtonDblClk(int x, int y, SMouseKeys keys) override;
    void OnMouseMove(int x, int y, SMouseKeys keys) override;
    bool OnKey(EToolKey key, SMouseKeys keys) override;
    void OnCancel() override;
    void Draw(ICanvas& canvas) override;

private:
    void End();
    void ShowText();

    CPathSketch m_sketch;
    bool m_closed = false;
    bool m_ended = false;
};
