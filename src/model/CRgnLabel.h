#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

// A region's label, 8-bit characters as in the file: up to 15 bytes in place, longer
// ones in one heap block. Half a std::string, which every region of a map pays for
// whether it has a label or not.
class CRgnLabel {
public:
    static constexpr size_t kInline = 15;

    CRgnLabel() = default;
    CRgnLabel(std::string_view text) { assign(text); }  // NOLINT(google-explicit-constructor): reads as a string
    CRgnLabel(const std::string& text) : CRgnLabel(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
    CRgnLabel(const char* text) : CRgnLabel(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
    CRgnLabel(const CRgnLabel& other) { assign(other.view()); }
    CRgnLabel(CRgnLabel&& other) noexcept { Take(other); }
    CRgnLabel& operator=(const CRgnLabel& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    CRgnLabel& operator=(CRgnLabel&& other) noexcept {
        if (this != &other) {
            clear();
            Take(other);
        }
        return *this;
    }
    CRgnLabel& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    CRgnLabel& operator=(const std::string& text) { return *this = std::string_view(text); }
    CRgnLabel& operator=(const char* text) { return *this = std::string_view(text); }
    ~CRgnLabel() { clear(); }

    bool empty() const { return size() == 0; }
    size_t size() const { return IsInline() ? static_cast<unsigned char>(m_bytes[kInline]) : HeapSize(); }
    const char* data() const { return IsInline() ? m_bytes : Heap(); }
    std::string_view view() const { return {data(), size()}; }
    operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
    std::string str() const { return std::string(view()); }

    void assign(std::string_view text) {
        // text may be this label's own bytes: make the new storage before freeing the old.
        if (text.size() <= kInline) {
            char bytes[kInline];
            if (!text.empty()) std::memcpy(bytes, text.data(), text.size());  // an empty view's data may be null
            clear();
            std::memcpy(m_bytes, bytes, text.size());
            m_bytes[kInline] = static_cast<char>(text.size());
            return;
        }
        if (text.size() > UINT32_MAX) throw std::length_error("CRgnLabel");
        char* heap = std::allocator<char>().allocate(text.size());
        std::memcpy(heap, text.data(), text.size());
        clear();
        const auto size = static_cast<uint32_t>(text.size());
        std::memcpy(m_bytes, &heap, sizeof heap);
        std::memcpy(m_bytes + sizeof heap, &size, sizeof size);
        m_bytes[kInline] = kOnHeap;
    }
    void assign(const char* begin, const char* end) { assign(std::string_view(begin, static_cast<size_t>(end - begin))); }
    void clear() {
        if (!IsInline()) std::allocator<char>().deallocate(Heap(), HeapSize());
        m_bytes[kInline] = 0;
    }

    friend bool operator==(const CRgnLabel& a, const CRgnLabel& b) { return a.view() == b.view(); }
    friend bool operator==(const CRgnLabel& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const CRgnLabel& a, const char* b) { return a.view() == std::string_view(b); }
    friend bool operator==(const CRgnLabel& a, const std::string& b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const CRgnLabel& label) { return out << label.view(); }

private:
    static constexpr char kOnHeap = static_cast<char>(0xff);
    bool IsInline() const { return m_bytes[kInline] != kOnHeap; }
    char* Heap() const {
        char* heap = nullptr;
        std::memcpy(&heap, m_bytes, sizeof heap);
        return heap;
    }
    uint32_t HeapSize() const {
        uint32_t size = 0;
        std::memcpy(&size, m_bytes + sizeof(char*), sizeof size);
        return size;
    }
    void Take(CRgnLabel& other) {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        other.m_bytes[kInline] = 0;
    }

    // The text and, in the last byte, its length; or a pointer, a 4-byte length and kOnHeap.
    alignas(8) char m_bytes[kInline + 1] = {};
};
