#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <vector>

#include "model/Geometry.h"

// A coordinate as a whole number of 1e-7 degree: every longitude and latitude fits in
// an int32_t, and every coordinate a Polish file gives (7 decimals) is one of them.
struct SGridPoint {
    int32_t x = 0;
    int32_t y = 0;
};

namespace PointGrid {
inline constexpr double kUnits = 1e7;
inline constexpr double kDegreesPerUnit = 1e-7;

// The grid value of v if it gives back v bit for bit. The division, not a multiplication
// by 1e-7: it is correctly rounded, so it gives the double that reading the decimal
// text gives.
inline bool Encode(double v, int32_t& k) {
    const double scaled = v * kUnits;
    if (!(scaled > -2147483648.5 && scaled < 2147483647.5)) return false;  // also NaN
    // Any rounding to a neighbour will do: only a k that gives back v is kept.
    const auto rounded = static_cast<int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    // Bits, not ==: -0 is not on the grid.
    if (std::bit_cast<uint64_t>(static_cast<double>(rounded) / kUnits) != std::bit_cast<uint64_t>(v)) return false;
    k = rounded;
    return true;
}
inline bool Encode(const point_t& p, SGridPoint& q) { return Encode(p.x, q.x) && Encode(p.y, q.y); }

// The stored value, exact.
inline point_t Exact(const SGridPoint& q) { return {static_cast<double>(q.x) / kUnits, static_cast<double>(q.y) / kUnits}; }
inline point_t Exact(const point_t& p) { return p; }
// Within an ulp or so of the stored value, and cheaper: for drawing and hit tests only.
inline point_t Near(const SGridPoint& q) { return {q.x * kDegreesPerUnit, q.y * kDegreesPerUnit}; }
inline point_t Near(const point_t& p) { return p; }
}  // namespace PointGrid

// The walks over every point that a list and a view share, through their Visit.
template <class Derived>
class CPointWalks {
public:
    // f(point_t) for each point, exact.
    template <class F>
    void ForEach(F&& f) const {
        static_cast<const Derived&>(*this).Visit([&](auto points) {
            for (const auto& q : points) f(PointGrid::Exact(q));
        });
    }
    // f(point_t) for each point, within an ulp: for drawing and hit tests.
    template <class F>
    void ForEachNear(F&& f) const {
        static_cast<const Derived&>(*this).Visit([&](auto points) {
            for (const auto& q : points) f(PointGrid::Near(q));
        });
    }
};

// A random-access iterator over a point container read by value through its operator[]:
// the container may hold its points in another form than point_t.
template <class Owner>
class CIndexedPointIterator {
public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = point_t;
    using difference_type = std::ptrdiff_t;
    using reference = const point_t;
    struct pointer {
        point_t p;
        const point_t* operator->() const { return &p; }
    };

    CIndexedPointIterator() = default;
    CIndexedPointIterator(const Owner* owner, size_t i) : m_owner(owner), m_i(i) {}
    const point_t operator*() const { return (*m_owner)[m_i]; }
    pointer operator->() const { return {**this}; }
    const point_t operator[](difference_type n) const { return (*m_owner)[At(n)]; }
    CIndexedPointIterator& operator++() { ++m_i; return *this; }
    CIndexedPointIterator operator++(int) { const CIndexedPointIterator t = *this; ++m_i; return t; }
    CIndexedPointIterator& operator--() { --m_i; return *this; }
    CIndexedPointIterator operator--(int) { const CIndexedPointIterator t = *this; --m_i; return t; }
    CIndexedPointIterator& operator+=(difference_type n) { m_i = At(n); return *this; }
    CIndexedPointIterator& operator-=(difference_type n) { return *this += -n; }
    friend CIndexedPointIterator operator+(CIndexedPointIterator it, difference_type n) { return it += n; }
    friend CIndexedPointIterator operator+(difference_type n, CIndexedPointIterator it) { return it += n; }
    friend CIndexedPointIterator operator-(CIndexedPointIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const CIndexedPointIterator& a, const CIndexedPointIterator& b) {
        return static_cast<difference_type>(a.m_i) - static_cast<difference_type>(b.m_i);
    }
    friend bool operator==(const CIndexedPointIterator& a, const CIndexedPointIterator& b) { return a.m_i == b.m_i; }
    friend auto operator<=>(const CIndexedPointIterator& a, const CIndexedPointIterator& b) { return a.m_i <=> b.m_i; }
    size_t Index() const { return m_i; }

private:
    size_t At(difference_type n) const { return static_cast<size_t>(static_cast<difference_type>(m_i) + n); }

    const Owner* m_owner = nullptr;
    size_t m_i = 0;
};

// The points of one element, read and written by value. Each list keeps its points as
// grid integers (half the bytes) while every point it is given comes back exactly that
// way, and turns into doubles, once, on the first that does not: coordinates read from
// files stay small, positions made from the screen stay exact.
//
// Two grid points or one double stay in place; a longer list goes to the heap,
// where a header at the front of the block keeps what only such a list needs (its
// bounds). The header starts default-made when the points leave their place, and goes
// with them through growth, re-encoding, moves and copies.
class CPointList : public CPointWalks<CPointList> {
public:
    using Header = rect_t;
    using value_type = point_t;
    using size_type = size_t;

    using const_iterator = CIndexedPointIterator<CPointList>;
    using iterator = const_iterator;

    // In place, a list keeps no header: an element's bounds (which edits only grow) need
    // one from three points on, so in place holds two grid points or one double.
    static constexpr size_t kGridInPlace = 2;
    static constexpr size_t kDoublesInPlace = 1;

    CPointList() = default;
    CPointList(std::initializer_list<point_t> items) { AssignFresh(items.begin(), items.end()); }
    CPointList(std::span<const point_t> items) { AssignFresh(items.begin(), items.end()); }  // NOLINT(google-explicit-constructor)
    CPointList(const std::vector<point_t>& items) : CPointList(std::span<const point_t>(items)) {}  // NOLINT(google-explicit-constructor)
    template <class It>
    CPointList(It first, It last) {
        AssignFresh(first, last);
    }
    CPointList(const CPointList& other) { CopyFrom(other); }
    CPointList(CPointList&& other) noexcept { Take(other); }
    CPointList& operator=(const CPointList& other) {
        if (this != &other) {
            CPointList copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    CPointList& operator=(CPointList&& other) noexcept {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    CPointList& operator=(std::initializer_list<point_t> items) {
        assign(items.begin(), items.end());
        return *this;
    }
    CPointList& operator=(const std::vector<point_t>& items) {
        assign(items.begin(), items.end());
        return *this;
    }
    ~CPointList() { Free(); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    bool IsGrid() const { return !m_doubles; }
    bool IsInPlace() const { return !m_onHeap; }

    const point_t operator[](size_t i) const { return m_doubles ? Doubles()[i] : PointGrid::Exact(Grid()[i]); }
    const point_t at(size_t i) const {
        if (i >= m_size) throw std::out_of_range("CPointList::at");
        return (*this)[i];
    }
    const point_t front() const { return (*this)[0]; }
    const point_t back() const { return (*this)[m_size - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Calls f once with the points in their own encoding, a span of SGridPoint or of
    // point_t, for loops that must not decide the encoding per point. PointGrid::Exact
    // and PointGrid::Near turn either into a point_t.
    template <class F>
    decltype(auto) Visit(F&& f) const {
        if (m_doubles) return f(std::span<const point_t>(Doubles(), m_size));
        return f(std::span<const SGridPoint>(Grid(), m_size));
    }

    // The smallest rectangle of the points, exact. Grid points are compared as integers:
    // the correctly rounded division keeps their order.
    rect_t Extent() const {
        rect_t r;
        if (m_size == 0) return r;
        if (m_doubles) {
            for (const point_t& p : std::span<const point_t>(Doubles(), m_size)) r.Extend(p);
            return r;
        }
        const SGridPoint* const grid = Grid();
        int32_t x0 = grid[0].x, x1 = grid[0].x, y0 = grid[0].y, y1 = grid[0].y;
        for (size_t i = 1; i < m_size; ++i) {
            x0 = std::min(x0, grid[i].x);
            x1 = std::max(x1, grid[i].x);
            y0 = std::min(y0, grid[i].y);
            y1 = std::max(y1, grid[i].y);
        }
        const point_t low = PointGrid::Exact(SGridPoint{x0, y0});
        const point_t high = PointGrid::Exact(SGridPoint{x1, y1});
        return {low.x, low.y, high.x, high.y};
    }

    void Set(size_t i, const point_t& p) {
        if (!m_doubles) {
            SGridPoint q;
            if (PointGrid::Encode(p, q)) {
                Grid()[i] = q;
                return;
            }
            ToDoubles(m_size);
        }
        Doubles()[i] = p;
    }
    // Lets f(point_t&) change each point in turn, storing what it leaves.
    template <class F>
    void Update(F&& f) {
        for (size_t i = 0; i < m_size; ++i) {
            point_t p = (*this)[i];
            f(p);
            Set(i, p);
        }
    }
    void push_back(const point_t& p) {
        if (!m_doubles) {
            SGridPoint q;
            if (PointGrid::Encode(p, q)) {
                Reserve(m_size + 1);
                Grid()[m_size++] = q;
                return;
            }
            ToDoubles(m_size + 1);
        }
        Reserve(m_size + 1);
        Doubles()[m_size++] = p;
    }
    void emplace_back(double x, double y) { push_back({x, y}); }
    void pop_back() { --m_size; }
    const_iterator insert(const_iterator position, const point_t& p) {
        const size_t at = position.Index();
        SGridPoint q;
        const bool grid = !m_doubles && PointGrid::Encode(p, q);
        if (!m_doubles && !grid) ToDoubles(m_size + 1);
        Reserve(m_size + 1);
        std::byte* const slot = Bytes() + at * PointBytes();
        std::memmove(slot + PointBytes(), slot, (m_size - at) * PointBytes());
        if (grid)
            Grid()[at] = q;
        else
            Doubles()[at] = p;
        ++m_size;
        return {this, at};
    }
    template <class It>
    const_iterator insert(const_iterator position, It first, It last) {
        const size_t at = position.Index();
        std::vector<point_t> items(first, last);  // first may read this list
        CPointList joined;
        joined.reserve(m_size + items.size());
        for (size_t i = 0; i < at; ++i) joined.push_back((*this)[i]);
        for (const point_t& p : items) joined.push_back(p);
        for (size_t i = at; i < m_size; ++i) joined.push_back((*this)[i]);
        joined.CopyHeader(*this);
        *this = std::move(joined);
        return {this, at};
    }
    const_iterator erase(const_iterator position) { return erase(position, position + 1); }
    const_iterator erase(const_iterator first, const_iterator last) {
        const size_t at = first.Index();
        const size_t count = last.Index() - at;
        std::byte* const slot = Bytes() + at * PointBytes();
        std::memmove(slot, slot + count * PointBytes(), (m_size - at - count) * PointBytes());
        m_size -= static_cast<uint32_t>(count);
        return {this, at};
    }
    // Replaces the values, encoded afresh; the header stays.
    template <class It>
    void assign(It first, It last) {
        CPointList fresh;
        fresh.AssignFresh(first, last);  // first may read this list
        fresh.CopyHeader(*this);
        *this = std::move(fresh);
    }
    void assign(std::initializer_list<point_t> items) { assign(items.begin(), items.end()); }
    void resize(size_t n) {
        Reserve(n);
        if (n > m_size) std::memset(Bytes() + m_size * PointBytes(), 0, (n - m_size) * PointBytes());  // (0, 0) either way
        m_size = static_cast<uint32_t>(n);
    }
    void clear() { m_size = 0; }
    void reserve(size_t n) { Reserve(n); }
    // Gives back the heap block's unused room, or the block itself when the points fit in place.
    void shrink_to_fit() {
        if (!m_onHeap || m_size == m_capacity) return;
        CPointList fitted;
        fitted.m_doubles = m_doubles;
        fitted.m_capacity = static_cast<uint32_t>(InPlace());
        if (m_size > InPlace()) fitted.Allocate(m_size, nullptr);
        std::memcpy(fitted.Bytes(), Bytes(), m_size * PointBytes());
        fitted.m_size = m_size;
        fitted.CopyHeader(*this);
        *this = std::move(fitted);
    }

    // The header of the heap block; null while the points are in place.
    Header* HeapHeader() { return m_onHeap ? HeaderOf(m_heap) : nullptr; }
    const Header* HeapHeader() const { return m_onHeap ? HeaderOf(m_heap) : nullptr; }

    friend bool operator==(const CPointList& a, const CPointList& b) {
        return std::ranges::equal(a, b);
    }
    friend bool operator==(const CPointList& a, std::span<const point_t> b) { return std::ranges::equal(a, b); }
    friend bool operator==(const CPointList& a, const std::vector<point_t>& b) { return std::ranges::equal(a, b); }

private:
    // The heap block: the header, then the points, in units of 8 bytes.
    using Unit = double;
    static constexpr size_t kHeaderUnits = sizeof(Header) / sizeof(Unit);
    static_assert(sizeof(Header) % sizeof(Unit) == 0 && alignof(Header) <= alignof(Unit));
    static_assert(sizeof(SGridPoint) == sizeof(Unit) && sizeof(point_t) == 2 * sizeof(Unit));

    size_t PointBytes() const { return m_doubles ? sizeof(point_t) : sizeof(SGridPoint); }
    size_t InPlace() const { return m_doubles ? kDoublesInPlace : kGridInPlace; }
    static size_t UnitsFor(size_t capacity, bool doubles) { return kHeaderUnits + capacity * (doubles ? 2 : 1); }
    static Header* HeaderOf(Unit* block) { return std::launder(reinterpret_cast<Header*>(block)); }

    std::byte* Bytes() { return m_onHeap ? reinterpret_cast<std::byte*>(m_heap + kHeaderUnits) : m_inline; }
    const std::byte* Bytes() const { return m_onHeap ? reinterpret_cast<const std::byte*>(m_heap + kHeaderUnits) : m_inline; }
    SGridPoint* Grid() { return std::launder(reinterpret_cast<SGridPoint*>(Bytes())); }
    const SGridPoint* Grid() const { return std::launder(reinterpret_cast<const SGridPoint*>(Bytes())); }
    point_t* Doubles() { return std::launder(reinterpret_cast<point_t*>(Bytes())); }
    const point_t* Doubles() const { return std::launder(reinterpret_cast<const point_t*>(Bytes())); }

    template <class It>
    void AssignFresh(It first, It last) {
        if constexpr (std::random_access_iterator<It>) Reserve(static_cast<size_t>(std::distance(first, last)));
        for (; first != last; ++first) push_back(*first);
    }
    void CopyFrom(const CPointList& other) {
        m_doubles = other.m_doubles;
        m_capacity = static_cast<uint32_t>(InPlace());
        if (other.m_size > InPlace()) Allocate(other.m_size, other.HeapHeader());
        std::memcpy(Bytes(), other.Bytes(), other.m_size * PointBytes());
        m_size = other.m_size;
    }
    void CopyHeader(const CPointList& other) {
        if (m_onHeap && other.m_onHeap) *HeaderOf(m_heap) = *HeaderOf(other.m_heap);
    }
    void Reserve(size_t n) {
        if (n <= m_capacity) return;
        Grow(std::max<size_t>(n, static_cast<size_t>(m_capacity) * 2), m_doubles);
    }
    // Moves the points into a heap block of the given room and encoding (or the place, when
    // they fit), keeping the header.
    void Grow(size_t capacity, bool doubles) {
        CPointList moved;
        moved.m_doubles = doubles;
        moved.m_capacity = static_cast<uint32_t>(moved.InPlace());
        if (capacity > moved.InPlace()) moved.Allocate(capacity, HeapHeader());
        if (doubles == m_doubles) {
            std::memcpy(moved.Bytes(), Bytes(), m_size * PointBytes());
        } else {
            const SGridPoint* from = Grid();
            point_t* to = moved.Doubles();
            for (size_t i = 0; i < m_size; ++i) to[i] = PointGrid::Exact(from[i]);
        }
        moved.m_size = m_size;
        *this = std::move(moved);
    }
    void ToDoubles(size_t room) { Grow(m_onHeap ? std::max<size_t>(room, m_capacity) : room, true); }
    // Expects the list in place and empty; header null for a default-made one.
    void Allocate(size_t capacity, const Header* header) {
        if (capacity > (size_t{1} << 30)) throw std::length_error("CPointList");
        Unit* const block = std::allocator<Unit>().allocate(UnitsFor(capacity, m_doubles));
        std::construct_at(reinterpret_cast<Header*>(block), header ? *header : Header{});
        m_heap = block;
        m_onHeap = true;
        m_capacity = static_cast<uint32_t>(capacity);
    }
    void Free() {
        if (m_onHeap) std::allocator<Unit>().deallocate(m_heap, UnitsFor(m_capacity, m_doubles));
        m_onHeap = false;
        m_capacity = static_cast<uint32_t>(InPlace());
    }
    // Expects this list freed; leaves other empty and in place.
    void Take(CPointList& other) {
        if (other.m_onHeap)
            m_heap = other.m_heap;
        else
            std::memcpy(m_inline, other.m_inline, sizeof m_inline);
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        m_doubles = other.m_doubles;
        m_onHeap = other.m_onHeap;
        other.m_size = 0;
        other.m_doubles = false;
        other.m_onHeap = false;
        other.m_capacity = kGridInPlace;
    }

    union {
        alignas(Unit) std::byte m_inline[kGridInPlace * sizeof(SGridPoint)]{};
        Unit* m_heap;
    };
    uint32_t m_size = 0;
    uint32_t m_capacity : 30 = kGridInPlace;
    uint32_t m_doubles : 1 = 0;
    uint32_t m_onHeap : 1 = 0;
};

// Read-only points of a list, a vector or a span, for functions that take any of them.
class CPointView : public CPointWalks<CPointView> {
public:
    CPointView() = default;
    CPointView(const CPointList& list) : m_list(&list), m_size(list.size()) {}                // NOLINT(google-explicit-constructor)
    CPointView(std::span<const point_t> points) : m_span(points), m_size(points.size()) {}  // NOLINT(google-explicit-constructor)
    CPointView(const std::vector<point_t>& points) : CPointView(std::span<const point_t>(points)) {}  // NOLINT(google-explicit-constructor)

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const point_t operator[](size_t i) const { return m_list ? (*m_list)[i] : m_span[i]; }
    const point_t front() const { return (*this)[0]; }
    const point_t back() const { return (*this)[m_size - 1]; }

    using const_iterator = CIndexedPointIterator<CPointView>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

    // As CPointList::Visit.
    template <class F>
    decltype(auto) Visit(F&& f) const {
        if (m_list) return m_list->Visit(std::forward<F>(f));
        return f(m_span);
    }
    std::vector<point_t> ToVector() const { return {begin(), end()}; }

private:
    const CPointList* m_list = nullptr;
    std::span<const point_t> m_span;
    size_t m_size = 0;
};
