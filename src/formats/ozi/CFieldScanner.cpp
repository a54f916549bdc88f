#include "formats/ozi/CFieldScanner.h"

#include <charconv>
#include <climits>
#include <cstdint>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void CFieldScanner::SkipBlanks() {
    while (m_pos < m_end && IsBlank(*m_pos)) ++m_pos;
}

bool CFieldScanner::Int(int& value) {
    SkipBlanks();
    const char* p = m_pos;
    bool negative = false;
    if (p < m_end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (p == m_end || !IsDigit(*p)) return false;
    int64_t number = 0;
    for (; p < m_end && IsDigit(*p); ++p) {
        if (number <= INT_MAX) number = number * 10 + (*p - '0');
    }
    if (negative) number = -number;
    value = static_cast<int>(number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : number);
    m_pos = p;
    return true;
}

bool CFieldScanner::Float(float& value) { return Number(value); }
bool CFieldScanner::Double(double& value) { return Number(value); }

template <class T>
bool CFieldScanner::Number(T& value) {
    SkipBlanks();
    const char* p = m_pos;
    // from_chars takes a minus but no plus.
    if (p < m_end && *p == '+') {
        ++p;
        if (p < m_end && *p == '-') return false;
    }
    T number = 0;
    const auto [next, error] = std::from_chars(p, m_end, number, std::chars_format::general);
    if (error != std::errc()) return false;
    value = number;
    m_pos = next;
    return true;
}

bool CFieldScanner::Literal(char c) {
    if (m_pos == m_end || *m_pos != c) return false;
    ++m_pos;
    return true;
}
