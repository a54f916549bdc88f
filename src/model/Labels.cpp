#include "model/Labels.h"

#include <cctype>
#include <string_view>

#include "io/Printf.h"
#include "model/CMap.h"
#include "model/CRgn.h"
#include "model/LabelPlacement.h"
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

bool IsLabelCodable(std::string_view bytes, const SLabelCoding& coding) {
    return coding.coding == ELabelCoding::SixBit ? IsLabel6Bit(bytes) : IsLabelInCodePage(bytes, coding.codePage);
}

std::string LabelWarningText(const SLabelCoding& coding) {
    if (coding.coding == ELabelCoding::SixBit) return "Label contains symbols not allowed for 6-bit coding.";
    return StrPrintf("Label contains symbols that code page %d cannot hold.", static_cast<int>(coding.codePage));
}

std::string RenameRefusalText(const SLabelCoding& coding) {
    if (coding.coding == ELabelCoding::SixBit) return "The label includes symbols not allowed for 6-bit coding.";
    return LabelWarningText(coding);
}

std::vector<const CRgn*> RecheckLabels(CMap& map) {
    const SLabelCoding mapCoding = MapLabelCoding(map);
    std::vector<const CRgn*> unfit;
    for (int kind = 3; kind >= 0; --kind) {
        for (CRgn* rgn = map.rgns[static_cast<size_t>(kind)].First(); rgn != nullptr; rgn = rgn->nextInKind) {
            if (rgn->IsDeleted() || rgn->label.empty()) continue;
            const SLabelCoding coding = RegionLabelCoding(*rgn, mapCoding);
            PlaceLabel(*rgn, coding.codePage);
            if (!IsLabelCodable(rgn->label, coding)) unfit.push_back(rgn);
        }
    }
    return unfit;
}

namespace {

std::string Describe(const CRgn& rgn, std::string_view label) {
    std::string name = rgn.type != nullptr ? rgn.type->name : "";
    if ((rgn.flags & RGN_ATTACHED) != 0 && rgn.type == UnknownTypeDesc()) name = rgn.kind == 0 ? "Waypoint" : "Track";
    if (label.empty()) return name;
    if (label.substr(0, 4) == "~[0x") label.remove_prefix(std::min<size_t>(7, label.size()));
    std::string out;
    out.reserve(label.size() + name.size() + 3);
    out.append(label).append(" (").append(name).append(")");
    return out;
}

}  // namespace

std::string RegionDescription(const CRgn& rgn) { return Describe(rgn, rgn.label); }

bool TranscodeRegionKeys(CRgn& rgn, unsigned from, unsigned to) {
    if (from == to) return true;
    bool complete = true;
    std::string text;
    complete = TranscodeText(rgn.label, from, to, text) && complete;
    rgn.label = text;
    CRgnKeys keys;
    rgn.keys.ForEachLine([&](uint32_t place, std::string_view line) {
        complete = TranscodeText(line, from, to, text) && complete;
        keys.Append(place, text);
    });
    rgn.keys = std::move(keys);
    return complete;
}

bool TranscodeRegionText(CRgn& rgn, unsigned from, unsigned to) {
    if (from == to) return true;
    bool complete = TranscodeRegionKeys(rgn, from, to);
    std::string text;
    complete = TranscodeText(rgn.comment.view(), from, to, text) && complete;
    rgn.comment = text;
    return complete;
}

std::string RegionDescription(const CRgn& rgn, unsigned codePage) {
    return Describe(rgn, DecodeLabel(rgn.label, RegionCodePage(rgn, codePage)));
}
