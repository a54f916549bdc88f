#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/CPointList.h"
#include "model/Geometry.h"

// An element's point list simplified at a few tolerances, for drawing it at small scales:
// each level is the Douglas-Peucker selection of the full list at its tolerance, given as
// the indices of the points it keeps. Levels are kept only where they drop at least half
// of the points of the level before them, so the indices take at most as many entries as
// the element has points (a quarter of their memory). Long lists also keep the bounds of
// each run of kChunk points, so that a view can pass over the runs it does not show.
class CElementDetail {
public:
    // Null when no tolerance would drop enough points to be worth keeping.
    static std::unique_ptr<const CElementDetail> Build(CPointView points);

    // The kept indices of the coarsest level whose tolerance (degrees, measured in plain
    // degrees in both directions) is at most tolerance; empty when every point is needed.
    std::span<const uint32_t> For(double tolerance) const;
    // The number of points of the list it was built from.
    std::size_t PointCount() const { return m_pointCount; }
    std::size_t Bytes() const;
    // Asks the memory for the levels and the start of the indices, ahead of For.
    void Prefetch() const {
        __builtin_prefetch(m_levels.data());
        __builtin_prefetch(m_indices.data());
    }

    bool HasRuns() const { return !m_runs.empty(); }
    // Whether the run of points that index lies in lies wholly outside r; false for a
    // list without run bounds.
    bool RunOutside(uint32_t index, const rect_t& r) const {
        if (m_runs.empty()) return false;
        const rect_t& b = m_runs[index / kChunk];
        return b.x1 < r.x0 || b.x0 > r.x1 || b.y1 < r.y0 || b.y0 > r.y1;
    }

    // Elements with fewer points are drawn as they are.
    static constexpr std::size_t kMinPoints = 16;
    static constexpr uint32_t kChunk = 64;

private:
    struct SLevel {
        double tolerance;
        uint32_t begin;  // into m_indices
        uint32_t count;
    };
    std::vector<SLevel> m_levels;  // finest first
    std::vector<uint32_t> m_indices;
    std::vector<rect_t> m_runs;  // bounds of points [k * kChunk, (k + 1) * kChunk)
    std::size_t m_pointCount = 0;
};

// An element's detail, built on first need. Copies start without one: a copied element
// may be edited apart from its original. One pointer, since every element of the map has
// a slot: a list that was looked at and needs no detail points at a shared marker.
class CDetailSlot {
public:
    CDetailSlot() = default;
    CDetailSlot(const CDetailSlot&) {}
    CDetailSlot& operator=(const CDetailSlot&) {
        m_detail.reset();
        return *this;
    }
    CDetailSlot(CDetailSlot&&) noexcept = default;
    CDetailSlot& operator=(CDetailSlot&&) noexcept = default;

    // The detail of points, built now when there is none or it was built from a list of
    // another length; null for a list that does not need one. A list that needed none
    // is not looked at again until Forget: drawing all of its points is always right.
    const CElementDetail* Get(CPointView points) const;
    void Forget() const { m_detail.reset(); }
    // The detail built so far, without building one; null also for a list that needs none.
    const CElementDetail* Peek() const { return m_detail.get() == None() ? nullptr : m_detail.get(); }
    std::size_t Bytes() const { return m_detail && m_detail.get() != None() ? m_detail->Bytes() : 0; }

private:
    static const CElementDetail* None();
    struct SDelete {
        void operator()(const CElementDetail* detail) const;
    };
    mutable std::unique_ptr<const CElementDetail, SDelete> m_detail;
};
