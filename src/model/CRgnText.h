#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

// Text that most regions do not have (the comment before a section, the key lines the
// editor keeps): one pointer while empty, the string on the heap once there is any.
// A map of a million tiny regions would otherwise pay a full string for each of them.
class CRgnText {
public:
    CRgnText() = default;
    CRgnText(std::string_view text) { assign(text); }  // NOLINT(google-explicit-constructor): reads as a string
    CRgnText(const CRgnText& other) { assign(other.view()); }
    CRgnText(CRgnText&&) noexcept = default;
    CRgnText& operator=(const CRgnText& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    CRgnText& operator=(CRgnText&&) noexcept = default;
    CRgnText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    CRgnText& operator=(const char* text) { return *this = std::string_view(text); }
    CRgnText& operator=(const std::string& text) { return *this = std::string_view(text); }
    CRgnText& operator=(std::string&& text) {
        if (text.empty())
            m_text.reset();
        else
            m_text = std::make_unique<std::string>(std::move(text));
        return *this;
    }

    bool empty() const { return m_text == nullptr || m_text->empty(); }
    size_t size() const { return m_text == nullptr ? 0 : m_text->size(); }
    std::string_view view() const { return m_text == nullptr ? std::string_view() : std::string_view(*m_text); }
    operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
    std::string str() const { return std::string(view()); }

    void assign(std::string_view text) {
        if (text.empty())
            m_text.reset();
        else if (m_text != nullptr)
            m_text->assign(text);
        else
            m_text = std::make_unique<std::string>(text);
    }
    void assign(const char* begin, const char* end) { assign(std::string_view(begin, static_cast<size_t>(end - begin))); }
    void clear() { m_text.reset(); }
    // The string itself, made on first use, for code that edits it in place.
    std::string& Edit() {
        if (m_text == nullptr) m_text = std::make_unique<std::string>();
        return *m_text;
    }
    // Frees the string when nothing is left in it.
    void Trim() {
        if (m_text != nullptr && m_text->empty()) m_text.reset();
    }

    friend bool operator==(const CRgnText& a, const CRgnText& b) { return a.view() == b.view(); }
    friend bool operator==(const CRgnText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const CRgnText& a, const char* b) { return a.view() == std::string_view(b); }
    friend bool operator==(const CRgnText& a, const std::string& b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const CRgnText& text) { return out << text.view(); }

private:
    std::unique_ptr<std::string> m_text;
};
