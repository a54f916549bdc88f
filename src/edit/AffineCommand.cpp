#include "edit/AffineCommand.h"

#include <cmath>
#include <memory>

#include "edit/CUndoStack.h"
#include "edit/actions/map/CAffineAction.h"
#include "geo/CAffineState.h"
#include "platform/IPrompts.h"

namespace {

// A transformation without inverse collapses the map; undo could not restore it.
bool IsInvertible(const CAffineTransform& t) {
    const float det = t.Determinant();
    if (det == 0 || !std::isfinite(det)) return false;
    const CAffineTransform inv = t.Inverse();
    return std::isfinite(inv.a11) && std::isfinite(inv.a12) && std::isfinite(inv.a21) && std::isfinite(inv.a22) &&
           std::isfinite(inv.b1) && std::isfinite(inv.b2);
}

}  // namespace

bool ApplyAffineTransform(CAffineState& state, CUndoStack& history, CMap& map) {
    const int set = state.SetCount();
    if (set != 1 && set != 3) return false;
    const auto params = state.Parameters();
    if (!params || state.TargetsOnOneLine() || !IsInvertible(*params)) {
        Prompts().ErrorBox("The transform is impossible:\ncontradictory input data.");
        return false;
    }
    return history.Perform(std::make_unique<CAffineAction>(map, state, *params));
}
