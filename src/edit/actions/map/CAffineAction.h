#pragma once

#include "edit/CAction.h"
#include "geo/CAffineState.h"
#include "geo/CAffineTransform.h"

class CMap;

// Transforms the whole map. Undo applies the inverse and gives the tool back the pairs
// and the net transformation of the moment before.
class CAffineAction final : public CAction {
public:
    // t must have an inverse. The state's net parameters and pairs are copied now.
    CAffineAction(CMap& map, CAffineState& state, const CAffineTransform& t);

    void GetName(std::string& text) const override { text += "affine transformation"; }
    bool Do() override;
    void Undo() override;

    const CAffineTransform& Inverse() const { return m_inverse; }

private:
    CMap& m_map;
    CAffineState& m_state;
    const CAffineTransform m_params;
    const CAffineTransform m_inverse;
    const CAffineTransform m_savedNet;
    const CAffinePairs m_savedPairs;
};
