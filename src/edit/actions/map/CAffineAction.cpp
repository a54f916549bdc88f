#include "edit/actions/map/CAffineAction.h"

#include "geo/TransformMap.h"
#include "model/MapLock.h"

CAffineAction::CAffineAction(CMap& map, CAffineState& state, const CAffineTransform& t)
    : m_map(map), m_state(state), m_params(t), m_savedNet(state.net),
      m_savedPairs(state.pairs) {}

bool CAffineAction::Do() {
    const CMapLockGuard lock(MapLock());
    m_before = CMapCoordinates::Of(m_map);
    TransformMap(m_map, m_params);
    m_state.net = m_savedNet.Then(m_params);
    // The markers stay on the map features they were placed on.
    for (CAffinePair& pair : m_state.pairs)
        if (pair.set) pair.source = m_params.Apply(pair.source);
    return true;
}

void CAffineAction::Undo() {
    const CMapLockGuard lock(MapLock());
    m_before.RestoreInto(m_map);
    m_before = {};
    m_state.net = m_savedNet;
    m_state.pairs = m_savedPairs;
}
