#include "edit/actions/region/CPasteAction.h"

#include "model/CMap.h"
#include "model/Labels.h"
#include "model/MapLock.h"

namespace {

constexpr uint32_t kNoPosition = 0xffffffffu;

point_t Moved(point_t p, point_t offset) { return {p.x + offset.x, p.y + offset.y}; }

}  // namespace

CPasteAction::CPasteAction(CMap& map, std::unique_ptr<CMap> pasted, point_t offset)
    : m_map(map), m_pasted(std::move(pasted)), m_offset(offset) {}

CPasteAction::~CPasteAction() = default;

void CPasteAction::GetName(std::string& text) const {
    const CMapLockGuard lock(MapLock());
    if (m_added.size() == 1) {
        text += "paste [";
        text += RegionDescription(*m_added.front());
        text += "]";
    } else {
        text += "paste [multiple objects]";
    }
}

bool CPasteAction::Do() {
    const CMapLockGuard lock(MapLock());
    if (!m_added.empty()) {
        SetDeleted(false);
        return true;
    }
    const bool moved = m_offset.x != 0 || m_offset.y != 0;
    for (const CRgn* from = m_pasted->firstInFile; from != nullptr; from = from->nextInFile) {
        if (from->IsDeleted()) continue;
        CRgn& rgn = m_map.NewRegion(from->kind, from->typeCode);
        rgn.type = from->type;
        rgn.label = from->label;
        rgn.flags = from->flags & (RGN_DIR_INDICATOR | RGN_HAS_DIR_INDICATOR);
        rgn.fileOffset = rgn.endOffset = rgn.line = rgn.ordinal = kNoPosition;
        // The kept keys go along; the section is written in the target's dialect.
        rgn.keys = from->keys;
        rgn.keys.RemoveOwn(CRgnKeys::kSectionLine);
        rgn.keys.RemoveOwn(CRgnKeys::kEndLine);
        rgn.section = m_map.SectionForNewRegion();
        rgn.endLevel = from->endLevel;
        for (const CRgnElement& e : from->Elements()) {
            if (e.removed) continue;
            CRgnElement& element = rgn.Elements().emplace_back();
            element.level = e.level;
            element.order = e.order;
            element.line = element.offset = kNoPosition;
            element.points = e.points;
            if (moved)
                element.points.Update([this](point_t& p) { p = Moved(p, m_offset); });
        }
        for (const CRgnOrigin& o : from->Origins()) {
            if (o.removed) continue;
            CRgnOrigin& origin = rgn.Origins().emplace_back();
            origin.level = o.level;
            origin.order = o.order;
            origin.line = origin.offset = kNoPosition;
            origin.point = moved ? Moved(o.point, m_offset) : o.point;
        }
        m_map.RefreshRegion(rgn);
        m_added.push_back(&rgn);
    }
    return !m_added.empty();
}

void CPasteAction::Undo() {
    const CMapLockGuard lock(MapLock());
    SetDeleted(true);
}

bool CPasteAction::Redo() { return Do(); }

void CPasteAction::SetDeleted(bool deleted) {
    for (CRgn* rgn : m_added) {
        if (deleted)
            rgn->flags |= RGN_DELETED;
        else
            rgn->flags &= ~RGN_DELETED;
        m_map.rgns[rgn->kind & 3].AddDeleted(deleted ? 1 : -1);
    }
}
