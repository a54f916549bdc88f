#include "model/CMap.h"

#include <cmath>
#include <utility>

#include "model/CodePage.h"
#include "model/LabelPlacement.h"
#include "model/TypeCatalogue.h"

CMap::CMap() { Reset(); }

void CMap::Reset() {
    noHeader = false;
    headerEnd = 0;
    rgnLimit = 700;
    levels.clear();
    zooms.clear();
    otherHeaderLines.clear();
    for (CRgnList& list : rgns) list.Clear();
    images.clear();
    files.clear();
    bounds = rect_t{};
    maxPoints = 0;
    aspect = 1.0f;
    firstInFile = lastInFile = nullptr;
    precision = 5;
    sections.clear();
    dialect = ERgnSection::Rgn;
    checksAhead = {};
    m_storage.Clear();
    ++m_geometryRevision;
}

void CMap::Swap(CMap& other) {
    using std::swap;
    swap(noHeader, other.noHeader);
    swap(headerEnd, other.headerEnd);
    swap(rgnLimit, other.rgnLimit);
    swap(levels, other.levels);
    swap(zooms, other.zooms);
    swap(otherHeaderLines, other.otherHeaderLines);
    swap(rgns, other.rgns);
    swap(images, other.images);
    swap(files, other.files);
    swap(bounds, other.bounds);
    swap(maxPoints, other.maxPoints);
    swap(aspect, other.aspect);
    swap(firstInFile, other.firstInFile);
    swap(lastInFile, other.lastInFile);
    swap(precision, other.precision);
    swap(sections, other.sections);
    swap(dialect, other.dialect);
    swap(checksAhead, other.checksAhead);
    swap(m_storage, other.m_storage);
    // Both maps now hold other regions than any index built for either.
    m_geometryRevision = other.m_geometryRevision = std::max(m_geometryRevision, other.m_geometryRevision) + 1;
}

void CMap::Merge(CMap& other) {
    // A map that never read a header (a new document) has none to keep: without the added
    // map's levels its elements would be saved under a header that defines none, and dropped
    // by the next load.
    const bool takesHeader =
        !other.noHeader && (noHeader || (headerEnd == 0 && levels.empty() && zooms.empty() && otherHeaderLines.empty()));
    // A Polish map whose header gives way to this one's keeps its labels readable.
    if (!other.noHeader && !takesHeader) {
        const SLabelCoding coding = MapLabelCoding(other);
        for (auto& file : other.files)
            if (!file->labelCoding) file->labelCoding = coding;
    }
    if (takesHeader) {
        zooms = std::move(other.zooms);
        levels = std::move(other.levels);
        headerEnd = other.headerEnd;
        otherHeaderLines = std::move(other.otherHeaderLines);
        rgnLimit = other.rgnLimit;
        dialect = other.dialect;
    }
    noHeader = noHeader && other.noHeader;

    for (size_t kind = 0; kind < rgns.size(); ++kind) rgns[kind].Splice(other.rgns[kind]);

    if (images.empty()) {
        images = std::move(other.images);
    } else {
        for (auto& image : other.images)
            if (!image->removed && !image->unavailable) images.push_back(std::move(image));
    }
    other.images.clear();
    for (auto& file : other.files) files.push_back(std::move(file));
    other.files.clear();

    bounds.Extend(other.bounds);
    maxPoints = std::max(maxPoints, other.maxPoints);
    UpdateAspect();

    // The other map's leading sections follow this map's last region.
    for (CMapSection& section : other.sections) {
        if (section.after == nullptr) section.after = lastInFile;
        sections.push_back(std::move(section));
    }
    other.sections.clear();

    if (firstInFile == nullptr)
        firstInFile = other.firstInFile;
    else if (other.firstInFile != nullptr)
        lastInFile->nextInFile = other.firstInFile;
    // An other map without regions (an image alone) leaves this chain's end where it was.
    if (other.lastInFile != nullptr) lastInFile = other.lastInFile;
    other.firstInFile = other.lastInFile = nullptr;

    precision = std::max(precision, other.precision);
    checksAhead.Merge(other.checksAhead);
    other.checksAhead = {};

    m_storage.Splice(other.m_storage);
    m_geometryRevision = std::max(m_geometryRevision, other.m_geometryRevision) + 1;
    ++other.m_geometryRevision;
}

void CMap::UpdateAspect() {
    aspect = static_cast<float>(std::cos((static_cast<double>(bounds.y0) + bounds.y1) / 2.0 * M_PI / 180.0));
}

CRgn& CMap::NewDetachedRegion(uint16_t kind, uint16_t typeCode) {
    CRgn& rgn = m_storage.Add();
    rgn.kind = kind;
    rgn.typeCode = typeCode;
    rgn.type = FindTypeDesc(typeCode, kind);
    rgn.section = SectionForNewRegion();
    rgns[kind & 3].Append(&rgn);
    ++m_geometryRevision;
    return rgn;
}

CRgn& CMap::NewRegion(uint16_t kind, uint16_t typeCode) {
    CRgn& rgn = NewDetachedRegion(kind, typeCode);
    if (lastInFile != nullptr)
        lastInFile->nextInFile = &rgn;
    else
        firstInFile = &rgn;
    lastInFile = &rgn;
    return rgn;
}

bool CMap::DropNewestRegion(CRgn& rgn, CRgn* previousInKind, CRgn* previousInFile) {
    CRgnList& list = rgns[rgn.kind & 3];
    if (m_storage.Newest() != &rgn || list.Last() != &rgn ||
        lastInFile != &rgn)
        return false;
    list.DropLast(previousInKind);
    lastInFile = previousInFile;
    if (previousInFile != nullptr)
        previousInFile->nextInFile = nullptr;
    else
        firstInFile = nullptr;
    m_storage.DropNewest();
    return true;
}

CMapFile& CMap::NewFile(std::string path, bool attached) {
    auto file = std::make_unique<CMapFile>();
    file->path = std::move(path);
    file->attached = attached;
    files.push_back(std::move(file));
    return *files.back();
}

CRasterImage& CMap::NewImage() {
    images.push_back(std::make_unique<CRasterImage>());
    return *images.back();
}

uint32_t CMap::RegionCount() const {
    uint32_t n = 0;
    for (const CRgnList& list : rgns) n += list.Count();
    return n;
}

void CMap::GeometryChanged(const CRgn& rgn) {
    for (const CRgnElement& e : rgn.Elements()) e.detail.Forget();
    ++m_geometryRevision;
}

void CMap::AllGeometryChanged() {
    for (const CRgnList& list : rgns) list.ForEach([](const CRgn& rgn) {
        for (const CRgnElement& e : rgn.Elements()) e.detail.Forget();
    });
    ++m_geometryRevision;
}

void CMap::RefreshRegion(CRgn& rgn) {
    GeometryChanged(rgn);
    const bool polygon = rgn.kind == KIND_POLYGON;
    const CRgnElement* outer = nullptr;
    unsigned outerCount = 1;
    double areaSum = 0;
    bool first = true;
    rect_t regionBounds = rgn.Bounds();
    for (CRgnElement& e : rgn.Elements()) {
        if (e.removed) continue;
        maxPoints = std::max(maxPoints, static_cast<uint32_t>(e.points.size()));
        rect_t elementBounds = e.Bounds();
        elementBounds.Extend(e.points.Extent());
        e.SetBounds(elementBounds);
        regionBounds.Extend(elementBounds);
        e.hole = false;
        if (polygon) {
            e.area = RingArea(e.points);
            if (!first && e.points.size() >= 3) {
                if (outer != nullptr && IsNestedIn(e, *outer)) {
                    e.hole = true;
                } else {
                    ++outerCount;
                    outer = &e;
                }
            }
            if (first) outer = &e;
            areaSum += e.hole ? -static_cast<double>(e.area) : e.area;
        } else {
            e.area = 0;
        }
        e.size = ElementSize(e.points);
        first = false;
    }
    if (!rgn.Elements().empty()) {
        rgn.extent = RegionExtent(rgn);
        rgn.meanArea = polygon ? static_cast<float>(areaSum / outerCount) : 0.0f;
    }
    for (const CRgnOrigin& o : rgn.Origins())
        if (!o.removed) regionBounds.Extend(o.point);
    rgn.SetBounds(regionBounds);
    bounds.Extend(regionBounds);
    if (!rgn.label.empty()) PlaceLabel(rgn, RegionCodePage(rgn, MapCodePage(*this)));
}

SWrittenLevels WrittenLevels(const CMap& map) {
    if (!map.levels.empty()) return {map.levels, map.zooms};
    return {{24, 22}, {0, 1}};
}
