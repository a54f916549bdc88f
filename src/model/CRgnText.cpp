#include "model/CRgnText.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

char* TextOf(void* header, size_t headerBytes) { return static_cast<char*>(header) + headerBytes; }

// memcpy for parts that may be empty: an empty view's data may be null.
void CopyBytes(char* to, const char* from, size_t count) {
    if (count != 0) std::memcpy(to, from, count);
}

}  // namespace

CRgnText::CRgnText(CRgnText&& other) noexcept {
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    std::memset(other.m_bytes, 0, sizeof other.m_bytes);
}

CRgnText& CRgnText::operator=(CRgnText&& other) noexcept {
    if (this != &other) {
        clear();
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        std::memset(other.m_bytes, 0, sizeof other.m_bytes);
    }
    return *this;
}

size_t CRgnText::size() const {
    if (IsInline()) return m_bytes[0] >> 1;
    const SHeader* header = Heap();
    return header == nullptr ? 0 : header->size;
}

std::string_view CRgnText::view() const {
    if (IsInline()) return {reinterpret_cast<const char*>(m_bytes + 1), static_cast<size_t>(m_bytes[0] >> 1)};
    SHeader* header = Heap();
    if (header == nullptr) return {};
    return {TextOf(header, sizeof(SHeader)), header->size};
}

CRgnText::SHeader* CRgnText::Heap() const {
    SHeader* header = nullptr;
    std::memcpy(&header, m_bytes, sizeof header);
    return header;
}

void CRgnText::SetHeap(SHeader* header) { std::memcpy(m_bytes, &header, sizeof header); }

void CRgnText::SetInline(std::string_view text) {
    m_bytes[0] = static_cast<unsigned char>(text.size() << 1 | 1u);
    std::memcpy(m_bytes + 1, text.data(), text.size());
}

CRgnText::SHeader* CRgnText::Allocate(size_t room) {
    if (room > UINT32_MAX - 2 * sizeof(SHeader)) throw std::length_error("CRgnText");
    // Whole headers, so that the block is aligned to one and its room rounds up to it.
    const size_t units = 1 + (room + sizeof(SHeader) - 1) / sizeof(SHeader);
    SHeader* header = std::allocator<SHeader>().allocate(units);
    header->size = 0;
    header->room = static_cast<uint32_t>((units - 1) * sizeof(SHeader));
    return header;
}

void CRgnText::Free(SHeader* header) {
    std::allocator<SHeader>().deallocate(header, 1 + header->room / sizeof(SHeader));
}

void CRgnText::clear() {
    if (!IsInline()) {
        if (SHeader* header = Heap(); header != nullptr) Free(header);
    }
    std::memset(m_bytes, 0, sizeof m_bytes);
}

void CRgnText::replace(size_t pos, size_t count, std::string_view text) {
    const std::string_view old = view();
    if (pos > old.size()) throw std::out_of_range("CRgnText::replace");
    count = std::min(count, old.size() - pos);
    const size_t tail = old.size() - pos - count;
    const size_t size = pos + text.size() + tail;
    if (size == 0) return clear();
    SHeader* const header = IsInline() ? nullptr : Heap();
    if (header != nullptr && size <= header->room) {
        char* const bytes = TextOf(header, sizeof(SHeader));
        const std::less<const char*> before;
        const bool inside = !before(text.data(), bytes) && before(text.data(), bytes + header->room);
        // A part of this text is copied aside before the bytes under it move.
        const std::string aside(inside ? text : std::string_view());
        if (inside) text = aside;
        std::memmove(bytes + pos + text.size(), bytes + pos + count, tail);
        CopyBytes(bytes + pos, text.data(), text.size());
        header->size = static_cast<uint32_t>(size);
        return;
    }
    // A new text in place or in a new block, made from the old one before that is freed.
    const auto compose = [&](char* to) {
        CopyBytes(to, old.data(), pos);
        CopyBytes(to + pos, text.data(), text.size());
        CopyBytes(to + pos + text.size(), old.data() + pos + count, tail);
    };
    if (size <= kInline) {
        char joined[kInline];
        compose(joined);
        clear();
        return SetInline({joined, size});
    }
    // Growth doubles the room; a first block is made to measure.
    const size_t room = header != nullptr ? std::max<size_t>(size, 2 * static_cast<size_t>(header->room)) : size;
    SHeader* const fresh = Allocate(room);
    compose(TextOf(fresh, sizeof(SHeader)));
    fresh->size = static_cast<uint32_t>(size);
    clear();
    SetHeap(fresh);
}

void CRgnText::shrink_to_fit() {
    if (IsInline()) return;
    SHeader* const header = Heap();
    if (header == nullptr || header->room - header->size < sizeof(SHeader)) return;
    const std::string text(view());
    clear();
    if (text.size() <= kInline) return SetInline(text);
    SHeader* const fresh = Allocate(text.size());
    std::memcpy(TextOf(fresh, sizeof(SHeader)), text.data(), text.size());
    fresh->size = static_cast<uint32_t>(text.size());
    SetHeap(fresh);
}
