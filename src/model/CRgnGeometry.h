#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/CCompactVector.h"
#include "model/CRgnElement.h"

// The DataN= elements and OriginN= origins of one region, and the region's bounds.
// Nearly every region has one kind or the other, and a map of tiny objects mostly a
// single one: that one is held in place, in the room of an element, which saves its
// heap block, and the region's bounds are its own. Anything more (a second value, or
// values of both kinds) goes to one heap block of two arrays and the bounds, and stays
// there.
//
// Pointers to values are invalidated as a vector's are, and also when a value held in
// place moves to the heap (the first value of the other kind is added).
class CRgnGeometry {
public:
    CRgnGeometry() noexcept {}  // NOLINT(modernize-use-equals-default): the union has no default member
    CRgnGeometry(const CRgnGeometry& other) { CopyFrom(other); }
    CRgnGeometry(CRgnGeometry&& other) noexcept { Take(other); }
    CRgnGeometry& operator=(const CRgnGeometry& other) {
        if (this != &other) {
            CRgnGeometry copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    CRgnGeometry& operator=(CRgnGeometry&& other) noexcept {
        if (this != &other) {
            Destroy();
            Take(other);
        }
        return *this;
    }
    ~CRgnGeometry() { Destroy(); }

    template <class T>
    size_t Size() const {
        if (m_mode == ModeOf<T>()) return 1;
        return m_mode == EMode::Spread ? SpreadList<T>().size() : 0;
    }
    template <class T>
    size_t Capacity() const {
        if (m_mode == ModeOf<T>()) return 1;
        return m_mode == EMode::Spread ? SpreadList<T>().capacity() : 0;
    }
    template <class T>
    T* Data() {
        return const_cast<T*>(std::as_const(*this).Data<T>());
    }
    template <class T>
    const T* Data() const {
        if (m_mode == ModeOf<T>()) return &InPlace<T>();
        return m_mode == EMode::Spread ? SpreadList<T>().data() : nullptr;
    }
    // The smallest rectangle the region's live points lie in. A lone value gives its
    // own (empty when it is removed), as cheap as reading them; a region spread to the
    // heap keeps what SetBounds last gave, empty until then, and starts from the
    // bounds of the value it spread from.
    rect_t Bounds() const {
        switch (m_mode) {
            case EMode::Empty: break;
            case EMode::Element: return m_element.removed ? rect_t::Empty() : m_element.Bounds();
            case EMode::Origin: {
                rect_t r = rect_t::Empty();
                if (!m_origin.removed) r.Extend(m_origin.point);
                return r;
            }
            case EMode::Spread: return m_spread->bounds;
        }
        return rect_t::Empty();
    }
    // Keeps r as the bounds of a region spread to the heap; those of a lone value
    // always follow it.
    void SetBounds(const rect_t& r) {
        if (m_mode == EMode::Spread) m_spread->bounds = r;
    }

    // The heap block that holds the lists of a spread region, null for one in place: for
    // asking the memory for it ahead of a walk over many regions.
    const void* SpreadBlock() const { return m_mode == EMode::Spread ? m_spread.get() : nullptr; }

    // True while the only value is held in place.
    template <class T>
    bool IsInPlace() const {
        return m_mode == ModeOf<T>();
    }

    // Adds a value at the end; in place when the region holds nothing yet.
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        if (m_mode == EMode::Empty) {
            T* const value = std::construct_at(&InPlace<T>(), std::forward<Args>(args)...);
            m_mode = ModeOf<T>();
            return *value;
        }
        if (m_mode == EMode::Spread) return SpreadList<T>().emplace_back(std::forward<Args>(args)...);
        // The value is made before the one in place moves: args may refer to it.
        T value(std::forward<Args>(args)...);
        return Spread<T>().emplace_back(std::move(value));
    }
    // Removes every value of that kind.
    template <class T>
    void Clear() {
        if (m_mode == ModeOf<T>()) {
            Destroy();
        } else if (m_mode == EMode::Spread) {
            SpreadList<T>().clear();
        }
    }
    // The heap array of that kind, for edits a value in place cannot take; the value
    // held in place, of either kind, moves into its array.
    template <class T>
    CCompactVector<T>& Spread() {
        if (m_mode != EMode::Spread) {
            auto spread = std::make_unique<SSpread>();
            spread->bounds = Bounds();
            if (m_mode == EMode::Element) spread->elements.push_back(std::move(m_element));
            if (m_mode == EMode::Origin) spread->origins.push_back(m_origin);
            Destroy();
            std::construct_at(&m_spread, std::move(spread));
            m_mode = EMode::Spread;
        }
        return SpreadList<T>();
    }

private:
    enum class EMode : uint8_t { Empty, Element, Origin, Spread };
    struct SSpread {
        CCompactVector<CRgnElement> elements;
        CCompactVector<CRgnOrigin> origins;
        rect_t bounds;
    };
    static_assert(std::is_trivially_copyable_v<CRgnOrigin> && std::is_trivially_destructible_v<CRgnOrigin>);

    template <class T>
    static constexpr EMode ModeOf() {
        static_assert(std::is_same_v<T, CRgnElement> || std::is_same_v<T, CRgnOrigin>);
        return std::is_same_v<T, CRgnElement> ? EMode::Element : EMode::Origin;
    }
    template <class T>
    T& InPlace() {
        if constexpr (std::is_same_v<T, CRgnElement>)
            return m_element;
        else
            return m_origin;
    }
    template <class T>
    const T& InPlace() const {
        if constexpr (std::is_same_v<T, CRgnElement>)
            return m_element;
        else
            return m_origin;
    }
    template <class T>
    CCompactVector<T>& SpreadList() {
        if constexpr (std::is_same_v<T, CRgnElement>)
            return m_spread->elements;
        else
            return m_spread->origins;
    }
    template <class T>
    const CCompactVector<T>& SpreadList() const {
        if constexpr (std::is_same_v<T, CRgnElement>)
            return m_spread->elements;
        else
            return m_spread->origins;
    }

    void CopyFrom(const CRgnGeometry& other) {
        switch (other.m_mode) {
            case EMode::Empty: break;
            case EMode::Element: std::construct_at(&m_element, other.m_element); break;
            case EMode::Origin: std::construct_at(&m_origin, other.m_origin); break;
            case EMode::Spread: std::construct_at(&m_spread, std::make_unique<SSpread>(*other.m_spread)); break;
        }
        m_mode = other.m_mode;
    }
    // Expects this one destroyed; leaves other empty.
    void Take(CRgnGeometry& other) noexcept {
        switch (other.m_mode) {
            case EMode::Empty: break;
            case EMode::Element: std::construct_at(&m_element, std::move(other.m_element)); break;
            case EMode::Origin: std::construct_at(&m_origin, other.m_origin); break;
            case EMode::Spread: std::construct_at(&m_spread, std::move(other.m_spread)); break;
        }
        m_mode = other.m_mode;
        other.Destroy();
    }
    void Destroy() noexcept {
        switch (m_mode) {
            case EMode::Empty: break;
            case EMode::Element: std::destroy_at(&m_element); break;
            case EMode::Origin: std::destroy_at(&m_origin); break;
            case EMode::Spread: std::destroy_at(&m_spread); break;
        }
        m_mode = EMode::Empty;
    }

    union {
        CRgnElement m_element;
        CRgnOrigin m_origin;
        std::unique_ptr<SSpread> m_spread;
    };
    EMode m_mode = EMode::Empty;
};

// The elements or the origins of a region, as the subset of a vector the model uses.
// A view, as a span is: it holds no values, a const view of a region that is not const
// still edits them, and assigning to it replaces the region's values.
template <class T, bool Const>
class CGeometryList {
    using Geometry = std::conditional_t<Const, const CRgnGeometry, CRgnGeometry>;
    using Value = std::conditional_t<Const, const T, T>;

public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using iterator = Value*;
    using const_iterator = const T*;
    using reference = Value&;
    using const_reference = const T&;
    using pointer = Value*;

    explicit CGeometryList(Geometry& geometry) : m_geometry(&geometry) {}
    CGeometryList(const CGeometryList&) = delete;
    CGeometryList(CGeometryList&&) = delete;
    ~CGeometryList() = default;

    // Replaces the values.
    CGeometryList& operator=(const CGeometryList& other)
        requires(!Const)
    {
        return *this = std::span<const T>(other.data(), other.size());
    }
    template <bool OtherConst>
    CGeometryList& operator=(const CGeometryList<T, OtherConst>& other)
        requires(!Const)
    {
        return *this = std::span<const T>(other.data(), other.size());
    }
    CGeometryList& operator=(std::span<const T> items)
        requires(!Const)
    {
        if (items.data() == data() && items.size() == size()) return *this;
        const std::vector<T> copy(items.begin(), items.end());  // items may be values of this region
        clear();
        for (const T& item : copy) push_back(item);
        return *this;
    }
    CGeometryList& operator=(const std::vector<T>& items)
        requires(!Const)
    {
        return *this = std::span<const T>(items);
    }
    CGeometryList& operator=(std::initializer_list<T> items)
        requires(!Const)
    {
        return *this = std::span<const T>(items.begin(), items.size());
    }

    size_t size() const { return m_geometry->template Size<T>(); }
    bool empty() const { return size() == 0; }
    size_t capacity() const { return m_geometry->template Capacity<T>(); }
    Value* data() const { return m_geometry->template Data<T>(); }
    Value* begin() const { return data(); }
    Value* end() const { return data() + size(); }
    Value& operator[](size_t i) const { return data()[i]; }
    Value& at(size_t i) const {
        if (i >= size()) throw std::out_of_range("CGeometryList::at");
        return data()[i];
    }
    Value& front() const { return data()[0]; }
    Value& back() const { return data()[size() - 1]; }
    operator std::span<const T>() const { return {data(), size()}; }  // NOLINT(google-explicit-constructor): reads as a vector

    void push_back(const T& value) const
        requires(!Const)
    {
        m_geometry->template Emplace<T>(value);
    }
    void push_back(T&& value) const
        requires(!Const)
    {
        m_geometry->template Emplace<T>(std::move(value));
    }
    template <class... Args>
    T& emplace_back(Args&&... args) const
        requires(!Const)
    {
        return m_geometry->template Emplace<T>(std::forward<Args>(args)...);
    }
    void pop_back() const
        requires(!Const)
    {
        erase(end() - 1);
    }
    T* erase(const T* position) const
        requires(!Const)
    {
        return erase(position, position + 1);
    }
    T* erase(const T* first, const T* last) const
        requires(!Const)
    {
        if (first == last) return const_cast<T*>(first);
        if (m_geometry->template IsInPlace<T>()) {
            m_geometry->template Clear<T>();
            return end();
        }
        return m_geometry->template Spread<T>().erase(first, last);
    }
    void resize(size_t n) const
        requires(!Const)
    {
        if (n == size()) return;
        if (n == 0) {
            clear();
        } else if (n == 1 && empty()) {
            emplace_back();
        } else {
            m_geometry->template Spread<T>().resize(n);
        }
    }
    void clear() const
        requires(!Const)
    {
        m_geometry->template Clear<T>();
    }
    void reserve(size_t n) const
        requires(!Const)
    {
        if (n > capacity() && !(n == 1 && empty())) m_geometry->template Spread<T>().reserve(n);
    }

private:
    Geometry* m_geometry;
};
