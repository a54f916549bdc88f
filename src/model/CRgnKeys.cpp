#include "model/CRgnKeys.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool CRgnKeys::NameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool CRgnKeys::IsComment(std::string_view text) {
    text = Trim(text);
    return !text.empty() && text.front() == ';';
}

SRgnKey CRgnKeys::Split(std::string_view text) {
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos) return {Trim(text), {}, text};
    return {Trim(text.substr(0, eq)), Trim(text.substr(eq + 1)), text};
}

uint32_t CRgnKeys::PlaceAt(size_t i) const {
    uint16_t place = 0;
    std::memcpy(&place, m_lines.view().data() + i, kPlaceBytes);
    return place;
}

void CRgnKeys::Append(uint32_t place, std::string_view text) {
    const auto stored = static_cast<uint16_t>(place < kSectionLine ? place : kSectionLine);
    char bytes[kPlaceBytes];
    std::memcpy(bytes, &stored, kPlaceBytes);
    m_lines.append({bytes, kPlaceBytes});
    // A kept line never holds a line break: it would split into two lines on reading.
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        std::string blanked(text);
        std::replace_if(blanked.begin(), blanked.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        m_lines.append(blanked);
    } else {
        m_lines.append(text);
    }
    m_lines.append("\n");
}

std::vector<SRgnKey> CRgnKeys::List() const {
    std::vector<SRgnKey> keys;
    ForEach([&keys](const SRgnKey& key) { keys.push_back(key); });
    return keys;
}

template <class F>
void CRgnKeys::FindKey(std::string_view name, F&& f) const {
    const std::string_view lines = m_lines.view();
    for (size_t i = 0; i < lines.size();) {
        const uint32_t place = PlaceAt(i);
        const size_t end = lines.find('\n', i + kPlaceBytes);
        const std::string_view text = lines.substr(i + kPlaceBytes, end - i - kPlaceBytes);
        if (!IsOwnPlace(place) && !IsComment(text) && NameEquals(Split(text).name, name) && f(i, end + 1)) return;
        i = end + 1;
    }
}

std::optional<std::string_view> CRgnKeys::Get(std::string_view name) const {
    std::optional<std::string_view> value;
    FindKey(name, [&](size_t begin, size_t end) {
        value = Split(m_lines.view().substr(begin + kPlaceBytes, end - begin - kPlaceBytes - 1)).value;
        return true;
    });
    return value;
}

void CRgnKeys::Set(std::string_view name, std::string_view value) {
    bool replaced = false;
    FindKey(name, [&](size_t begin, size_t end) {
        const std::string text(m_lines.view().substr(begin + kPlaceBytes, end - begin - kPlaceBytes - 1));
        const size_t eq = text.find('=');
        std::string line = eq == std::string::npos ? text + "=" : text.substr(0, eq + 1);
        line.append(value);
        CRgnKeys one;
        one.Append(PlaceAt(begin), line);
        m_lines.replace(begin, end - begin, one.m_lines.view());
        replaced = true;
        return true;
    });
    if (replaced) return;
    std::string line(name);
    line += '=';
    line.append(value);
    Append(kAtEnd, line);
}

bool CRgnKeys::Remove(std::string_view name) {
    bool removed = false;
    for (;;) {
        bool found = false;
        FindKey(name, [&](size_t begin, size_t end) {
            m_lines.erase(begin, end - begin);
            found = true;
            return true;
        });
        if (!found) break;
        removed = true;
    }
    return removed;
}

std::optional<std::string_view> CRgnKeys::Own(uint32_t place) const {
    std::optional<std::string_view> text;
    ForEachLine([&](uint32_t p, std::string_view t) {
        if (p == place && !text) text = t;
    });
    return text;
}

void CRgnKeys::RemoveOwn(uint32_t place) {
    for (size_t i = 0; i < m_lines.size();) {
        const size_t end = m_lines.view().find('\n', i + kPlaceBytes) + 1;
        if (PlaceAt(i) == place) {
            m_lines.erase(i, end - i);
        } else {
            i = end;
        }
    }
}
