#pragma once

#include <array>
#include <cstdint>
#include <utility>

class CAffineState;

// Which controls of the "Affine transformation" dialog are on for the tool's state.
struct SAffineDialogModel {
    int current = 0;                // the checked one of "&1st", "&2nd", "&3rd"
    std::array<bool, 3> pairSet{};  // "..." and "X" of each pair
    bool applyEnabled = false;      // one or three pairs set

    static SAffineDialogModel Of(const CAffineState& state);
    // The dialog's position as stored: its top-left corner in the map view, negatives raised to 0.
    static std::pair<uint32_t, uint32_t> StoredPosition(int x, int y);

    friend bool operator==(const SAffineDialogModel&, const SAffineDialogModel&) = default;
};
