#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/ChecksAhead.h"
#include "model/CMapFile.h"
#include "model/CRasterImage.h"
#include "model/CRgn.h"
#include "model/CRgnList.h"
#include "model/CRgnStore.h"
#include "model/CMapSection.h"
#include "model/Geometry.h"

// The map document, or a private map filled by a loader. Regions, files and images
// are never freed while the map holds them, so pointers to them stay valid.
class CMap {
public:
    CMap();
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    void Reset();
    void Swap(CMap& other);
    void Merge(CMap& other);

    // A new region of the given kind and type, appended to its kind's list and to the
    // file-order chain. The type descriptor is resolved through the catalogue.
    CRgn& NewRegion(uint16_t kind, uint16_t typeCode);
    // Appended to the kind list only; the file-order chain is the caller's (edits that
    // create regions keep them out of the chain until they are written).
    CRgn& NewDetachedRegion(uint16_t kind, uint16_t typeCode);
    // Takes back the region made last by NewRegion, for a reader that finds it empty: the
    // previous regions of its kind and in file order are given. False, and nothing
    // changes, when it is not the last one made.
    bool DropNewestRegion(CRgn& rgn, CRgn* previousInKind, CRgn* previousInFile);
    CMapFile& NewFile(std::string path, bool attached);
    CRasterImage& NewImage();

    // Recomputes an edited region's derived values as the map checks do, without warnings.
    void RefreshRegion(CRgn& rgn);
    // Every change of a region's points passes here (RefreshRegion calls it): drops what
    // was derived from them for drawing, the simplified point lists and the view's index.
    void GeometryChanged(const CRgn& rgn);
    // The same for every region at once (a transformation of the whole map, a load).
    void AllGeometryChanged();
    // For a caller that has dropped the drawing data of every region it changed itself
    // (the map checks, on their threads) or reordered the region lists.
    void GeometryRevised() { ++m_geometryRevision; }
    // Grows with every geometry change and with every change of the region lists.
    uint64_t GeometryRevision() const { return m_geometryRevision; }

    void UpdateAspect();

    bool noHeader = false;
    uint32_t headerEnd = 0;
    uint32_t rgnLimit = 700;
    std::vector<int32_t> levels;
    std::vector<int32_t> zooms;
    std::vector<std::string> otherHeaderLines;
    std::array<CRgnList, 4> rgns;
    std::vector<std::unique_ptr<CRasterImage>> images;
    std::vector<std::unique_ptr<CMapFile>> files;
    rect_t bounds;
    uint32_t maxPoints = 0;
    float aspect = 1.0f;
    CRgn* firstInFile = nullptr;
    CRgn* lastInFile = nullptr;
    uint32_t precision = 5;
    // Sections kept verbatim, in file order.
    std::vector<CMapSection> sections;
    // The section style of the map's file: Modern when its first region was written in
    // today's dialect ([POI], [POLYLINE], [POLYGON]).
    ERgnSection dialect = ERgnSection::Rgn;
    // Of the map checks made ahead while reading; taken in and cleared by the map checks.
    SChecksAhead checksAhead;

    // The section a region new to this map is written with: [POI]/[POLYLINE]/[POLYGON]
    // with [END] in a map of today's dialect, [RGNxx] with [END-RGNxx] in an older one.
    ERgnSection SectionForNewRegion() const { return dialect == ERgnSection::Modern ? ERgnSection::Modern : ERgnSection::Rgn; }

    uint32_t RegionCount() const;

private:
    uint64_t m_geometryRevision = 0;
    // Region storage: its blocks keep addresses stable; Merge moves whole blocks.
    CRgnStore m_storage;
};


// The levels and zooms a map is written with. A map without levels (a new one, or one made
// from files without a header) has level 0 and an empty level 1; written as none, every
// element on level 0 would be dropped by the next load.
struct SWrittenLevels {
    std::vector<int32_t> levels;
    std::vector<int32_t> zooms;
};
SWrittenLevels WrittenLevels(const CMap& map);
