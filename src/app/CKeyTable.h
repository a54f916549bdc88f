#pragma once

#include <memory>
#include <string>
#include <vector>

class CAction;
class CMap;
struct CRgn;

// The key editor's table: every key line of a region in file order (Type, Label,
// DirIndicator, then the kept keys of today's dialect, EndLevel among them), with UTF-8
// values. For several regions it holds the keys they all have; a key whose values differ
// shows an empty value and is left alone unless the user gives it one.
class CKeyTable {
public:
    struct SRow {
        std::string name;
        std::string value;
        bool mixed = false;  // the regions' values differ
        friend bool operator==(const SRow&, const SRow&) = default;
    };

    // Made under the map lock. codePage is the map's.
    CKeyTable(std::vector<CRgn*> regions, unsigned mapCodePage);

    const std::vector<SRow>& Rows() const { return m_rows; }

    // The edit that turns the table into the rows the user left: changed values are
    // set, new names added, missing names removed, on every region. Null when nothing
    // changes, or, with the reason in error, when a row cannot be applied.
    std::unique_ptr<CAction> MakeAction(CMap& map, const std::vector<SRow>& edited, std::string& error) const;

private:
    std::vector<CRgn*> m_regions;
    unsigned m_mapCodePage;
    std::vector<SRow> m_rows;
};
