#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "edit/CAction.h"
#include "model/CRgnKeys.h"

class CMap;
struct CRgn;
struct CTypeDesc;

// The key editor's OK: every key line of one or more regions as the table left them
// (type, label, direction, EndLevel and the kept keys), as one undo step.
class CEditKeysAction final : public CAction {
public:
    // What the key lines of a region say.
    struct SKeys {
        uint16_t typeCode = 0;
        const CTypeDesc* type = nullptr;
        std::string label;
        uint32_t dirFlags = 0;  // RGN_DIR_INDICATOR | RGN_HAS_DIR_INDICATOR
        uint8_t endLevel = 0;
        CRgnKeys keys;
        friend bool operator==(const SKeys&, const SKeys&) = default;
    };
    struct SChange {
        CRgn* region = nullptr;
        SKeys before;
        SKeys after;
    };

    static SKeys KeysOf(const CRgn& rgn);

    // The changes' texts are in each region's code page now.
    CEditKeysAction(CMap& map, std::vector<SChange> changes);

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;

private:
    void Apply(bool after);

    CMap& m_map;
    std::vector<SChange> m_changes;
    std::vector<unsigned> m_codePages;  // the code page of each change's texts
};
