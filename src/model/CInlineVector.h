#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

// A growable array that holds its first N elements in place and goes to the heap only
// beyond them. Most point objects have one OriginN= line and most tiny elements one or
// two points; a heap block for them (plus a vector's three pointers) was a third of such
// a region's memory.
//
// The subset of std::vector the model uses; for plain values only (copied bytewise).
// Pointers to elements are invalidated by growth, as a vector's are, and by moving
// the array while its elements are in place.
template <class T, size_t N = 1>
class CInlineVector {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    static_assert(N >= 1 && N * sizeof(T) >= sizeof(T*));

public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;

    static constexpr size_t kInline = N;

    CInlineVector() = default;
    CInlineVector(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
    // From a vector or any other contiguous list, as a vector of the same values.
    CInlineVector(std::span<const T> items) { assign(items.begin(), items.end()); }  // NOLINT(google-explicit-constructor)
    CInlineVector(const std::vector<T>& items) : CInlineVector(std::span<const T>(items)) {}  // NOLINT(google-explicit-constructor)
    template <class It>
    CInlineVector(It first, It last) {
        assign(first, last);
    }
    CInlineVector(const CInlineVector& other) { assign(other.begin(), other.end()); }
    CInlineVector(CInlineVector&& other) noexcept { Take(other); }
    CInlineVector& operator=(const CInlineVector& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    CInlineVector& operator=(CInlineVector&& other) noexcept {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    CInlineVector& operator=(std::initializer_list<T> items) {
        assign(items.begin(), items.end());
        return *this;
    }
    CInlineVector& operator=(const std::vector<T>& items) {
        assign(items.begin(), items.end());
        return *this;
    }
    ~CInlineVector() { Free(); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    T* data() { return IsInline() ? InlineSlot() : m_heap; }
    const T* data() const { return IsInline() ? InlineSlot() : m_heap; }
    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& at(size_t i) {
        if (i >= m_size) throw std::out_of_range("CInlineVector::at");
        return data()[i];
    }
    const T& at(size_t i) const {
        if (i >= m_size) throw std::out_of_range("CInlineVector::at");
        return data()[i];
    }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[m_size - 1]; }
    const T& back() const { return data()[m_size - 1]; }

    void push_back(const T& value) {
        const T copy = value;  // value may live in this array, which Reserve moves
        Reserve(m_size + 1);
        std::construct_at(data() + m_size, copy);
        ++m_size;
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        Reserve(m_size + 1);
        T* slot = std::construct_at(data() + m_size, std::forward<Args>(args)...);
        ++m_size;
        return *slot;
    }
    void pop_back() { --m_size; }
    T* insert(const T* position, const T& value) {
        const size_t at = static_cast<size_t>(position - data());
        const T copy = value;
        Reserve(m_size + 1);
        T* const slot = data() + at;
        std::memmove(static_cast<void*>(slot + 1), slot, (m_size - at) * sizeof(T));
        std::construct_at(slot, copy);
        ++m_size;
        return slot;
    }
    T* erase(const T* position) { return erase(position, position + 1); }
    T* erase(const T* first, const T* last) {
        const size_t at = static_cast<size_t>(first - data());
        const size_t count = static_cast<size_t>(last - first);
        T* const slot = data() + at;
        std::memmove(static_cast<void*>(slot), slot + count, (m_size - at - count) * sizeof(T));
        m_size -= static_cast<uint32_t>(count);
        return slot;
    }
    template <class It>
    void assign(It first, It last) {
        const auto count = static_cast<size_t>(std::distance(first, last));
        // first may point into this array: copy out before replacing the storage.
        if (count > m_capacity) {
            CInlineVector fresh;
            fresh.Reserve(count);
            T* to = fresh.data();
            for (; first != last; ++first) std::construct_at(to++, *first);
            fresh.m_size = static_cast<uint32_t>(count);
            *this = std::move(fresh);
            return;
        }
        T* to = data();
        for (; first != last; ++first) *to++ = *first;
        m_size = static_cast<uint32_t>(count);
    }
    void resize(size_t n) {
        Reserve(n);
        for (size_t i = m_size; i < n; ++i) std::construct_at(data() + i);
        m_size = static_cast<uint32_t>(n);
    }
    void clear() { m_size = 0; }
    void reserve(size_t n) { Reserve(n); }
    // Gives back the heap block's unused room, or the block itself when the values fit in place.
    void shrink_to_fit() {
        if (IsInline() || m_size == m_capacity) return;
        CInlineVector fitted;
        if (m_size > N) fitted.ReserveExactly(m_size);
        std::memcpy(static_cast<void*>(fitted.data()), data(), m_size * sizeof(T));
        fitted.m_size = m_size;
        *this = std::move(fitted);
    }

    friend bool operator==(const CInlineVector& a, std::span<const T> b) { return std::ranges::equal(a, b); }

private:
    bool IsInline() const { return m_capacity == N; }
    T* InlineSlot() { return std::launder(reinterpret_cast<T*>(m_inline)); }
    const T* InlineSlot() const { return std::launder(reinterpret_cast<const T*>(m_inline)); }

    void Reserve(size_t n) {
        if (n <= m_capacity) return;
        ReserveExactly(std::max<size_t>(n, static_cast<size_t>(m_capacity) * 2));
    }
    void ReserveExactly(size_t capacity) {
        if (capacity > UINT32_MAX) throw std::length_error("CInlineVector");
        T* heap = std::allocator<T>().allocate(capacity);
        T* to = heap;
        for (const T& value : *this) std::construct_at(to++, value);
        Free();
        m_heap = heap;
        m_capacity = static_cast<uint32_t>(capacity);
    }
    void Free() {
        if (!IsInline()) std::allocator<T>().deallocate(m_heap, m_capacity);
        m_capacity = N;
    }
    // Expects this array freed; leaves other empty and in place.
    void Take(CInlineVector& other) {
        if (other.IsInline()) {
            std::memcpy(static_cast<void*>(m_inline), other.m_inline, sizeof m_inline);
        } else {
            m_heap = other.m_heap;
        }
        m_capacity = other.m_capacity;
        m_size = other.m_size;
        other.m_capacity = N;
        other.m_size = 0;
    }

    union {
        alignas(T) std::byte m_inline[N * sizeof(T)];
        T* m_heap;
    };
    uint32_t m_size = 0;
    uint32_t m_capacity = N;  // N: the elements are in place
};
