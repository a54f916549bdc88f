#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/CMapFile.h"
#include "model/CRgnElement.h"
#include "model/CRgnGeometry.h"
#include "model/CRgnKeys.h"
#include "model/CRgnText.h"
#include "model/CTypeDesc.h"
#include "model/Geometry.h"

// Region flags.
enum : uint32_t {
    RGN_DIR_INDICATOR = 1,      // value of DirIndicator= (non-zero)
    RGN_HAS_DIR_INDICATOR = 2,  // the region had a DirIndicator= line; only then is one written
    RGN_LABEL_PLACED = 4,       // label anchor computed
    RGN_DELETED = 8,            // deleted by the map checks or by an edit
    RGN_ATTACHED = 16,          // from an attached track or waypoint file: drawn, never written
    RGN_CHECKED_AHEAD = 32,     // checked by the thread that read it; cleared by the map checks
};

enum : uint16_t { KIND_POI = 0, KIND_POINT = 1, KIND_POLYLINE = 2, KIND_POLYGON = 3 };

// How a region's section is written: the older dialect's "[RGN40]" ... "[END-RGN40]",
// today's "[POLYLINE]" ... "[END]", or the lines as the file spelt them (kept in the
// region's keys as CRgnKeys::kSectionLine and kEndLine).
enum class ERgnSection : uint8_t { Rgn, Modern, AsRead };

// One map object: one [RGNxx] section. The fields are grouped by size so that the
// structure has no padding: a map of tiny regions is mostly these structures.
struct CRgn {
    const CTypeDesc* type = nullptr;  // never null once created: unknown codes point at Unknown
    CRgnText label;  // 8-bit characters as in the file; up to 7 in place
    point_t labelAnchor;
    CRgn* nextInFile = nullptr;
    CRgnText comment;  // comment lines before the section, verbatim with their line ends
    CMapFile* file = nullptr;
    // Key lines the editor does not interpret, verbatim with their places (CRgnKeys.h).
    CRgnKeys keys;
    // Link of the region list of its kind; owned by CRgnList.
    CRgn* nextInKind = nullptr;

    float labelDirection = 0;  // radians, counter-clockwise from east
    float extent = 0;          // squared size estimate of the whole region
    float meanArea = 0;
    uint32_t fileOffset = 0;  // first comment line before the section, or the section line
    uint32_t endOffset = 0;
    uint32_t line = 0;
    uint32_t ordinal = 0;
    uint32_t flags = 0;

private:
    // Through Elements(), Origins() and Bounds(). The fields after it take the room the
    // geometry leaves at its end (it is no plain struct, so the compiler may place them
    // there): 8 bytes a region.
    [[no_unique_address]] CRgnGeometry m_geometry;

public:
    uint8_t kind = 0;  // KIND_POI ... KIND_POLYGON
    uint16_t typeCode = 0;
    uint16_t labelWidth = 0;  // pixels
    ERgnSection section = ERgnSection::Rgn;
    // EndLevel= (or Levels=) of today's dialect: the element on level N is shown up to
    // this level; 0 when the region has none.
    uint8_t endLevel = 0;

    // The DataN= elements and OriginN= origins, in file order; a lone one is held in place.
    CGeometryList<CRgnElement, false> Elements() { return CGeometryList<CRgnElement, false>(m_geometry); }
    CGeometryList<CRgnElement, true> Elements() const { return CGeometryList<CRgnElement, true>(m_geometry); }
    CGeometryList<CRgnOrigin, false> Origins() { return CGeometryList<CRgnOrigin, false>(m_geometry); }
    CGeometryList<CRgnOrigin, true> Origins() const { return CGeometryList<CRgnOrigin, true>(m_geometry); }
    CRgnGeometry& Geometry() { return m_geometry; }
    const CRgnGeometry& Geometry() const { return m_geometry; }
    // The region's bounds (CRgnGeometry::Bounds): a lone element's or origin's own, kept
    // only for a region of more.
    rect_t Bounds() const { return m_geometry.Bounds(); }
    void SetBounds(const rect_t& r) { m_geometry.SetBounds(r); }

    bool IsDeleted() const { return (flags & RGN_DELETED) != 0 || (file != nullptr && file->removed); }
    // Kind tests go through the catalogue; the Unknown entry falls back to the region's own kind.
    uint16_t EffectiveKind() const;
    bool IsPolygon() const { return EffectiveKind() == KIND_POLYGON; }
    bool IsPolyline() const { return EffectiveKind() == KIND_POLYLINE; }
    // Type code as written: the catalogue's, or the region's own for an unknown type.
    uint16_t EffectiveTypeCode() const;
    // The levels the region's present elements stand on, a bit each (levels past 31 left
    // out): what TopLevel reads. Worked out only where EndLevel= lifts an element.
    uint32_t OwnLevels() const;
    // The highest level the element is shown on: its own, or EndLevel= above it, short of the
    // next level the region has an element of its own for, which is the geometry there (a
    // Data1= beside a Data0= with EndLevel=1 draws alone on level 1).
    uint32_t TopLevel(const CRgnElement& element, uint32_t ownLevels) const {
        if (endLevel <= element.level) return element.level;
        const uint32_t above = element.level < 31 ? ownLevels & ~((2u << element.level) - 1) : 0;
        const uint32_t cut = above != 0 ? static_cast<uint32_t>(std::countr_zero(above)) - 1 : UINT32_MAX;
        return std::min<uint32_t>(endLevel, cut);
    }
    uint32_t TopLevel(const CRgnElement& element) const {
        return endLevel > element.level ? TopLevel(element, OwnLevels()) : element.level;
    }
    // The highest level EndLevel= may lift the element to, whatever elements are present.
    uint32_t ReachLevel(const CRgnElement& element) const {
        return endLevel > element.level ? endLevel : element.level;
    }
    bool IsOnLevel(const CRgnElement& element, uint32_t level) const {
        return element.level <= level && level <= TopLevel(element);
    }
    // True when visible(level) holds for one of the levels the element is shown on; a loop
    // over the elements works out ownLevels once.
    template <class F>
    bool OnAnyLevel(const CRgnElement& element, uint32_t ownLevels, F&& visible) const {
        for (uint32_t l = element.level, top = TopLevel(element, ownLevels); l <= top; ++l)
            if (visible(l)) return true;
        return false;
    }
    // OwnLevels() for a region whose EndLevel= may lift an element, else 0 without a walk.
    uint32_t OwnLevelsIfLifted() const { return endLevel != 0 ? OwnLevels() : 0; }
};

// Element size: sqrt(c*c*Sx + Sy) over all consecutive pairs including last-to-first.
float ElementSize(CPointView points);
// Shoelace area of the closed ring in square degrees; 0 below 3 points.
float RingArea(CPointView points);
// Squared size estimate over the non-removed elements.
float RegionExtent(const CRgn& rgn);
// Crossing test: 1 inside, -1 outside, 0 on the boundary.
int PointInRing(const point_t& p, CPointView ring);
// The hole test of the map checks: same level, outer's area not smaller, outer's bounds
// contain the element's, and the element's first point inside the outer ring.
bool IsNestedIn(const CRgnElement& element, const CRgnElement& outer);
