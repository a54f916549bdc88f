#include "geo/CAffineState.h"

#include "io/Printf.h"

void CAffineState::Reset() {
    net = CAffineTransform{};
    current = 0;
    for (CAffinePair& pair : pairs) pair.set = false;
}

int CAffineState::SetCount() const {
    int n = 0;
    for (const CAffinePair& pair : pairs) n += pair.set ? 1 : 0;
    return n;
}

std::optional<CAffineTransform> CAffineState::Parameters() const {
    std::array<point_t, 3> sources;
    std::array<point_t, 3> targets;
    int n = 0;
    for (const CAffinePair& pair : pairs) {
        if (!pair.set) continue;
        sources[n] = pair.source;
        targets[n] = pair.target;
        ++n;
    }
    if (n == 1) return CAffineTransform::Shift(targets[0].x - sources[0].x, targets[0].y - sources[0].y);
    if (n == 3) return CAffineTransform::Fit(sources, targets);
    return std::nullopt;
}

bool CAffineState::TargetsOnOneLine() const {
    if (SetCount() != 3) return false;
    return OnOneLine({pairs[0].target, pairs[1].target, pairs[2].target});
}

void CAffineState::Press(point_t p) {
    CAffinePair& pair = pairs[current];
    pair.source = pair.target = p;
    pair.set = true;
    dragging = true;
}

void CAffineState::Move(point_t p) {
    if (dragging) pairs[current].target = p;
}

void CAffineState::Release(point_t p) {
    dragging = false;
    pairs[current].target = p;
}

std::string CAffineState::NetParametersText() const {
    return StrPrintf(
        "Net parameters of all previous\n map transformations:\n\nA11=%f\nA12=%f\nA21=%f\nA22=%f\nB1=%f\nB2=%f",
        net.a11, net.a12, net.a21, net.a22, net.b1, net.b2);
}
