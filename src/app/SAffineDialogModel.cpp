#include "app/SAffineDialogModel.h"

#include "geo/CAffineState.h"

SAffineDialogModel SAffineDialogModel::Of(const CAffineState& state) {
    SAffineDialogModel model;
    model.current = state.current;
    for (size_t i = 0; i < model.pairSet.size(); ++i) model.pairSet[i] = state.pairs[i].set;
    const int set = state.SetCount();
    model.applyEnabled = set == 1 || set == 3;
    return model;
}

std::pair<uint32_t, uint32_t> SAffineDialogModel::StoredPosition(int x, int y) {
    return {x > 0 ? static_cast<uint32_t>(x) : 0u, y > 0 ? static_cast<uint32_t>(y) : 0u};
}
