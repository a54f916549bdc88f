#pragma once

#include "edit/CAction.h"
#include "geo/CAffineState.h"
#include "geo/CAffineTransform.h"
#include "geo/CMapCoordinates.h"

class CMap;

// Transforms the whole map. Undo puts back the coordinates kept before the transformation
// (an inverse in floating point would move them slightly) and gives the tool back the pairs
// and the net transformation of the moment before.
class CAffineAction final : public CAction {
public:
    // t must have an inverse. The state's net parameters and pairs are copied now.
    CAffineAction(CMap& map, CAffineState& state, const CAffineTransform& t);

    void GetName(std::string& text) const override { text += "affine transformation"; }
    bool Do() override;
    void Undo() override;

private:
    CMap& m_map;
    CAffineState& m_state;
    const CAffineTransform m_params;
    const CAffineTransform m_savedNet;
    const CAffinePairs m_savedPairs;
    // The map's coordinates before the last Do, until its Undo.
    CMapCoordinates m_before;
};
