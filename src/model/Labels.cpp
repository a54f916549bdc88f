#include "model/Labels.h"

#include <cctype>
#include <string_view>

#include "model/CRgn.h"
#include "model/TypeCatalogue.h"

namespace {

constexpr std::string_view kSixBitSet = " abcdefghijklmnopqrstuvwxyz0123456789@!\"#$%&'()*+,-./:;<=>?[\\]";

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "~[0xHH]" at position i.
bool IsSpecialCodeAt(std::string_view text, size_t i) {
    return i + 7 <= text.size() && text[i] == '~' && text[i + 1] == '[' && text[i + 2] == '0' &&
           text[i + 3] == 'x' && IsHexDigit(text[i + 4]) && IsHexDigit(text[i + 5]) && text[i + 6] == ']';
}

char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsLabel6Bit(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (kSixBitSet.find(ToLowerAscii(text[i])) != std::string_view::npos) continue;
        if (text[i] == '~' && IsSpecialCodeAt(text, i)) continue;
        return false;
    }
    return true;
}

std::string RegionDescription(const CRgn& rgn) {
    std::string name = rgn.type != nullptr ? rgn.type->name : "";
    if ((rgn.flags & RGN_ATTACHED) != 0 && rgn.type == UnknownTypeDesc()) name = rgn.kind == 0 ? "Waypoint" : "Track";
    if (rgn.label.empty()) return name;
    std::string_view label = rgn.label;
    if (label.substr(0, 4) == "~[0x") label.remove_prefix(std::min<size_t>(7, label.size()));
    std::string out;
    out.reserve(label.size() + name.size() + 3);
    out.append(label).append(" (").append(name).append(")");
    return out;
}
