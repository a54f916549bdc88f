#include "app/CKeyTable.h"

#include <cerrno>
#include <cstdlib>

#include "edit/actions/region/CEditKeysAction.h"
#include "io/Printf.h"
#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/MapLock.h"
#include "model/TypeCatalogue.h"

namespace {

bool Is(std::string_view a, std::string_view b) { return CRgnKeys::NameEquals(a, b); }

// Lines that are no keys of the table: geometry, sections, comments.
bool IsReservedName(std::string_view name) {
    const auto startsWith = [&](std::string_view prefix) {
        return name.size() >= prefix.size() && Is(name.substr(0, prefix.size()), prefix);
    };
    return name.empty() || name.front() == '[' || name.front() == ';' || startsWith("Data") || startsWith("Origin") ||
           name.find('=') != std::string_view::npos || name.find_first_of("\r\n") != std::string_view::npos;
}

// The rows of one region.
std::vector<CKeyTable::SRow> RowsOf(const CRgn& rgn, unsigned codePage) {
    std::vector<CKeyTable::SRow> rows;
    rows.push_back({"Type", StrPrintf("0x%x", rgn.typeCode), false});
    rows.push_back({"Label", DecodeLabel(rgn.label, codePage), false});
    if ((rgn.flags & RGN_HAS_DIR_INDICATOR) != 0)
        rows.push_back({"DirIndicator", (rgn.flags & RGN_DIR_INDICATOR) != 0 ? "1" : "0", false});
    rgn.keys.ForEach([&](const SRgnKey& key) {
        rows.push_back({std::string(key.name), DecodeLabel(key.value, codePage), false});
    });
    return rows;
}

const CKeyTable::SRow* Find(const std::vector<CKeyTable::SRow>& rows, std::string_view name) {
    for (const CKeyTable::SRow& row : rows)
        if (Is(row.name, name)) return &row;
    return nullptr;
}

// One row's change on one region's keys; false with the reason when it cannot be made.
bool Change(CEditKeysAction::SKeys& keys, uint16_t kind, unsigned codePage, std::string_view name,
            const std::string* value, std::string& error) {
    if (Is(name, "Type")) {
        if (value == nullptr) {
            error = "A region needs its type.";
            return false;
        }
        errno = 0;
        char* end = nullptr;
        const unsigned long code = std::strtoul(value->c_str(), &end, 0);
        if (value->empty() || *end != '\0' || errno != 0 || code > 0xffff) {
            error = "The type is no code from 0 to 0xffff: " + *value;
            return false;
        }
        keys.typeCode = static_cast<uint16_t>(code);
        keys.type = FindTypeDesc(keys.typeCode, kind);
        return true;
    }
    std::string bytes;
    if (value != nullptr && !EncodeLabel(*value, codePage, bytes)) {
        error = "The map's code page cannot hold the value of " + std::string(name) + ".";
        return false;
    }
    if (Is(name, "Label")) {
        keys.label = value != nullptr ? bytes : std::string();
    } else if (Is(name, "DirIndicator")) {
        keys.dirFlags = 0;
        if (value != nullptr) keys.dirFlags = RGN_HAS_DIR_INDICATOR | (std::atoi(bytes.c_str()) != 0 ? uint32_t{RGN_DIR_INDICATOR} : 0u);
    } else {
        if (value != nullptr)
            keys.keys.Set(name, bytes);
        else
            keys.keys.Remove(name);
        if (Is(name, "EndLevel") || Is(name, "Levels")) {
            const int top = value != nullptr ? std::atoi(bytes.c_str()) : 0;
            keys.endLevel = static_cast<uint8_t>(top < 0 ? 0 : (top > 255 ? 255 : top));
        }
    }
    return true;
}

}  // namespace

CKeyTable::CKeyTable(std::vector<CRgn*> regions, unsigned mapCodePage)
    : m_regions(std::move(regions)), m_mapCodePage(mapCodePage) {
    bool first = true;
    for (const CRgn* rgn : m_regions) {
        const std::vector<SRow> own = RowsOf(*rgn, RegionCodePage(*rgn, mapCodePage));
        if (first) {
            m_rows = own;
            first = false;
            continue;
        }
        std::vector<SRow> shared;
        for (const SRow& row : m_rows) {
            const SRow* other = Find(own, row.name);
            if (other == nullptr) continue;
            SRow kept = row;
            if (kept.mixed || other->value != row.value) {
                kept.mixed = true;
                kept.value.clear();
            }
            shared.push_back(kept);
        }
        m_rows = std::move(shared);
    }
}

std::unique_ptr<CAction> CKeyTable::MakeAction(CMap& map, const std::vector<SRow>& edited, std::string& error) const {
    error.clear();
    const CMapLockGuard lock(MapLock());
    for (size_t i = 0; i < edited.size(); ++i) {
        if (IsReservedName(edited[i].name)) {
            error = "\"" + edited[i].name + "\" is no key that can be edited here.";
            return nullptr;
        }
        for (size_t j = 0; j < i; ++j)
            if (Is(edited[i].name, edited[j].name)) {
                error = "The key " + edited[i].name + " is listed twice.";
                return nullptr;
            }
    }
    std::vector<CEditKeysAction::SChange> changes;
    for (CRgn* rgn : m_regions) {
        const unsigned codePage = RegionCodePage(*rgn, m_mapCodePage);
        CEditKeysAction::SChange change{rgn, CEditKeysAction::KeysOf(*rgn), CEditKeysAction::KeysOf(*rgn)};
        // Removed rows first, then the rows as the user left them, in their order.
        for (const SRow& row : m_rows)
            if (Find(edited, row.name) == nullptr && !Change(change.after, rgn->kind, codePage, row.name, nullptr, error))
                return nullptr;
        for (const SRow& row : edited) {
            const SRow* was = Find(m_rows, row.name);
            // Unchanged, or still empty where the regions' values differ.
            if (was != nullptr && was->value == row.value) continue;
            if (!Change(change.after, rgn->kind, codePage, row.name, &row.value, error)) return nullptr;
        }
        if (!(change.after == change.before)) changes.push_back(std::move(change));
    }
    if (changes.empty()) return nullptr;
    return std::make_unique<CEditKeysAction>(map, std::move(changes));
}
