#pragma once

#include <string>
#include <vector>

#include "edit/CAction.h"

class CMap;
struct CRgn;

// Sets the CodePage= line of the map's header, or removes it, and checks every label
// again in the coding that follows; labels are measured anew in their new reading.
// The label bytes stay as they are: the page says how to read them.
class CChangeCodePageAction final : public CAction {
public:
    // 0 removes the line: the labels go back to the 6-bit set.
    CChangeCodePageAction(CMap& map, unsigned codePage);

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;
    bool ChangesGeometry() const override { return false; }

    // The regions whose labels the coding of the last Do or Undo cannot hold.
    const std::vector<const CRgn*>& UnfitLabels() const { return m_unfit; }

private:
    void Apply(const std::vector<std::string>& lines);

    CMap& m_map;
    const unsigned m_codePage;
    const std::vector<std::string> m_oldLines;
    const std::vector<std::string> m_newLines;
    std::vector<const CRgn*> m_unfit;
};
