#include "model/MapChecks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "geo/PossiblePosition.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/LabelPlacement.h"
#include "model/Labels.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"
#include "system/UsableCores.h"

namespace {

bool IsPossibleRect(const rect_t& r) {
    return r.IsEmpty() || (IsPossiblePosition(r.x0, r.y0) && IsPossiblePosition(r.x1, r.y1));
}

// A raster across the antimeridian continues past 180° to the east.
bool IsPossibleImageRect(const rect_t& r) {
    return IsPossibleRect(r) || (IsPossiblePosition(r.x0, r.y0) && IsPossiblePosition(r.x1 - 360, r.y1) && r.x1 > 180);
}

class CMapChecker {
public:
    // A checker of part of the map on a worker logs nothing: a region that would log
    // anything is left as it stands, for the checker of the whole map to check in order.
    CMapChecker(CMap& map, const SCheckHeader& header, bool onWorker, bool buildDetail)
        : m_map(map), m_onWorker(onWorker), m_buildDetail(buildDetail), m_header(header),
          m_levelCount(header.levelCount), m_usedLevels(header.levelCount, false), m_maxPoints(map.maxPoints),
          m_bounds(map.bounds) {}

    bool Run(unsigned threads, uint32_t splitRegions);
    // On the thread that read a piece of a file into the map: marks every region that
    // logs nothing as checked and keeps what was found of the map as a whole in it.
    void CheckAhead();

    // On a worker: checks the regions; those that would log anything are marked in left.
    void CheckQuietly(CRgn* const* first, CRgn* const* last, uint8_t* left);
    // Takes in what a worker's checker found of the map as a whole.
    void Absorb(const CMapChecker& worker);
    // The check of a region in the checks of the whole map: none for a region checked
    // ahead for this header; the mark is cleared either way.
    bool CheckUnlessAhead(CRgn& rgn) {
        const bool ahead = (rgn.flags & RGN_CHECKED_AHEAD) != 0;
        rgn.flags &= ~RGN_CHECKED_AHEAD;
        return (ahead && m_trustAhead) || rgn.IsDeleted() || CheckRegion(rgn);
    }

private:
    // Regions are checked from the last kind to the first, each kind in list order.
    template <class F>
    bool ForEachInOrder(F&& f) const;
    // Lists the regions in the order of the checks and checks them on threads threads;
    // those that would log anything are marked in left for the ordered pass.
    bool CheckInParallel(unsigned threads, std::vector<CRgn*>& order, std::vector<uint8_t>& left);
    // The regions in the order of the checks.
    void ListInOrder(std::vector<CRgn*>& order) const;
    // False on a worker, after marking the region: a warning is due.
    bool Quiet() {
        if (!m_onWorker) return true;
        m_wouldLog = true;
        return false;
    }

    bool CheckRegion(CRgn& rgn);
    static void WarnLabel(const CRgn& rgn, const SLabelCoding& coding);
    // False when the user asked to stop.
    // Extends bounds by every element it looks at, dropped ones included.
    bool CheckElements(CRgn& rgn, rect_t& bounds);
    void MarkLevel(uint32_t level) {
        if (level < m_usedLevels.size()) m_usedLevels[level] = true;
    }
    bool IsLastLevelOrBeyond(uint32_t level) const {
        return m_levelCount > 0 && static_cast<size_t>(level) >= m_levelCount - 1;
    }

    // Regions merged in from attached files carry offsets into those files: their
    // warnings are tagged with the file they came from, not the one being loaded.
    void TagWarningsWithFileOf(const CRgn& rgn) {
        if (rgn.file == m_taggedFile) return;
        m_taggedFile = rgn.file;
        m_source.reset();
        if (rgn.file != nullptr) m_source.emplace(rgn.file->path);
    }

    CMap& m_map;
    const bool m_onWorker;
    const bool m_buildDetail;
    bool m_wouldLog = false;
    const CMapFile* m_taggedFile = nullptr;
    std::optional<CErrorLogSource> m_source;
    // The header the checks are made for; the count of its levels.
    const SCheckHeader m_header;
    const size_t m_levelCount;
    bool m_trustAhead = false;  // the checks made ahead hold for this map's header
    std::vector<bool> m_usedLevels;
    bool m_nested = false;
    // The map's own, written back at the end: workers must not share them.
    uint32_t m_maxPoints;
    rect_t m_bounds;
};

void CMapChecker::WarnLabel(const CRgn& rgn, const SLabelCoding& coding) {
    // Each text keeps its own share of the log's per-text limit.
    if (coding.coding == ELabelCoding::SixBit)
        ErrorLog().WarningAt(rgn.fileOffset, "Label contains symbols not allowed for 6-bit coding.");
    else
        ErrorLog().WarningAt(rgn.fileOffset, "Label contains symbols that code page %d cannot hold.",
                             static_cast<int>(coding.codePage));
}

bool CMapChecker::CheckElements(CRgn& rgn, rect_t& bounds) {
    const bool polygon = rgn.kind == KIND_POLYGON;
    const bool polyline = rgn.kind == KIND_POLYLINE;
    const bool attached = (rgn.flags & RGN_ATTACHED) != 0;
    size_t outer = 0;  // index of the current outer element
    unsigned outerCount = 1;
    double areaSum = 0;
    const auto elements = rgn.Elements();
    // Before the checks drop any element: the detail built from it is only a head start.
    const uint32_t ownLevels = rgn.OwnLevelsIfLifted();
    for (size_t i = 0; i < elements.size();) {
        CRgnElement& e = elements[i];
        // The checks may drop points; done here, on the checking thread, rather than in
        // one more walk over the whole map afterwards.
        e.detail.Forget();
        if (e.removed) {
            ++i;
            continue;
        }
        size_t p = e.points.size();
        // Tracks are never written as map objects: the compiler's limits do not bind them.
        if (p > m_maxPoints && !attached) m_maxPoints = static_cast<uint32_t>(p);
        MarkLevel(e.level);
        // With EndLevel= the element stands on the levels above its own too, short of
        // the last one, which is the map's empty level whatever an element says. Where
        // another element of the region takes over, that one stands there: the levels
        // used are the same.
        for (uint32_t l = e.level + 1; l <= rgn.ReachLevel(e) && l + 1 < m_levelCount; ++l) MarkLevel(l);
        // A stop is looked for once an element: the loop over its points then keeps the
        // bounds in registers.
        if (IsStopRequested()) return false;
        const rect_t elementBounds = e.points.Extent();
        e.SetBounds(elementBounds);
        bounds.Extend(elementBounds);
        e.hole = false;
        bool remove = false;
        if (polygon) {
            e.area = RingArea(e.points);
            if (i != 0 && p >= 3) {
                if (IsNestedIn(e, elements[outer])) {
                    e.hole = true;
                    m_nested = true;
                } else {
                    ++outerCount;
                    outer = i;
                }
            }
            areaSum += e.hole ? -static_cast<double>(e.area) : e.area;
            if (p >= 3 && e.points.front() == e.points.back()) {
                if (!Quiet()) return false;
                ErrorLog().WarningAt(e.offset,
                                     "First and last points of polygon are equal. The last point will be ignored.");
                e.points.pop_back();
                --p;
            }
            if (p <= 2) {
                if (!Quiet()) return false;
                ErrorLog().WarningAt(e.offset, "Polygon element has just %d point(s). The element will be ignored.",
                                     static_cast<int>(p));
                remove = true;
            }
        } else {
            e.area = 0;
        }
        e.size = ElementSize(e.points);
        if (polyline && p <= 1) {
            if (!Quiet()) return false;
            ErrorLog().WarningAt(e.offset, "Polyline element has just %d point(s). The element will be ignored.",
                                 static_cast<int>(p));
            remove = true;
        }
        if (p > 16384) {
            if (!Quiet()) return false;
            ErrorLog().WarningAt(e.offset, "Region' element has %d point(s). This is Win9x limitation for rendering.",
                                 static_cast<int>(p));
        }
        if (IsLastLevelOrBeyond(e.level)) {
            if (!Quiet()) return false;
            ErrorLog().WarningAt(e.offset, "Region' element has incorrect level %d", static_cast<int>(e.level));
        }
        if (remove) {
            elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
            if (outer > i) --outer;
            continue;
        }
        // A view of the whole map draws the elements of its top drawn level (the one
        // below the empty last): their simplified lists are built here, on the checks'
        // threads with the points in the cache, not by the first drawing on the window's.
        if (m_buildDetail && m_levelCount >= 2 && rgn.TopLevel(e, ownLevels) + 2 >= m_levelCount)
            static_cast<void>(e.detail.Get(e.points));
        ++i;
    }
    if (!elements.empty()) {
        rgn.extent = RegionExtent(rgn);
        rgn.meanArea = polygon ? static_cast<float>(areaSum / outerCount) : 0.0f;
    }
    return true;
}

bool CMapChecker::CheckRegion(CRgn& rgn) {
    if (!m_onWorker) TagWarningsWithFileOf(rgn);
    const size_t n = rgn.Elements().size();
    if (n > m_header.rgnLimit) {
        if (!Quiet()) return false;
        ErrorLog().WarningAt(rgn.fileOffset, "RgnLimit=%d exceeded: region contains %d elements.",
                             static_cast<int>(m_header.rgnLimit), static_cast<int>(n));
    }
    const bool hadElements = n > 0;
    rect_t bounds = rgn.Bounds();
    if (!CheckElements(rgn, bounds)) return false;
    if (!hadElements) {
        rgn.extent = 0;
        rgn.meanArea = 0;
    }
    for (const CRgnOrigin& o : rgn.Origins()) {
        if (o.removed) continue;
        MarkLevel(o.level);
        bounds.Extend(o.point);
        if (IsLastLevelOrBeyond(o.level)) {
            if (!Quiet()) return false;
            ErrorLog().WarningAt(o.offset, "Region' origin has incorrect level %d.", static_cast<int>(o.level));
        }
    }
    rgn.SetBounds(bounds);
    // A point off the globe would leave the view nothing to fit; the readers drop such
    // points, this keeps the bounds sound whatever a reader let through.
    if (IsPossibleRect(bounds)) m_bounds.Extend(bounds);
    if (rgn.Elements().empty() && rgn.Origins().empty()) {
        if (!Quiet()) return false;
        ErrorLog().WarningAt(rgn.fileOffset, "Region does not contain any point. The region will be ignored.");
        rgn.flags |= RGN_DELETED;
        m_map.rgns[rgn.kind & 3].AddDeleted(1);
    }
    if (!rgn.IsDeleted() && (rgn.flags & RGN_ATTACHED) == 0 && (rgn.kind == KIND_POI || rgn.kind == KIND_POINT)) {
        // What the compilers reject, said at load rather than found at compile time; tracks
        // and waypoints are never written.
        const bool hasPoint = !rgn.Origins().empty() || std::any_of(rgn.Elements().begin(), rgn.Elements().end(),
                                                                  [](const CRgnElement& e) { return !e.points.empty(); });
        if (!hasPoint) {
            if (!Quiet()) return false;
            ErrorLog().WarningAt(rgn.fileOffset, "Point has no coordinates. Map compilers will reject it.");
        }
        if (rgn.EffectiveTypeCode() == 0 && !rgn.keys.Own(CRgnKeys::kTypeLine)) {
            if (!Quiet()) return false;
            ErrorLog().WarningAt(rgn.fileOffset, "Point has type 0. Map compilers will reject it.");
        }
    }
    if (!rgn.label.empty()) {
        // A track's label is its path, a waypoint's its name: neither is compiled.
        const SLabelCoding coding = RegionLabelCoding(rgn, m_header.coding);
        if ((rgn.flags & RGN_ATTACHED) == 0 && !IsLabelCodable(rgn.label, coding)) {
            if (!Quiet()) return false;
            WarnLabel(rgn, coding);
        }
        PlaceLabel(rgn, coding.codePage);
    }
    return true;
}

template <class F>
bool CMapChecker::ForEachInOrder(F&& f) const {
    for (int kind = 3; kind >= 0; --kind) {
        const CRgnList& list = m_map.rgns[static_cast<size_t>(kind)];
        const double count = list.Count();
        uint32_t index = 0;
        for (CRgn* rgn = list.First(); rgn != nullptr; rgn = rgn->nextInKind, ++index) {
            if (IsStopRequested()) return false;
            if (!f(*rgn)) return false;
            SetProgress(static_cast<int>((3 - kind) * 12.5 + index * 12.5 / count + 50.5));
        }
    }
    return true;
}

void CMapChecker::CheckQuietly(CRgn* const* first, CRgn* const* last, uint8_t* left) {
    for (CRgn* const* rgn = first; rgn != last; ++rgn, ++left) {
        m_wouldLog = false;
        // What a region that would log set before it stopped is set again, the same,
        // by the ordered pass: bounds and levels only grow.
        if (!CheckUnlessAhead(**rgn)) {
            if (!m_wouldLog) {
                // Stopped: whatever is not checked is left to the ordered pass.
                std::fill(left, left + (last - rgn), 1);
                return;
            }
            *left = 1;
        }
    }
}

void CMapChecker::Absorb(const CMapChecker& worker) {
    m_maxPoints = std::max(m_maxPoints, worker.m_maxPoints);
    m_bounds.Extend(worker.m_bounds);
    m_nested = m_nested || worker.m_nested;
    for (size_t i = 0; i < m_usedLevels.size(); ++i) m_usedLevels[i] = m_usedLevels[i] || worker.m_usedLevels[i];
}

void CMapChecker::ListInOrder(std::vector<CRgn*>& order) const {
    // Each kind's list is walked on a thread of its own: the walk waits on memory, a
    // region at a time, and a huge map's lists are long.
    std::array<size_t, 5> starts{};
    for (size_t slot = 0; slot < 4; ++slot) starts[slot + 1] = starts[slot] + m_map.rgns[3 - slot].Count();
    order.assign(starts[4], nullptr);
    std::array<size_t, 4> filled{};
    const auto walk = [&](size_t slot) {
        const CRgnList& list = m_map.rgns[3 - slot];
        size_t at = starts[slot];
        for (CRgn* rgn = list.First(); rgn != nullptr && at < starts[slot + 1]; rgn = rgn->nextInKind) order[at++] = rgn;
        filled[slot] = at - starts[slot];
    };
    {
        std::vector<std::jthread> walkers;
        for (size_t slot = 1; slot < 4; ++slot) {
            try {
                walkers.emplace_back(walk, slot);
            } catch (const std::system_error&) {
                walk(slot);
            }
        }
        walk(0);
    }
    for (size_t slot = 0; slot < 4; ++slot) {
        if (filled[slot] == starts[slot + 1] - starts[slot]) continue;
        // A count that is not its list's length: the plain walk, whatever the lists hold.
        order.clear();
        for (int kind = 3; kind >= 0; --kind)
            m_map.rgns[static_cast<size_t>(kind)].ForEach([&](CRgn& rgn) { order.push_back(&rgn); });
        return;
    }
}

bool CMapChecker::CheckInParallel(unsigned threads, std::vector<CRgn*>& order, std::vector<uint8_t>& left) {
    ListInOrder(order);
    left.assign(order.size(), 0);
    std::vector<std::unique_ptr<CMapChecker>> checkers;
    for (unsigned t = 0; t < threads; ++t) {
        checkers.push_back(std::make_unique<CMapChecker>(m_map, m_header, true, m_buildDetail));
        checkers.back()->m_trustAhead = m_trustAhead;
    }
    // In blocks handed out in turn: polygons, first in the order, cost the most.
    constexpr size_t kBlock = 2048;
    const size_t blocks = (order.size() + kBlock - 1) / kBlock;
    std::atomic<size_t> next{0};
    const auto work = [&](CMapChecker& checker) {
        for (size_t block = next++; block < blocks; block = next++) {
            const size_t from = block * kBlock;
            const size_t to = std::min(order.size(), from + kBlock);
            try {
                checker.CheckQuietly(order.data() + from, order.data() + to, left.data() + from);
            } catch (const std::exception&) {
                // Checked again in order, where the failure is met as on one thread.
                std::fill(left.begin() + static_cast<std::ptrdiff_t>(from), left.begin() + static_cast<std::ptrdiff_t>(to), 1);
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        try {
            for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work, std::ref(*checkers[t]));
        } catch (const std::system_error&) {
            // No more threads to be had: those started do the work, or this one.
            if (workers.empty()) work(*checkers[0]);
        }
    }
    for (const auto& checker : checkers) Absorb(*checker);
    return !IsStopRequested();
}

bool CMapChecker::Run(unsigned threads, uint32_t splitRegions) {
    if (HasUnknownCodePage(m_map))
        ErrorLog().Warning("Code page '%s' is not known. Labels are read as code page %d.",
                           DeclaredCodePage(m_map)->c_str(), static_cast<int>(kDefaultCodePage));
    if (m_map.RegionCount() > 65535) ErrorLog().Warning("Number of regions exceeds 65536 (Pelcomp limitation).");
    const SChecksAhead& ahead = m_map.checksAhead;
    m_trustAhead = ahead.header && !ahead.mixed && *ahead.header == m_header &&
                   ahead.usedLevels.size() == m_usedLevels.size();
    if (m_trustAhead) {
        for (size_t i = 0; i < m_usedLevels.size(); ++i) m_usedLevels[i] = m_usedLevels[i] || ahead.usedLevels[i];
        m_nested = m_nested || ahead.nested;
    }
    m_map.checksAhead = {};

    // On threads, the regions that log nothing are checked in any order; those that
    // would log are then checked here in order, so that the log reads as on one thread.
    if (threads > 1 && m_map.RegionCount() >= splitRegions) {
        std::vector<CRgn*> order;
        std::vector<uint8_t> left;
        if (!CheckInParallel(threads, order, left)) return false;
        int progress = -1;
        for (size_t i = 0; i < order.size(); ++i) {
            if (left[i] == 0) continue;
            if (IsStopRequested()) return false;
            if (!order[i]->IsDeleted() && !CheckRegion(*order[i])) return false;
            const int percent = static_cast<int>(50.5 + static_cast<double>(i) * 50 / static_cast<double>(order.size()));
            if (percent != progress) SetProgress(progress = percent);
        }
    } else if (!ForEachInOrder([&](CRgn& rgn) { return CheckUnlessAhead(rgn); })) {
        return false;
    }
    m_map.maxPoints = m_maxPoints;
    m_map.bounds = m_bounds;

    m_source.reset();
    m_taggedFile = nullptr;
    m_map.rgns[KIND_POLYGON].SortByMeanAreaDescending();
    // The polygons are in another order; each checked element has dropped its simplified
    // lists itself.
    m_map.GeometryRevised();

    for (const auto& image : m_map.images)
        if (IsPossibleImageRect(image->rect)) m_map.bounds.Extend(image->rect);

    const size_t z = m_map.zooms.size();
    if (z == 0) {
        if (!m_map.noHeader) ErrorLog().Warning("Zoom levels are not defined.");
    } else {
        for (size_t i = 0; i + 1 < z; ++i) {
            if (!m_usedLevels[i]) ErrorLog().Warning("Level %d is empty.", static_cast<int>(i));
            if (static_cast<uint32_t>(m_map.zooms[i]) >= static_cast<uint32_t>(m_map.zooms[i + 1]))
                ErrorLog().Warning("Zoom%d >= Zoom%d.", static_cast<int>(i), static_cast<int>(i + 1));
        }
        if (m_usedLevels[z - 1]) ErrorLog().Warning("Zoom level %d is not empty.", static_cast<int>(z - 1));
    }
    if (m_map.maxPoints > 255)
        ErrorLog().Warning("There are region elements with more than 255 points (Pelcomp limitation).");
    if (m_nested) ErrorLog().Warning("There are polygons with nested elements (Pelcomp limitation).");
    // A save writes seven digits, a centimetre.
    if (m_map.precision > 7)
        ErrorLog().Warning(
            "Input file defines some or all points with excessive precision. Significant digits will be truncated to "
            "7.");

    m_map.UpdateAspect();
    SetProgress(100);
    return true;
}

void CMapChecker::CheckAhead() {
    for (CRgnList& list : m_map.rgns) {
        list.ForEach([&](CRgn& rgn) {
            m_wouldLog = false;
            // A region that would log, or one met by a stop, is left to the checks of the
            // whole map, as in CheckQuietly.
            if (!rgn.IsDeleted() && CheckRegion(rgn)) rgn.flags |= RGN_CHECKED_AHEAD;
        });
    }
    m_map.maxPoints = m_maxPoints;
    m_map.bounds = m_bounds;
    SChecksAhead& ahead = m_map.checksAhead;
    ahead = {};
    ahead.header = m_header;
    ahead.usedLevels = m_usedLevels;
    ahead.nested = m_nested;
}

}  // namespace

SCheckHeader CheckHeaderOf(const CMap& map) { return {map.zooms.size(), map.rgnLimit, MapLabelCoding(map)}; }

void CheckAhead(CMap& piece, const SCheckHeader& header, bool buildDetail) {
    CMapChecker(piece, header, true, buildDetail).CheckAhead();
}

bool RunMapChecks(CMap& map, unsigned threads, uint32_t splitRegions, bool buildDetail) {
    return CMapChecker(map, CheckHeaderOf(map), false, buildDetail).Run(threads, splitRegions);
}

unsigned MapCheckThreads() { return UsableCores(kMaxCheckThreads); }

bool LoadWithChecks(CMap& map, const char* data, uint32_t size, const std::string& path, CFileLoader& loader,
                    unsigned checkThreads, bool forDrawing) {
    map.Reset();
    loader.SetChecksFollow(true, forDrawing);
    SetStatusText("Loading map...");
    if (!loader.Load(data, size, path, map)) {
        SetStatusText("Failed.");
        return false;
    }
    return RunMapChecks(map, checkThreads, kCheckSplitRegions, forDrawing);
}
