#pragma once

#include <optional>
#include <vector>

#include "edit/CAction.h"
#include "model/CRgnElement.h"
#include "model/Geometry.h"

class CMap;
struct CRgn;

// "Join": two polylines that share an end point become one. The first keeps its type,
// label, keys and direction and takes the points of the second; the second is deleted.
class CJoinLinesAction final : public CAction {
public:
    CJoinLinesAction(CMap& map, CRgn& first, CRgn& second) : m_map(map), m_first(first), m_second(second) {}

    // The joined points when the two can be joined: both polylines of the same type with
    // one element each on the same level, and an end of one the same point as an end of
    // the other. The second is turned round where needed.
    static std::optional<std::vector<point_t>> Joined(const CRgn& first, const CRgn& second);

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;

private:
    CMap& m_map;
    CRgn& m_first;
    CRgn& m_second;
    size_t m_element = 0;
    CPointList m_original;
};
