#pragma once

#include <array>
#include <string>

#include "geo/CAffineTransform.h"
#include "model/Geometry.h"

// A place on the map (source) and where it should be (target).
struct CAffinePair {
    point_t source;
    point_t target;
    bool set = false;
    friend bool operator==(const CAffinePair&, const CAffinePair&) = default;
};

using CAffinePairs = std::array<CAffinePair, 3>;

// The affine tool's state for the program run: the three pairs, the pair being placed and
// the net transformation of everything applied since start-up.
class CAffineState {
public:
    CAffinePairs pairs;
    int current = 0;  // 0 to 2: "&1st", "&2nd", "&3rd"
    CAffineTransform net;
    bool dragging = false;

    void Reset();
    int SetCount() const;
    // The parameters of the set pairs: a shift for one pair, the exact fit for three.
    // None for another count of pairs and for sources on one line.
    std::optional<CAffineTransform> Parameters() const;
    // Three set pairs whose targets lie on one line: the map would collapse onto it.
    bool TargetsOnOneLine() const;

    // The mouse places the current pair: press puts source and target at p, the drag and
    // the release move the target.
    void Press(point_t p);
    void Move(point_t p);
    void Release(point_t p);

    // The text of the "&Info..." box.
    std::string NetParametersText() const;
};
