#pragma once

#include <optional>
#include <vector>

#include "model/Geometry.h"
#include "platform/ICanvas.h"

class CHitTester;
class CMapView;
struct SMouseKeys;

// The path that the drawing and measuring tools collect click by click: its map points,
// the pointer's position for the rubber band, and the snapping of both to the vertices
// already in the map.
class CPathSketch {
public:
    // The map point under (x, y): an existing vertex within reach unless Alt is held.
    // snapped tells whether it is one.
    static point_t PointAt(CHitTester& hits, const CMapView& view, int x, int y, SMouseKeys keys, bool* snapped);

    const std::vector<point_t>& Points() const { return m_points; }
    bool IsEmpty() const { return m_points.empty(); }
    size_t Size() const { return m_points.size(); }
    void Add(point_t p, bool snapped) {
        m_points.push_back(p);
        m_snapped.push_back(snapped);
    }
    bool IsSnapped(size_t i) const { return m_snapped[i]; }
    // Backspace; false when there was nothing to take back.
    bool TakeBack();
    void Clear();

    void SetPointer(point_t p) { m_pointer = p; }
    void ClearPointer() { m_pointer.reset(); }
    const std::optional<point_t>& Pointer() const { return m_pointer; }

    // The path, the rubber band to the pointer and, for a ring, the closing line back.
    void Draw(ICanvas& canvas, const CMapView& view, bool ring) const;

private:
    std::vector<point_t> m_points;
    std::vector<bool> m_snapped;
    std::optional<point_t> m_pointer;
};
