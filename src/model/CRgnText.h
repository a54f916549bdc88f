#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

// A region's texts (its label, the comment before its section, the key lines the editor
// keeps) in the room of one pointer: empty, up to 7 bytes in place, or a heap block that
// holds its size and room before the text. A map of a million tiny regions would
// otherwise pay a full string for each of them, most of which are empty or short.
class CRgnText {
public:
    static constexpr size_t kInline = 7;

    CRgnText() = default;
    CRgnText(std::string_view text) { assign(text); }  // NOLINT(google-explicit-constructor): reads as a string
    CRgnText(const std::string& text) : CRgnText(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
    CRgnText(const char* text) : CRgnText(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
    CRgnText(const CRgnText& other) { assign(other.view()); }
    CRgnText(CRgnText&& other) noexcept;
    CRgnText& operator=(const CRgnText& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    CRgnText& operator=(CRgnText&& other) noexcept;
    CRgnText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    CRgnText& operator=(const char* text) { return *this = std::string_view(text); }
    CRgnText& operator=(const std::string& text) { return *this = std::string_view(text); }
    ~CRgnText() { clear(); }

    bool empty() const { return size() == 0; }
    size_t size() const;
    std::string_view view() const;
    const char* data() const { return view().data(); }
    operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
    std::string str() const { return std::string(view()); }

    void assign(std::string_view text) { replace(0, size(), text); }
    void assign(const char* begin, const char* end) { assign(std::string_view(begin, static_cast<size_t>(end - begin))); }
    void clear();
    // Appending grows the room by doubling, so that a region of many kept lines reads in
    // linear time; shrink_to_fit gives the room back once the region is read.
    void append(std::string_view text) { replace(size(), 0, text); }
    // Replaces count bytes at pos with text, as std::string::replace; text may be a part of this text.
    void replace(size_t pos, size_t count, std::string_view text);
    void erase(size_t pos, size_t count) { replace(pos, count, {}); }
    void shrink_to_fit();

    friend bool operator==(const CRgnText& a, const CRgnText& b) { return a.view() == b.view(); }
    friend bool operator==(const CRgnText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const CRgnText& a, const char* b) { return a.view() == std::string_view(b); }
    friend bool operator==(const CRgnText& a, const std::string& b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const CRgnText& text) { return out << text.view(); }

private:
    struct SHeader {
        uint32_t size;
        uint32_t room;
    };
    // The first byte of a text in place has its lowest bit set (a heap block's address,
    // aligned to its header, never has) and its length above it.
    bool IsInline() const { return (m_bytes[0] & 1u) != 0; }
    SHeader* Heap() const;
    void SetHeap(SHeader* header);
    void SetInline(std::string_view text);
    static SHeader* Allocate(size_t room);
    static void Free(SHeader* header);

    alignas(8) unsigned char m_bytes[8] = {};
};
