#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

// A growable array that holds its first element in place and goes to the heap only
// for a second. Most point objects have one OriginN= line, and a heap block for it
// (plus the vector's three pointers) was a third of such a region's memory.
//
// The subset of std::vector the model uses; for plain values only (copied bytewise).
// Pointers to elements are invalidated by growth, as a vector's are, and by moving
// the array while its element is in place.
template <class T>
class CInlineVector {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    using value_type = T;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    CInlineVector() = default;
    CInlineVector(std::initializer_list<T> items) {
        for (const T& item : items) push_back(item);
    }
    CInlineVector(const CInlineVector& other) { Append(other); }
    CInlineVector(CInlineVector&& other) noexcept { Take(other); }
    CInlineVector& operator=(const CInlineVector& other) {
        if (this != &other) {
            clear();
            Append(other);
        }
        return *this;
    }
    CInlineVector& operator=(CInlineVector&& other) noexcept {
        if (this != &other) {
            Free();
            Take(other);
        }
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
    void resize(size_t n) {
        Reserve(n);
        for (size_t i = m_size; i < n; ++i) std::construct_at(data() + i);
        m_size = static_cast<uint32_t>(n);
    }
    void clear() { m_size = 0; }
    void reserve(size_t n) { Reserve(n); }

private:
    bool IsInline() const { return m_capacity == 1; }
    T* InlineSlot() { return std::launder(reinterpret_cast<T*>(m_inline)); }
    const T* InlineSlot() const { return std::launder(reinterpret_cast<const T*>(m_inline)); }

    void Reserve(size_t n) {
        if (n <= m_capacity) return;
        const size_t capacity = std::max<size_t>(n, static_cast<size_t>(m_capacity) * 2);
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
        m_capacity = 1;
    }
    void Append(const CInlineVector& other) {
        Reserve(other.m_size);
        T* to = data();
        for (const T& value : other) std::construct_at(to++, value);
        m_size = other.m_size;
    }
    // Expects this array freed; leaves other empty and in place.
    void Take(CInlineVector& other) {
        if (other.IsInline()) {
            std::memcpy(static_cast<void*>(m_inline), other.m_inline, sizeof(T));
        } else {
            m_heap = other.m_heap;
        }
        m_capacity = other.m_capacity;
        m_size = other.m_size;
        other.m_capacity = 1;
        other.m_size = 0;
    }

    union {
        alignas(T) std::byte m_inline[sizeof(T)];
        T* m_heap;
    };
    uint32_t m_size = 0;
    uint32_t m_capacity = 1;  // 1: the element is in place
};
