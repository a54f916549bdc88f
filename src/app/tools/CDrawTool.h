#pragma once

#include <span>
#include <cstdint>
#include <optional>

#include "app/tools/CPathSketch.h"
#include "app/tools/CTool.h"
#include "model/CPointList.h"

struct CRgn;

// Draw POI, Draw polyline and Draw polygon: a click adds a vertex (a POI is one click),
// Backspace takes the last one back, a double click or Enter finishes and Escape drops
// the drawing. On finishing the user picks the type (the last one used for the kind is
// preselected) and types the label; the new region goes on the current level at the
// end of the file order. Ctrl while finishing a polygon inside another of the same type
// makes it a hole of that one. Aimed at a region (Add element), the drawing becomes a
// further element of it instead.
class CDrawTool final : public CTool {
public:
    CDrawTool(SToolContext& context, uint16_t kind) : CTool(context), m_kind(kind) {}

    uint16_t Kind() const { return m_kind; }
    // The next drawing becomes an element of the region (of this tool's kind).
    void AddElementTo(CRgn& rgn);
    const CRgn* Target() const { return m_target; }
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
    size_t MinimumPoints() const;
    // Creates the region or element; false when the drawing stays open (too few points,
    // the type list cancelled).
    bool Finish(SMouseKeys keys);
    // The drawn points on the map's grid, snapped vertices kept exactly.
    std::vector<point_t> FinalPoints() const;
    uint32_t CurrentLevel() const;
    // The polygon of the type whose ring on the level encloses the points, if any.
    CRgn* EnclosingPolygon(uint16_t typeCode, uint32_t level, CPointView points) const;
    void ShowLegText();

    const uint16_t m_kind;
    CPathSketch m_sketch;
    CRgn* m_target = nullptr;
    std::optional<uint16_t> m_lastType;
};
