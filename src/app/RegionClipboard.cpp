#include "app/RegionClipboard.h"

#include <optional>
#include <vector>

#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/RegionAttributes.h"
#include "edit/actions/region/CPasteAction.h"
#include "formats/TextMatch.h"
#include "formats/polish/CPolishLoader.h"
#include "formats/polish/CPolishWriter.h"
#include "io/CErrorLog.h"
#include "io/CMemorySink.h"
#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/Labels.h"
#include "model/MapLock.h"
#include "platform/IStatusSink.h"

namespace {

// The clipboard's reading and writing leave the document's log and the status bar alone.
class CQuietScope {
public:
    CQuietScope() : m_log(ErrorLog()), m_sink(InstallStatusSink(nullptr)) {}
    ~CQuietScope() {
        InstallStatusSink(m_sink);
        ErrorLog() = std::move(m_log);
    }
    CQuietScope(const CQuietScope&) = delete;
    CQuietScope& operator=(const CQuietScope&) = delete;

private:
    CErrorLog m_log;
    IStatusSink* m_sink;
};

void CopyHeader(const CMap& from, CMap& to) {
    to.levels = from.levels;
    to.zooms = from.zooms;
    to.otherHeaderLines = from.otherHeaderLines;
    to.rgnLimit = from.rgnLimit;
    to.precision = from.precision;
    to.dialect = from.dialect;
}

bool HasHeader(std::string_view text) {
    for (size_t i = 0; i + 8 <= text.size(); ++i)
        if (text[i] == '[' && HasPrefixNoCase(text.data() + i, text.data() + text.size(), "[IMG ID]")) return true;
    return false;
}

// The text without its attachment lines (";@FILE,", ";@IMAGE,").
std::string WithoutAttachments(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(start, end - start);
        if (line.substr(0, 2) != ";@") kept += line;
        start = end;
    }
    return kept;
}

std::string TargetHeader(const CMap& target) {
    std::string header = "[IMG ID]\r\n";
    for (const std::string& line : target.otherHeaderLines)
        if (HasPrefixNoCase(line.data(), line.data() + line.size(), "CodePage=")) header += line + "\r\n";
    const std::vector<int32_t> levels = WrittenLevels(target).levels;
    header += "Levels=" + std::to_string(levels.size()) + "\r\n";
    for (size_t i = 0; i < levels.size(); ++i) header += "Level" + std::to_string(i) + "=" + std::to_string(levels[i]) + "\r\n";
    header += "[END-IMG ID]\r\n";
    return header;
}

}  // namespace

std::string SelectedRegionsAsPolishText(const CMap& map, const CSelection& selection) {
    const CMapLockGuard lock(MapLock());
    CMap copy;
    CopyHeader(map, copy);
    const unsigned codePage = MapCodePage(map);
    std::vector<const CRgn*> done;
    for (const CHitItem& item : selection.Items()) {
        if (!item.HasRegion()) continue;
        const CRgn& from = *item.region;
        if (from.IsDeleted() || (from.flags & RGN_ATTACHED) != 0) continue;
        bool seen = false;
        for (const CRgn* d : done) seen = seen || d == &from;
        if (seen) continue;
        done.push_back(&from);
        CRgn& rgn = copy.NewRegion(from.kind, from.typeCode);
        CopyRegionAttributes(from, rgn);
        // The text goes out in the header's code page, whatever map the region came from.
        TranscodeRegionText(rgn, RegionCodePage(from, codePage), codePage);
        for (const CRgnElement& e : from.Elements())
            if (!e.removed) rgn.Elements().push_back(e);
        for (const CRgnOrigin& o : from.Origins())
            if (!o.removed) rgn.Origins().push_back(o);
    }
    if (done.empty()) return {};
    const CQuietScope quiet;
    CMemorySink sink;
    CPolishWriter writer(sink);
    writer.Write(copy, std::string());
    return std::move(sink.bytes);
}

std::unique_ptr<CMap> ReadPolishRegions(std::string_view text, const CMap& target, bool inTargetCodePage) {
    std::string source = WithoutAttachments(text);
    unsigned targetCodePage = 0;
    {
        const CMapLockGuard lock(MapLock());
        targetCodePage = MapCodePage(target);
        if (!HasHeader(source)) source = TargetHeader(target) + source;
    }
    auto map = std::make_unique<CMap>();
    {
        const CQuietScope quiet;
        CPolishLoader loader;
        if (!loader.Load(source.data(), static_cast<uint32_t>(source.size()), std::string(), *map)) return nullptr;
    }
    bool any = false;
    for (const CRgn* rgn = map->firstInFile; rgn != nullptr; rgn = rgn->nextInFile) {
        bool hasPoints = !rgn->Origins().empty();
        for (const CRgnElement& e : rgn->Elements()) hasPoints = hasPoints || !e.points.empty();
        any = any || hasPoints;
    }
    if (!any) return nullptr;
    const unsigned codePage = MapCodePage(*map);
    if (!inTargetCodePage && codePage != targetCodePage) {
        for (CRgn* rgn = map->firstInFile; rgn != nullptr; rgn = rgn->nextInFile)
            TranscodeRegionText(*rgn, codePage, targetCodePage);
    }
    return map;
}

bool PasteRegions(CUndoStack& history, CSelection& selection, CMap& map, std::unique_ptr<CMap> regions,
                  std::optional<point_t> pointer) {
    if (!regions) return false;
    point_t offset{};
    if (pointer) {
        for (const CRgn* rgn = regions->firstInFile; rgn != nullptr; rgn = rgn->nextInFile) {
            std::optional<point_t> first;
            for (const CRgnElement& e : rgn->Elements())
                if (!first && !e.points.empty()) first = e.points.front();
            if (!first && !rgn->Origins().empty()) first = rgn->Origins().front().point;
            if (first) {
                offset = {pointer->x - first->x, pointer->y - first->y};
                break;
            }
        }
    }
    auto action = std::make_unique<CPasteAction>(map, std::move(regions), offset);
    CPasteAction& paste = *action;
    if (!history.Perform(std::move(action))) return false;
    bool add = false;
    for (CRgn* rgn : paste.Regions()) {
        selection.Pick(CHitItem{&map.rgns[rgn->kind & 3], rgn, -1, -1, nullptr}, add, false);
        add = true;
    }
    return true;
}
