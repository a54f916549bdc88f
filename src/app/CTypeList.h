#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The types a region may be given: every catalogue entry of one kind, the Unknown entry
// left out, in catalogue order, as the "Change region type" list shows them.
class CTypeList {
public:
    enum EColumn { kCode, kDescription, kColumnCount };

    struct SRow {
        uint16_t typeCode = 0;
        std::string code;  // "0x%04x"
        std::string description;
    };

    explicit CTypeList(uint16_t kind);

    const std::vector<SRow>& Rows() const { return m_rows; }
    // Row of the code in the current order; none when the kind has no such type.
    std::optional<size_t> RowOfCode(uint16_t typeCode) const;
    // By the column's text, byte by byte; equal texts keep their order.
    void Sort(int column, bool descending);

private:
    std::vector<SRow> m_rows;
};
