#pragma once

#include <cstddef>
#include <optional>

class CMapView;
class CSelection;
struct CRgn;

// A point of an element of the selected region.
struct SPointHit {
    CRgn* region = nullptr;
    std::size_t element = 0;
    std::size_t index = 0;
    friend bool operator==(const SPointHit&, const SPointHit&) = default;
};

// The point under window position (x, y) for the Move points tool and its popup: only
// with exactly one region selected, among its elements on the level edited at the
// current scale; the first point less than 4 pixels away in both directions.
std::optional<SPointHit> HitTestPoint(const CSelection& selection, const CMapView& view, int x, int y);
