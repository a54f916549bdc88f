#pragma once

#include <cstdint>
#include <vector>

#include "model/CRgnElement.h"
#include "model/Geometry.h"

// The point grammar of DataN= and OriginN= values: "(lat,lon),(lat,lon),...". Numbers
// are read by hand from the bytes, without the locale, and every bad point is logged
// at the offset of its '('. Tracks the most digits seen after a decimal point.
class CPolishNumberParser {
public:
    // With warned given, nothing is logged: a bad point sets *warned instead.
    explicit CPolishNumberParser(const char* textBegin, bool* warned = nullptr) : m_textBegin(textBegin), m_warned(warned) {}

    // One number from p, up to end. hasDigit is false when no digit was read.
    // Returns the position after the number.
    const char* ParseNumber(const char* p, const char* end, double& value, bool& hasDigit);

    // One point at p. False (and, unless p is not at a '(', a warning) when there is none;
    // on success next is the position after the ')'.
    bool ParsePoint(const char* p, const char* end, point_t& point, const char*& next);

    // Appends the points of the list at p; the first bad point ends the list.
    // Returns the number of points appended.
    size_t ParsePointList(const char* p, const char* end, CPointList& points);

    uint32_t Precision() const { return m_precision; }
    // Takes in the precision of text read by another parser.
    void NotePrecision(uint32_t precision) { m_precision = precision > m_precision ? precision : m_precision; }

private:
    // The common shape of a coordinate, "[-]D.D" with fewer than eight digits on each side
    // of the point and eight bytes of text after each run's start, read a word at a time;
    // p moves past it. False, p unmoved, for anything else.
    // ParsePoint, inlined into the loop over a list's points.
    [[gnu::always_inline]] inline bool ReadPoint(const char* p, const char* end, point_t& point, const char*& next);
    [[gnu::always_inline]] inline bool QuickNumber(const char*& p, const char* end, double& value);
    uint32_t Offset(const char* p) const { return static_cast<uint32_t>(p - m_textBegin); }

    bool Reports();

    const char* const m_textBegin;
    bool* const m_warned;
    uint32_t m_precision = 0;
};
