#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

// A growable array of 16 bytes rather than std::vector's 24: a pointer and two 32-bit
// counts. Every region has one for its elements, so in a map of tiny regions the eight
// bytes are paid a million times. The subset of std::vector the model uses; values must
// move without throwing. Pointers to elements are invalidated as a vector's are.
template <class T>
class CCompactVector {
    static_assert(std::is_nothrow_move_constructible_v<T>);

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

    CCompactVector() = default;
    CCompactVector(std::initializer_list<T> items) {
        Reserve(items.size());
        for (const T& item : items) push_back(item);
    }
    CCompactVector(const CCompactVector& other) {
        Reserve(other.size());
        for (const T& item : other) push_back(item);
    }
    CCompactVector(CCompactVector&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)),
          m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    CCompactVector& operator=(const CCompactVector& other) {
        if (this != &other) {
            CCompactVector copy(other);
            swap(*this, copy);
        }
        return *this;
    }
    CCompactVector& operator=(CCompactVector&& other) noexcept {
        CCompactVector taken(std::move(other));
        swap(*this, taken);
        return *this;
    }
    ~CCompactVector() {
        clear();
        if (m_data != nullptr) std::allocator<T>().deallocate(m_data, m_capacity);
    }
    friend void swap(CCompactVector& a, CCompactVector& b) noexcept {
        std::swap(a.m_data, b.m_data);
        std::swap(a.m_size, b.m_size);
        std::swap(a.m_capacity, b.m_capacity);
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }
    T& at(size_t i) {
        if (i >= m_size) throw std::out_of_range("CCompactVector::at");
        return m_data[i];
    }
    const T& at(size_t i) const {
        if (i >= m_size) throw std::out_of_range("CCompactVector::at");
        return m_data[i];
    }
    T& front() { return m_data[0]; }
    const T& front() const { return m_data[0]; }
    T& back() { return m_data[m_size - 1]; }
    const T& back() const { return m_data[m_size - 1]; }

    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (m_size == m_capacity) {
            // The value is made before the move: args may refer to an element of this array.
            T value(std::forward<Args>(args)...);
            Reserve(Grown(m_size + 1));
            return *std::construct_at(m_data + m_size++, std::move(value));
        }
        return *std::construct_at(m_data + m_size++, std::forward<Args>(args)...);
    }
    void pop_back() { std::destroy_at(m_data + --m_size); }
    T* erase(const T* position) { return erase(position, position + 1); }
    T* erase(const T* first, const T* last) {
        T* const at = m_data + (first - m_data);
        T* const newEnd = std::move(at + (last - first), end(), at);
        std::destroy(newEnd, end());
        m_size = static_cast<uint32_t>(newEnd - m_data);
        return at;
    }
    void resize(size_t n) {
        if (n < m_size) {
            std::destroy(m_data + n, end());
        } else {
            Reserve(n);
            for (size_t i = m_size; i < n; ++i) std::construct_at(m_data + i);
        }
        m_size = static_cast<uint32_t>(n);
    }
    void clear() {
        std::destroy(begin(), end());
        m_size = 0;
    }
    void reserve(size_t n) { Reserve(n); }

private:
    size_t Grown(size_t n) const { return std::max<size_t>(n, static_cast<size_t>(m_capacity) * 2); }
    void Reserve(size_t n) {
        if (n <= m_capacity) return;
        if (n > UINT32_MAX) throw std::length_error("CCompactVector");
        T* const fresh = std::allocator<T>().allocate(n);
        std::uninitialized_move(begin(), end(), fresh);
        std::destroy(begin(), end());
        if (m_data != nullptr) std::allocator<T>().deallocate(m_data, m_capacity);
        m_data = fresh;
        m_capacity = static_cast<uint32_t>(n);
    }

    T* m_data = nullptr;
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
};
