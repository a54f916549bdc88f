#include "model/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <unordered_map>

#include "model/CMap.h"
#include "model/CMapFile.h"
#include "model/CRgn.h"

namespace {

bool IsAscii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }

std::string IconvName(unsigned codePage) {
    return codePage == kUtf8CodePage ? std::string("UTF-8") : "CP" + std::to_string(codePage);
}

// One pair of conversion descriptors per code page, opened on first use and closed when
// the thread ends (iconv descriptors are not shareable between threads).
class CConverters {
public:
    CConverters() = default;
    ~CConverters() {
        for (const auto& [codePage, e] : m_entries) {
            if (e.toUtf8 != Invalid()) iconv_close(e.toUtf8);
            if (e.fromUtf8 != Invalid()) iconv_close(e.fromUtf8);
        }
    }
    CConverters(const CConverters&) = delete;
    CConverters& operator=(const CConverters&) = delete;

    // Invalid when the code page is not known; reset to its initial state otherwise.
    iconv_t Get(unsigned codePage, bool toUtf8) {
        SEntry& e = Entry(codePage);
        if (!e.known) return Invalid();
        iconv_t& h = toUtf8 ? e.toUtf8 : e.fromUtf8;
        if (h == Invalid()) {
            const std::string name = IconvName(codePage);
            h = toUtf8 ? iconv_open("UTF-8", name.c_str()) : iconv_open(name.c_str(), "UTF-8");
        }
        if (h != Invalid()) iconv(h, nullptr, nullptr, nullptr, nullptr);
        return h;
    }

    bool IsKnown(unsigned codePage) { return Entry(codePage).known; }

private:
    struct SEntry {
        bool known = false;
        iconv_t toUtf8 = Invalid();
        iconv_t fromUtf8 = Invalid();
    };

    SEntry& Entry(unsigned codePage) {
        const auto found = m_entries.find(codePage);
        if (found != m_entries.end()) return found->second;
        SEntry& e = m_entries[codePage];
        e.toUtf8 = iconv_open("UTF-8", IconvName(codePage).c_str());
        e.known = e.toUtf8 != Invalid() && KeepsAscii(e.toUtf8);
        return e;
    }

    // Labels pass ASCII through unconverted, so a page that moves it (EBCDIC) cannot serve.
    static bool KeepsAscii(iconv_t h) {
        char ascii[95];
        for (int i = 0; i < 95; ++i) ascii[i] = static_cast<char>(0x20 + i);
        char out[95 * 4];
        char* in = ascii;
        size_t inLeft = sizeof ascii;
        char* o = out;
        size_t outLeft = sizeof out;
        if (iconv(h, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1)) return false;
        iconv(h, nullptr, nullptr, &o, &outLeft);
        return std::string_view(out, static_cast<size_t>(o - out)) == std::string_view(ascii, sizeof ascii);
    }

    std::unordered_map<unsigned, SEntry> m_entries;
};

CConverters& Converters() {
    thread_local CConverters converters;
    return converters;
}

unsigned UsableCodePage(unsigned codePage) { return IsKnownCodePage(codePage) ? codePage : kDefaultCodePage; }

std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

bool StartsWithKey(const std::string& line, std::string_view key) {
    if (line.size() < key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != key[i]) return false;
    return true;
}

// The value of the first header line that starts with the key (any case).
std::optional<std::string> HeaderValue(const CMap& map, std::string_view key) {
    for (const std::string& line : map.otherHeaderLines)
        if (StartsWithKey(line, key)) return Trimmed(std::string_view(line).substr(key.size()));
    return std::nullopt;
}

// A whole decimal number, or none.
std::optional<unsigned> NumberOf(const std::string& text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
}

std::optional<unsigned> DeclaredNumber(const CMap& map) {
    const std::optional<std::string> value = DeclaredCodePage(map);
    return value ? NumberOf(*value) : std::nullopt;
}

// What a conversion does with a byte sequence the source or the target lacks.
enum class EInvalid {
    Fail,
    ReplaceByte,  // decoding: U+FFFD for the byte, so that a label always shows
    ReplaceChar,  // encoding: '?' for the whole UTF-8 character
};

// Length of the UTF-8 sequence that starts with lead; 1 for a stray byte.
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}

// Runs the whole input through a converter.
bool Convert(iconv_t h, std::string_view input, std::string& output, EInvalid invalid) {
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(h, &in, &inLeft, &outPtr, &outLeft);
        output.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            if (invalid == EInvalid::Fail) return false;
            output += invalid == EInvalid::ReplaceByte ? "\xEF\xBF\xBD" : "?";
            const size_t skip =
                invalid == EInvalid::ReplaceByte ? 1 : std::min(inLeft, Utf8Length(static_cast<unsigned char>(*in)));
            in += skip;
            inLeft -= skip;
        }
    }
    // Pages that combine accents (1258) may hold back the last character until the end.
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(h, nullptr, nullptr, &outPtr, &outLeft);
    output.append(buffer, static_cast<size_t>(outPtr - buffer));
    return true;
}

}  // namespace

std::optional<std::string> DeclaredCodePage(const CMap& map) { return HeaderValue(map, "codepage="); }

std::vector<std::string> HeaderLinesWithCodePage(const std::vector<std::string>& lines, unsigned codePage) {
    constexpr std::string_view key = "codepage=";
    std::vector<std::string> out;
    bool set = false;
    for (const std::string& line : lines) {
        if (!StartsWithKey(line, key)) {
            out.push_back(line);
        } else if (codePage != 0 && !set) {
            out.push_back(line.substr(0, key.size()) + std::to_string(codePage));
            set = true;
        }
    }
    if (codePage != 0 && !set) out.push_back("CodePage=" + std::to_string(codePage));
    return out;
}

SLabelCoding MapLabelCoding(const CMap& map) {
    const std::optional<std::string> declared = DeclaredCodePage(map);
    const std::optional<std::string> lblValue = HeaderValue(map, "lblcoding=");
    const std::optional<unsigned> lbl = lblValue ? NumberOf(*lblValue) : std::nullopt;
    SLabelCoding result;
    const std::optional<unsigned> number = declared ? NumberOf(*declared) : std::nullopt;
    if (lbl == 6u)
        result.coding = ELabelCoding::SixBit;
    else if (lbl == 9u)
        result.coding = ELabelCoding::EightBit;
    else if (lbl == 10u)
        result.coding = ELabelCoding::Unicode;
    else if (declared)
        result.coding = number == kUtf8CodePage ? ELabelCoding::Unicode : ELabelCoding::EightBit;
    if (declared)
        result.codePage = number ? UsableCodePage(*number) : kDefaultCodePage;
    else if (result.coding == ELabelCoding::Unicode)
        result.codePage = kUtf8CodePage;
    return result;
}

unsigned MapCodePage(const CMap& map) { return MapLabelCoding(map).codePage; }

bool HasUnknownCodePage(const CMap& map) {
    if (!DeclaredCodePage(map)) return false;
    const std::optional<unsigned> number = DeclaredNumber(map);
    return !number || !IsKnownCodePage(*number);
}

SLabelCoding RegionLabelCoding(const CRgn& rgn, const SLabelCoding& mapCoding) {
    return rgn.file != nullptr && rgn.file->labelCoding ? *rgn.file->labelCoding : mapCoding;
}

unsigned RegionCodePage(const CRgn& rgn, unsigned mapCodePage) {
    return rgn.file != nullptr && rgn.file->labelCoding ? rgn.file->labelCoding->codePage : mapCodePage;
}

FileCodePages OwnFileCodePages(const CMap& map) {
    FileCodePages pages;
    for (const auto& file : map.files) {
        if (file->textCodePage)
            pages.emplace_back(file->path, *file->textCodePage);
        else if (file->labelCoding)
            pages.emplace_back(file->path, file->labelCoding->codePage);
    }
    return pages;
}

unsigned CodePageOfFile(const FileCodePages& pages, const std::string& path, unsigned documentCodePage) {
    for (const auto& [file, codePage] : pages)
        if (file == path) return codePage;
    return documentCodePage;
}

// Windows numbers its code pages below 65536; no other number is worth asking iconv about.
bool IsKnownCodePage(unsigned codePage) {
    return codePage != 0 && codePage <= 0xffff && Converters().IsKnown(codePage);
}

const std::vector<unsigned>& OfferedCodePages() {
    static const std::vector<unsigned> pages = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874,
                                                932,  936,  949,  950,  437,  850,  852,  866,  65001};
    return pages;
}

std::string CodePageName(unsigned codePage) {
    struct SName {
        unsigned codePage;
        const char* name;
    };
    static constexpr SName kNames[] = {
        {437, "OEM United States"},  {850, "OEM Multilingual Latin 1"}, {852, "OEM Latin 2"},
        {866, "OEM Russian"},        {874, "Thai"},                     {932, "Japanese"},
        {936, "Simplified Chinese"}, {949, "Korean"},                   {950, "Traditional Chinese"},
        {1250, "Central European"},  {1251, "Cyrillic"},                {1252, "Western European"},
        {1253, "Greek"},             {1254, "Turkish"},                 {1255, "Hebrew"},
        {1256, "Arabic"},            {1257, "Baltic"},                  {1258, "Vietnamese"},
        {65001, "UTF-8"},
    };
    for (const SName& n : kNames)
        if (n.codePage == codePage) return std::to_string(codePage) + " (" + n.name + ")";
    return std::to_string(codePage);
}

const char* LabelCodingName(ELabelCoding coding) {
    switch (coding) {
        case ELabelCoding::SixBit: return "6-bit";
        case ELabelCoding::EightBit: return "8-bit";
        case ELabelCoding::Unicode: return "Unicode";
    }
    return "";
}

std::string DecodeLabel(std::string_view bytes, unsigned codePage) {
    if (IsAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    iconv_t h = Converters().Get(UsableCodePage(codePage), true);
    if (h == Invalid()) {
        for (const char c : bytes) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
        return out;
    }
    Convert(h, bytes, out, EInvalid::ReplaceByte);
    return out;
}

bool EncodeLabel(std::string_view utf8, unsigned codePage, std::string& bytes) {
    bytes.clear();
    if (IsAscii(utf8)) {
        bytes.assign(utf8);
        return true;
    }
    iconv_t h = Converters().Get(UsableCodePage(codePage), false);
    return h != Invalid() && Convert(h, utf8, bytes, EInvalid::Fail);
}

bool TranscodeText(std::string_view bytes, unsigned from, unsigned to, std::string& out) {
    out.clear();
    if (from == to || IsAscii(bytes)) {
        out.assign(bytes);
        return true;
    }
    const std::string utf8 = DecodeLabel(bytes, from);
    iconv_t h = Converters().Get(UsableCodePage(to), false);
    if (h == Invalid()) {
        for (const char c : utf8) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
        return false;
    }
    std::string exact;
    if (Convert(h, utf8, exact, EInvalid::Fail)) {
        out = std::move(exact);
        return true;
    }
    Converters().Get(UsableCodePage(to), false);  // back to the initial state
    Convert(h, utf8, out, EInvalid::ReplaceChar);
    return false;
}

bool IsLabelInCodePage(std::string_view bytes, unsigned codePage) {
    if (IsAscii(bytes)) return true;
    iconv_t h = Converters().Get(UsableCodePage(codePage), true);
    std::string out;
    return h != Invalid() && Convert(h, bytes, out, EInvalid::Fail);
}

std::string DecodeUnlessUtf8(std::string_view bytes, unsigned codePage) {
    if (IsLabelInCodePage(bytes, kUtf8CodePage)) return std::string(bytes);
    return DecodeLabel(bytes, codePage);
}
