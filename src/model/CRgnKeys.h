#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/CRgnText.h"

// One key line of a region as name and value, blanks around both trimmed.
struct SRgnKey {
    std::string_view name;   // "RoadID", as the file spells it
    std::string_view value;  // "1234"; empty for a line without '='
    std::string_view text;   // the whole line, verbatim, without its line end
};

// The lines of one region that the editor does not interpret (routing and address
// keys, comments inside the section, keys it does not know), kept verbatim in file
// order so that a save writes them back where they stood.
//
// Every line carries its place: the number of DataN=/OriginN= lines of the region
// that stood before it in the file. The writer puts a line of place p just before
// the region's geometry line of ordinal p (CRgnElement::order, CRgnOrigin::order),
// and lines after the last one at the end of the section.
//
// All lines live in one string, each as a 2-byte place, its text and '\n', so that a
// region without such lines costs one pointer and a kept line little more than its text.
//
// Key lines are named without regard to ASCII letter case, as the compilers read them.
// Comment lines (';') are kept but are not key lines: ForEach, Get, Set and Remove pass
// them over. The lines a region keeps for itself (its section and end line as written,
// a type code that does not fit 16 bits) are hidden from the key-line functions too.
class CRgnKeys {
public:
    // Places the region keeps for its own lines; never the place of a key line.
    static constexpr uint32_t kSectionLine = 0xffffu;  // "[POLYLINE]" as written
    static constexpr uint32_t kEndLine = 0xfffeu;      // "[END]" as written
    static constexpr uint32_t kTypeLine = 0xfffdu;     // "Type=0x100000006" as written
    static constexpr uint32_t kAtEnd = 0xfff0u;        // after every geometry line
    static constexpr uint32_t kLastPlace = kAtEnd - 1;  // places of geometry lines saturate here

    // Calls f(const SRgnKey&) for every key line, in file order.
    template <class F>
    void ForEach(F&& f) const {
        ForEachLine([&f](uint32_t place, std::string_view text) {
            if (IsOwnPlace(place) || IsComment(text)) return;
            f(Split(text));
        });
    }
    std::vector<SRgnKey> List() const;

    // The value of the first key line of that name.
    std::optional<std::string_view> Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Get(name).has_value(); }
    // Replaces the value of the first key line of that name, keeping its place and its
    // spelling of the name; without one, appends "name=value" after the last line.
    void Set(std::string_view name, std::string_view value);
    // Removes every key line of that name; false when there was none.
    bool Remove(std::string_view name);

    bool Empty() const { return m_lines.empty(); }
    void ShrinkToFit() {
        m_lines.shrink_to_fit();
    }
    friend bool operator==(const CRgnKeys&, const CRgnKeys&) = default;

    // For the reader and the writer: every kept line, own lines included.
    void Append(uint32_t place, std::string_view text);
    template <class F>
    void ForEachLine(F&& f) const {
        const std::string_view lines = m_lines.view();
        for (size_t i = 0; i < lines.size();) {
            const uint32_t place = PlaceAt(i);
            const size_t end = lines.find('\n', i + kPlaceBytes);
            f(place, lines.substr(i + kPlaceBytes, end - i - kPlaceBytes));
            i = end + 1;
        }
    }
    // The text of an own line (kSectionLine, kEndLine, kTypeLine).
    std::optional<std::string_view> Own(uint32_t place) const;
    void RemoveOwn(uint32_t place);

    static bool IsOwnPlace(uint32_t place) { return place > kAtEnd; }
    static bool IsComment(std::string_view text);
    static SRgnKey Split(std::string_view text);
    static bool NameEquals(std::string_view a, std::string_view b);

private:
    static constexpr size_t kPlaceBytes = 2;
    uint32_t PlaceAt(size_t i) const;
    // Calls f(begin, end) of the first key line whose name matches; stops when f is true.
    template <class F>
    void FindKey(std::string_view name, F&& f) const;

    CRgnText m_lines;
};
