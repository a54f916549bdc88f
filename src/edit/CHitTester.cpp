#include "edit/CHitTester.h"

#include "edit/CUndoStack.h"
#include "edit/HitTest.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "platform/JobFlags.h"
#include "view/CMapView.h"

CHitTester::SShape CHitTester::ShapeOf() const {
    SShape shape;
    for (size_t k = 0; k < 4; ++k) {
        shape.lists[2 * k] = m_map.rgns[k].First();
        shape.lists[2 * k + 1] = m_map.rgns[k].Last();
        shape.counts[k] = m_map.rgns[k].Count();
    }
    shape.images = m_map.images.size();
    shape.bounds = m_map.bounds;
    return shape;
}

void CHitTester::EnsureIndex() {
    const uint64_t revision = m_history.GeometryRevision();
    const SShape shape = ShapeOf();
    if (!m_index.IsBuilt() || revision != m_revision || !(shape == m_shape)) {
        m_index.Build(m_map);
        m_revision = revision;
        m_shape = shape;
    }
}

CHitItem CHitTester::HitTest(point_t p, const SHitParams& params) {
    EnsureIndex();
    return m_index.HitTest(m_map, p, params);
}

const std::vector<CRgn*>& CHitTester::RegionsNear(const rect_t& box) {
    EnsureIndex();
    m_index.RegionsNear(box, m_near);
    return m_near;
}

CHitItem CHitTester::HitTestAt(const CMapView& view, int x, int y) {
    if (BusyFlag().load()) return {};
    const CMapLockGuard lock(MapLock());
    return HitTest(HitPoint(view, x, y), SHitParams::Of(view));
}
