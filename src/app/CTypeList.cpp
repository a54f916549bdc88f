#include "app/CTypeList.h"

#include <algorithm>

#include "app/TextOrder.h"
#include "io/Printf.h"
#include "model/TypeCatalogue.h"

CTypeList::CTypeList(uint16_t kind) {
    const auto catalogue = TypeCatalogue();
    for (size_t i = 1; i < catalogue.size(); ++i) {
        const CTypeDesc& desc = catalogue[i];
        if (desc.Kind() != kind) continue;
        m_rows.push_back({desc.TypeCode(), StrPrintf("0x%04x", desc.TypeCode()), StrPrintf("%s", desc.name)});
    }
}

std::optional<size_t> CTypeList::RowOfCode(uint16_t typeCode) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].typeCode == typeCode) return i;
    return std::nullopt;
}

void CTypeList::Sort(int column, bool descending) {
    const auto text = [column](const SRow& row) -> const std::string& {
        return column == kCode ? row.code : row.description;
    };
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const SRow& a, const SRow& b) {
        return descending ? TextBytesLess(text(b), text(a)) : TextBytesLess(text(a), text(b));
    });
}
